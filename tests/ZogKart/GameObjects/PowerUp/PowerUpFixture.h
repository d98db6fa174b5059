// Test kit of the power-ups: six karts of a race ranked 1 to 6 (the
// player's first in the array, computer karts after it) in a scene
// published as gScene, a registered race mode of a chosen type whose
// screen fade records what the power-ups ask of it, and the audio device
// over the stand-in with the power-ups' cues as tones, so the stand-in's
// event log tells which cue played.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "RacingEngine/Weapon/WeaponManager.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/GadgetRace.h"
#include "tests/Support/Services.h"
#include "tests/Support/TestSupport.h"

namespace powerup_test {

constexpr fx32 kOne = 4096;

// The screen fade's last state and every colour alpha it was given.
struct RecordingFade : RaceScreenFade {
    void setFullScreenFadeOn(bool on) override {
        this->on = on;
        ++switches;
    }
    void setFullScreenFadeColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a) override {
        black = black && r == 0 && g == 0 && b == 0;
        alphas.push_back(a);
    }
    bool on = false;
    int switches = 0;
    bool black = true;
    std::vector<int> alphas;
};

struct TestRaceMode : GadgetRace {
    RaceType getRaceType() const override { return type; }
    GadgetManager* getGadgetManager() const override { return nullptr; }
    GadgetHud* getGadgetHud() const override { return nullptr; }
    RaceScreenFade* getScreenFade() const override { return fade; }
    RaceType type = RT_TARGET_WORD;
    RaceScreenFade* fade = nullptr;
};

class PowerUpTest : public qzk_test::TempFolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Kart i (0 the player's) now holds rank.
    void rank(int i, int r) { karts[size_t(i)]->mRank = r; }
    Car& kart(int i) { return *karts[size_t(i)]; }
    // Start events of the stand-in whose file is the cue's tone.
    int played(const std::string& cue) const;
    // Runs n updates of weapon at dt (through no manager).
    static void run(Weapon& weapon, int n, fx32 dt);
    WeaponUpdateData data();

    std::array<std::unique_ptr<Car>, 6> karts;
    Race race;
    Scene scene;
    TestRaceMode mode;
    RecordingFade fade;

private:
    std::filesystem::path oldCwd_;
    qzk_test::Services audio;  // the audio device, deleted before the title is left
    std::vector<Car*> pointers_;
};

}  // namespace powerup_test
