// The world a curriculum activity runs in, built for each test: a player
// profile with its records, a curriculum file in the title folder, the
// device's grade, milestones and custom word lists, a real audio device on
// the virtual clock whose event log tells what played, and the curriculum
// manager created as start-up creates it.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "General/Audio/CasporeAudioDevice.h"
#include "General/Base/Singleton.h"
#include "Platform/AppManager.h"
#include "Platform/AudioMPI.h"
#include "Platform/Control/Clock.h"
#include "Platform/Cyo.h"
#include "Platform/LTM.h"
#include "Platform/Milestones.h"
#include "Platform/SystemData.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/Curriculum.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumManager.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/RaceFacts.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/ShuffleClock.h"
#include "ZogKart/GameObjects/PlayerProfile/LevelRecord.h"
#include "ZogKart/GameObjects/VoiceOver.h"
#include "ZogKart/GameProcess/AppGameManager.h"
#include "tests/General/Audio/AudioTestSupport.h"
#include "tests/Support/Services.h"
#include "tests/ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumFixtures.h"
#include "tests/ZogKart/GameObjects/GamePlay/Cirriculum/FakeRaceFacts.h"
#include "tests/ZogKart/GameObjects/PlayerProfile/ProfileTestEnv.h"

namespace curriculum_test {

inline uint64_t fixedShuffleClock() { return 4242; }

class CurriculumEnv : public profile_test::ProfileEnv {
protected:
    void SetUp() override {
        ProfileEnv::SetUp();
        ShuffleClock::set(fixedShuffleClock);
        Platform::Clock::setVirtual(true);
        CSystemData::Instance()->SetCurrentTitlePath(dir.string());
        oldCwd = std::filesystem::current_path();
        std::filesystem::current_path(dir);
        SetRaceFacts(&race);
        gm().mActivityExitReason = 1;
        startAudio();
        services.clearAtEnd<VoiceOver>();
        newProfile();
    }

    void TearDown() override {
        services.stopAll();
        SetRaceFacts(nullptr);
        ShuffleClock::set(nullptr);
        std::filesystem::current_path(oldCwd);
        ProfileEnv::TearDown();  // resets every stand-in control
    }

    // Voice cues the curriculum's question and hint sounds use, each with its
    // own short file.
    void startAudio() {
        std::string cues;
        for (const char* c : {"tapAllTheUppercaseLetters", "tightenWithTheLetter", "lettervoicea", "lettervoicec",
                              "h_BN_TimeForATuneUp_5", "h_BN_SpellTheWord_1", "ui_correct"}) {
            ASSERT_TRUE(qzk_test::writeTone(path(std::string("Data/Sound/") + c + ".wav"), 0.05));
            cues += std::string("<C Name=\"") + c + "\"><N Name=\"Wave\" FileName=\"" + c + ".wav\"/></C>";
        }
        put("Data/Sound/QuorinZogKart.soundproject", qzk_test::project(cues));
        device = services.audioDevice("Data/Sound/QuorinZogKart.soundproject");
    }

    // Runs the audio device for a while on the virtual clock.
    void runAudio(int frames = 60) {
        for (int i = 0; i < frames; ++i) {
            Platform::Clock::advance(qzk_test::fxToMicroseconds(136));
            device->update(Fixed::fromRaw(136));
        }
    }

    // The file names started by the audio device since the log was cleared.
    static std::vector<std::string> started() {
        std::vector<std::string> out;
        for (const Platform::Audio::LogEntry& e : Platform::Audio::events(Platform::Audio::Op::Start))
            out.push_back(std::filesystem::path(e.path).filename().string());
        return out;
    }

    void writeCurriculum(const std::string& xml) { put("Data/Curriculum/QLM_MDD.xml", xml); }

    // The manager as start-up creates it (a previous one is deleted first,
    // as when the game is started again).
    CurriculumManager& startManager() {
        CurriculumManager* m = nullptr;
        qzk_test::captureStdout([&] { m = services.remake<CurriculumManager>(); });
        return *m;
    }
    static CurriculumManager& manager() { return *Singleton<CurriculumManager, Tag_Singleton_Manual>::instance(); }
    static AppGameManager& gm() { return *static_cast<AppGameManager*>(GetTheGM()); }

    LevelRecord& levels() { return rec<LevelRecord>(); }
    const CAInfoData& entry(int gadget) { return levels().entry(gadget - 1); }

    CasporeAudioDevice* device = nullptr;
    FakeRaceFacts race;
    std::filesystem::path oldCwd;
};

}  // namespace curriculum_test
