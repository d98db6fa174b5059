// The world a race mode runs in for its tests: a player profile, the race
// settings, an audio device whose event log tells which cues played (the
// comments, the steering hint and one long voice line of another speaker),
// a scripted random generator and the pad's held keys. The race runs
// without a track: its player's kart stands alone, outside the kart list,
// so that the go stage only counts time.
#pragma once
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "General/Audio/AudioDevice.h"
#include "General/Base/Singleton.h"
#include "General/InputSystem/InputManager.h"
#include "Platform/AudioMPI.h"
#include "Platform/Control/Clock.h"
#include "Platform/SystemData.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Race/RaceHud.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/CollisionProcessor.h"
#include "ZogKart/GameObjects/VoiceOver.h"
#include "ZogKart/Race/QZRace.h"
#include "tests/General/Audio/AudioTestSupport.h"
#include "tests/RacingEngine/Common/ResourceTree/TreeFixture.h"
#include "tests/Support/Services.h"
#include "tests/ZogKart/GameObjects/PlayerProfile/ProfileTestEnv.h"

namespace racemode_test {

// The values the race draws, in order; 0 once they run out.
inline std::deque<int> gScript;
inline int scriptedRandom() {
    if (gScript.empty()) return 0;
    const int v = gScript.front();
    gScript.pop_front();
    return v;
}

// A display that records the button hints and resets asked of it.
class RecordingHud : public RaceHud {
public:
    explicit RecordingHud(std::vector<std::string>& log) : log(log) {}
    void unInit() override { log.push_back("hud unInit"); }
    void update(fx32) override {}
    void render() override {}
    void showPowerUp(EWeaponType) override {}
    void OnPowerupAcquired(PowerupAcquiredEventArgs&) override {}
    void reset() override { log.push_back("hud reset"); }
    void showTutorialButton(int b) override { log.push_back("show " + std::to_string(b)); }
    void hideTutorialButton(int b) override { log.push_back("hide " + std::to_string(b)); }
    std::vector<std::string>& log;
};

class RaceModeEnv : public profile_test::ProfileEnv {
protected:
    // A long voice line of another speaker, to talk over.
    static constexpr const char* kOtherVoice = "h_BN_SomebodyElse_1";

    void SetUp() override {
        ProfileEnv::SetUp();
        Platform::Clock::setVirtual(true);
        CSystemData::Instance()->SetCurrentTitlePath(dir.string());
        oldCwd = std::filesystem::current_path();
        std::filesystem::current_path(dir);
        std::vector<qzk_test::CueFile> cues;
        for (const char* c : QZRace::kCommentCues) cues.push_back({c, fileOf(c), "EAU_Voice"});
        cues.push_back({QZRace::kSteeringHintCue, fileOf(QZRace::kSteeringHintCue), "EAU_Voice"});
        cues.push_back({kOtherVoice, fileOf(kOtherVoice), "EAU_Voice"});
        ASSERT_TRUE(qzk_test::loadCueTones(services, dir, cues));
        services.clearAtEnd<VoiceOver>();
        services.gameLogicData();
        services.collisionProcessor();  // made by the race's track
        newProfile();
        gScript.clear();
        QZRace::sRandom = &scriptedRandom;
        hold(0);
    }
    void TearDown() override {
        hold(0);
        QZRace::sRandom = savedRandom;
        services.stopAll();
        std::filesystem::current_path(oldCwd);
        ProfileEnv::TearDown();
    }

    static const char* fileOf(const std::string& cue) {
        static std::deque<std::string> names;  // keeps each name in place
        names.push_back(cue + ".wav");
        return names.back().c_str();
    }
    // The pad's held keys from the next frame on.
    static void hold(uint32_t keys) {
        InputManager::instance()->getGamePad().setKeyValue(keys);
        InputManager::instance()->update();
    }
    // The cues started so far, by cue file name without its extension.
    static std::vector<std::string> started() {
        std::vector<std::string> out;
        for (const Platform::Audio::LogEntry& e : Platform::Audio::events(Platform::Audio::Op::Start)) {
            std::string name = std::filesystem::path(e.path).stem().string();
            out.push_back(name);
        }
        return out;
    }
    // Every sound stopped and forgotten by the voice-over player; the
    // device's update (the clock standing still) notes what plays.
    static void silence() {
        AudioDevice::sInstance()->stopAll();
        AudioDevice::sInstance()->update(Fixed());
        Singleton<VoiceOver, Tag_Singleton_Manual>::instance()->update(Fixed());
    }
    // Another speaker's line starts and plays on (the clock stands still).
    static void talkOver() {
        AudioDevice::sInstance()->PlaySoundCue(kOtherVoice);
        AudioDevice::sInstance()->update(Fixed());
    }
    // The player's kart of race: one standing alone with that lap count.
    void seatPlayer(QZRace& race, int laps = 0) {
        player.getTrackPosition()->mLane.mLapCount = static_cast<uint8_t>(laps);
        race.mPlayerCar = &player;
    }
    RaceSettings& settings() { return GameLogicData::sm_instance->getRaceSettings(); }
    // The resource tree's jellyfish number to win (the tree stays until the
    // services stop).
    void numberToWin(int n) {
        const std::string tree =
            "<?xml version=\"1.0\" ?>\n<resource><resource name=\"gadget\"><resource name=\"jellyfishgadget\">"
            "<resource name=\"common\"><int32 name=\"correctnumtowin\">" +
            std::to_string(n) + "</int32></resource></resource></resource></resource>\n";
        ASSERT_TRUE(qzk_test::writeFile(dir / "tree.xml", tree));
        ASSERT_TRUE(buildWaf((dir / "tree.xml").string(), dir / "tree"));
        qzk_test::captureStdout([this] { services.resourceTreeFrom(dir / "tree"); });
    }

    std::filesystem::path oldCwd;
    // What a recording display logs; it lives until the race is released.
    std::vector<std::string> hudLog;
    QZRace::RandomFunc savedRandom = QZRace::sRandom;
    Car player;
};

}  // namespace racemode_test
