// Recording stand-ins of what the word games reach through their
// interfaces: a race mode that keeps the contract (registered while it
// lives, handing out its word game and display, recording the tutorials
// asked for), a display that records every effect, and a word-builder game
// that records what its bubbles tell it.
#pragma once
#include <string>
#include <vector>

#include "RacingEngine/Race/RaceHud.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/GadgetHud.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/GadgetManager.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/GadgetRace.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/TargetWordHud.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/WordPartGame.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/WordPartHud.h"

namespace gadgetkit {

// Every call as a line: "powerup 3", "acquired 9", "rainbow",
// "letter c 160 120" (pixels), "part 160 120".
class RecordingHud : public GadgetHud, public TargetWordHud, public WordPartHud {
public:
    void showPowerUp(EWeaponType type) override { calls.push_back("powerup " + std::to_string(int(type))); }
    void OnPowerupAcquired(PowerupAcquiredEventArgs& args) override {
        calls.push_back("acquired " + std::to_string(int(args.mWeaponType)));
    }
    void showRainbow() override { calls.push_back("rainbow"); }
    void startWordCollectEffect(const Vector2Fx& from, const std::string& letter) override {
        calls.push_back("letter " + letter + " " + std::to_string(from.x / 4096) + " " + std::to_string(from.y / 4096));
    }
    void startWordCollectEffect(const Vector2Fx& from) override {
        calls.push_back("part " + std::to_string(from.x / 4096) + " " + std::to_string(from.y / 4096));
    }
    std::vector<std::string> calls;
};

// A race mode of the given type over a word game it owns.
class RecordingRace : public GadgetRace {
public:
    RecordingRace(RaceType type, GadgetManager* game, GadgetHud* hud) : mType(type), mGame(game), mHud(hud) {
        GadgetRace::setCurrent(this);
    }
    ~RecordingRace() override {
        GadgetRace::withdraw(this);
        delete mGame;
    }
    RecordingRace(const RecordingRace&) = delete;
    RecordingRace& operator=(const RecordingRace&) = delete;

    RaceType getRaceType() const override { return mType; }
    GadgetManager* getGadgetManager() const override { return mGame; }
    GadgetHud* getGadgetHud() const override { return mHud; }
    void startTutorial(const std::string& word, bool flag) override {
        tutorials.push_back(word + (flag ? " 1" : " 0"));
    }

    std::vector<std::string> tutorials;

private:
    RaceType mType;
    GadgetManager* mGame;
    GadgetHud* mHud;
};

// What word-part bubbles tell the word-builder game: "answers 2 1", "last 2".
class RecordingWordPartGame : public GadgetManager, public WordPartGame {
public:
    void showHudForAnswer(int groupId, bool show) override {
        calls.push_back("answers " + std::to_string(groupId) + (show ? " 1" : " 0"));
    }
    void setLastCollectedGroup(int groupId) override { calls.push_back("last " + std::to_string(groupId)); }
    std::vector<std::string> calls;
};

}  // namespace gadgetkit
