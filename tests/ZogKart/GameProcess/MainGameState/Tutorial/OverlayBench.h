// The word-builder overlay's test bench, on the race modes' world (player
// profile, audio device on the virtual clock whose event log tells which
// cues started): the overlay's cues and the letter cues as short tones, a
// word-builder race as the race scene's race with a word-builder display
// that records its button pictures, and a main game state stand-in whose table holds
// the overlay (16) and a pause stand-in (6) over a plain race scene.
#pragma once
#include <string>
#include <vector>

#include "General/BaseFramework/GameState.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/TutorialWordBuilderScene.h"
#include "ZogKart/GameProcess/MainGameState/SharedPages/InGamePauseMenu.h"
#include "ZogKart/Race/WordBuilderRace.h"
#include "ZogKart/UI/Hud_WordBuilder.h"
#include "tests/ZogKart/Race/RaceModeEnv.h"

namespace overlay_test {

class PlainScene : public IScene {
public:
    bool Update(Fixed) override { return true; }
};

// Scene 16 is the overlay; scene 6 pushes a plain stand-in while the real
// pause menu (never entered) is what the table hands out, so that what the
// overlay tells it can be read.
class OwnerStub : public GameState {
public:
    bool PushScene(int index, ReservedAction action, WDataStreamShell* shell, const StateEvent* event) override {
        pushes.push_back(index);
        IScene* scene = nullptr;
        if (index == TutorialOverlay::kWordBuilderScene) scene = &overlay;
        if (index == TutorialWordBuilderScene::kPauseScene) scene = &pauseStandIn;
        return GameState::PushScene(scene, action, 0, shell, event);
    }
    IScene* GetStaticScene(int index) const override {
        if (index == TutorialOverlay::kWordBuilderScene) return const_cast<TutorialWordBuilderScene*>(&overlay);
        if (index == TutorialWordBuilderScene::kPauseScene) return const_cast<InGamePauseMenu*>(&pause);
        return nullptr;
    }
    using GameState::PushScene;
    std::vector<int> pushes;
    TutorialWordBuilderScene overlay{this};
    PlainScene pauseStandIn;
    InGamePauseMenu pause{this};
};

// The word-builder display, not set up: its pulses are real, its button
// pictures and resets are recorded, its frame does nothing.
class RecordingWordHud : public Hud_WordBuilder {
public:
    explicit RecordingWordHud(std::vector<std::string>& log) : log(log) {}
    void unInit() override { log.push_back("hud unInit"); }
    void update(fx32) override {}
    void showTutorialButton(int b) override { log.push_back("show " + std::to_string(b)); }
    void hideTutorialButton(int b) override { log.push_back("hide " + std::to_string(b)); }
    // "L" and "R" for the running pulses, "on" or "off" for the switch.
    std::string pulses() const {
        return std::string(leftPulse().mActive ? "L" : "") + (rightPulse().mActive ? "R" : "") +
               (isPulseEnabled() ? " on" : " off");
    }
    std::vector<std::string>& log;
};

// Every cue the script plays, and the letters a and b.
std::vector<std::string> scriptCues();

class OverlayBench : public racemode_test::RaceModeEnv {
protected:
    void SetUp() override;
    void TearDown() override;
    // The race scene under the overlay pushed with mode, carried out.
    void open(int mode);
    // One frame of 136 raw: the clock, the audio device, the voice-over
    // player, the state.
    void frame();
    // Frames until the overlay reaches step (at most limit); the frames run.
    int runTo(int step, int limit = 2000);
    void key(uint32_t k);
    // The cues started since the last call.
    std::vector<std::string> newCues();

    OwnerStub owner;
    PlainScene raceScene;
    WordBuilderRace race;
    RecordingWordHud* hud = nullptr;
    Scene scene;
    size_t cuesSeen = 0;
};

}  // namespace overlay_test
