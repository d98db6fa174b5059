// The main game state on the sample title's ring (track 0) with test karts
// at set speeds, for the race set-up and race flow tests: a real audio
// device over the sample's sound project on the virtual clock (each step
// advances it as the game's frame does), the title's pages, and a
// front-end return that counts its calls.
#pragma once
#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "General/Audio/CasporeAudioDevice.h"
#include "General/Base/Singleton.h"
#include "General/External/waf/wafexp.h"
#include "General/InputSystem/InputManager.h"
#include "General/XGUI/UIArchive.h"
#include "Platform/AudioMPI.h"
#include "Platform/Control/Clock.h"
#include "RacingEngine/Display/Camera/Camera.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/CollisionProcessor.h"
#include "ZogKart/GameObjects/Badges/BadgeManager.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/Curriculum.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumManager.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/RaceFacts.h"
#include "ZogKart/GameObjects/GameServices.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"
#include "ZogKart/GameObjects/PlayerProfile/WnMicroMod.h"
#include "ZogKart/GameObjects/VoiceOver.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/MainGameRaceScene.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/RaceFlows/RaceFlows.h"
#include "ZogKart/GameProcess/MainGameState/MainGameState.h"
#include "ZogKart/GameProcess/MainGameState/SharedPages/FrontEndReturn.h"
#include "ZogKart/GameProcess/MainGameState/SharedPages/InGamePauseMenu.h"
#include "ZogKart/GameProcess/MainGameState/StagingLight/LightBubble.h"
#include "ZogKart/GameProcess/MainGameState/StagingLight/StagingLightLauncherGadget.h"
#include "ZogKart/Race/QZRace.h"
#include "ZogKart/Race/QZRacingScene.h"
#include "ZogKart/Race/QZTutorialScene.h"
#include "tests/General/Audio/AudioTestSupport.h"
#include "tests/RacingEngine/Display/SampleTitleArchiveTest.h"
#include "tests/RacingEngine/Race/RaceKit.h"
#include "tests/Support/Services.h"

namespace racefix {

constexpr fx32 kFrame = 4096 / 60;  // 68: the frame step of the 60 Hz clock

class CountingFrontEnd : public IFrontEndReturn {
public:
    bool ReturnToFrontEnd(int32_t scene) override {
        scenes.push_back(scene);
        return true;
    }
    std::vector<int32_t> scenes;
};

// The main game state, recording the ids of the scenes asked of its table.
class RecordingMainGameState : public MainGameState {
public:
    bool PushScene(int id, ReservedAction action, WDataStreamShell* stream, const StateEvent* event) override {
        pushes.push_back(id);
        actions.push_back(action);
        return MainGameState::PushScene(id, action, stream, event);
    }
    using MainGameState::PushScene;
    std::vector<int> pushes;
    std::vector<ReservedAction> actions;  // what the scene below keeps doing
};

class MainGameRaceTest : public samplefix::SampleTitleArchiveTest {
protected:
    void SetUp() override {
        SampleTitleArchiveTest::SetUp();
        audioCwd = qzk_test::enterAudioTitle(qzk_test::sampleTitleDir());
        // The title's audio device, the spoken lines and the badges the race
        // makes by its use, the logic data and the race's collision
        // processor, deleted in reverse at the end.
        qzk_test::captureStdout([this] { life.audioDevice("Data/Sound/QuorinZogKart.soundproject"); });
        life.clearAtEnd<VoiceOver>();
        life.clearAtEnd<BadgeManager>();
        life.gameLogicData();
        life.collisionProcessor();
        miscArchive = waf_archive_open("Data/misc.waf", 0);
        ASSERT_NE(miscArchive, nullptr);
        GetGameServices().miscArchive = miscArchive;
        microMod = std::make_unique<WnMicroMod>();
        GetGameServices().microMod = microMod.get();
        profile = std::make_unique<PlayerProfile>();
        GetGameServices().playerProfile = profile.get();
        FrontEndReturn::Register(&front);
        uiArchive = waf_archive_open("Data/ui.waf", 0);
        ASSERT_NE(uiArchive, nullptr);
        XGUI::SetUIArchive(uiArchive);
    }
    void TearDown() override {
        if (state.has_value()) qzk_test::captureStdout([this] { state->ExitState(); });
        state.reset();
        XGUI::SetUIArchive(nullptr);
        if (uiArchive != nullptr) waf_archive_close(uiArchive);
        life.stopAll();
        FrontEndReturn::Withdraw(&front);
        GetGameServices().playerProfile = nullptr;
        GetGameServices().microMod = nullptr;
        GetGameServices().miscArchive = nullptr;
        if (miscArchive != nullptr) waf_archive_close(miscArchive);
        profile.reset();
        microMod.reset();
        if (quizLevel != 0) quizCurriculum()->setLevelId(quizLevel);
        QZRace::sRandom = savedRandom;
        qzk_test::leaveAudioTitle(audioCwd);
        SampleTitleArchiveTest::TearDown();
    }
    // Enters a main game state for the track with the player's kart (the
    // carousel's first by default) and steps it once (the push of the main
    // game scene and the ready flow's loading).
    void enter(int track, int kart = 0) {
        state.emplace();
        state->SetPlayMode(QTR_QUICK_RACE);
        state->SetKart(CarDriverInfo::DriverType(kart));
        state->SetTrack(track);
        qzk_test::captureStdout([this] {
            state->EnterState();
            state->Update(Fixed::fromRaw(kFrame));
        });
    }
    // n frames of the game: the state's update, then the virtual clock, the
    // audio device (sequences, what plays) and the voice-over player, as the
    // game's frame runs them.
    void step(int n = 1) {
        qzk_test::captureStdout([this, n] {
            for (int i = 0; i < n; ++i) {
                state->Update(Fixed::fromRaw(kFrame));
                Platform::Clock::advance(qzk_test::fxToMicroseconds(kFrame));
                AudioDevice::sInstance()->update(Fixed::fromRaw(kFrame));
                Singleton<VoiceOver, Tag_Singleton_Manual>::instance()->update(Fixed::fromRaw(kFrame));
            }
        });
    }
    // Runs the ready flow until it asks for the launch quiz (its stage 5
    // once the start line has been spoken), shows the quiz and answers it:
    // the first rightAnswers questions on their right bubble, the others on
    // a wrong one. Once its countdown is over A launches it, which hands the
    // race that many right answers: the next frame is the racing flow's
    // first. The quiz asks three questions, four at its curriculum's level 4.
    void showQuiz(int rightAnswers) {
        int frames = 0;
        while (in<ReadyRaceFlow>() && !quizAsked() && frames < 3000) step(), ++frames;
        while (stack().size() < 2 && frames < 3000) step(), ++frames;  // asked, then shown
        ASSERT_EQ(stack().size(), 2u) << "no quiz";
        int tapped = -1;  // the last question tapped
        while (quiz()->state() != StagingLight::StagingLightLauncherGadget::STATE_LAUNCH_WAIT && frames < 6000) {
            const int q = quiz()->currentQuestion();
            if (quiz()->state() == StagingLight::StagingLightLauncherGadget::STATE_ANSWERING &&
                !quiz()->inputLocked() && q != tapped) {
                const int slot = bubbleSlot(q < rightAnswers);
                ASSERT_GE(slot, 0) << "question " << q;
                const XGUI::UIPoint p = quiz()->bubble(slot)->GetCircleCenterPos();
                qzk_test::captureStdout([&] {
                    state->InputMsgHandler(
                        InputMessage{IMT_TOUCH_DOWN, 0, static_cast<int16_t>(p.x), static_cast<int16_t>(p.y)});
                });
                tapped = q;
            }
            step(), ++frames;
        }
        ASSERT_EQ(quiz()->state(), StagingLight::StagingLightLauncherGadget::STATE_LAUNCH_WAIT) << "no countdown end";
        key(BUTTON_A);
    }
    void answerQuiz(int rightAnswers) {
        showQuiz(rightAnswers);
        step();
    }
    StagingLight::StagingLightLauncherGadget* quiz() const {
        return static_cast<StagingLight::StagingLightLauncherGadget*>(state->GetStaticScene(EMGS_STAGING_LIGHT));
    }
    // The slot of the current question's right (or a wrong) bubble; -1 when
    // there is none.
    int bubbleSlot(bool right) const {
        const int n = quiz()->questionCount(), c = quiz()->currentQuestion();
        for (int r = 0; r < 3; ++r) {
            const LightBubble* b = quiz()->bubble(c + n * r);
            if (b != nullptr && (b->IsCorrect() != 0) == right) return c + n * r;
        }
        return -1;
    }
    // The launch quiz's curriculum (the sample title's, made on first use
    // and kept for the program, as the race's gadgets use it) at the level
    // (4 asks four questions) until the test's end; to be set before the
    // state is entered.
    void useQuizLevel(int level) {
        Curriculum* c = quizCurriculum();
        ASSERT_NE(c, nullptr);
        if (quizLevel == 0) quizLevel = c->getLevelId();
        c->setLevelId(level);
    }
    static Curriculum* quizCurriculum() {
        CurriculumManager* m = nullptr;
        qzk_test::captureStdout([&] { m = Singleton<CurriculumManager, Tag_Singleton_Manual>::instance(); });
        return m->GetCurriculum(GADGET_STAGING_LIGHT);
    }
    int quizLevel = 0;  // the level before useQuizLevel, 0 when unchanged
    ReadyRaceFlow* ready() const { return static_cast<ReadyRaceFlow*>(flow()); }
    bool quizAsked() const {
        return ready()->GetStage() == 5 &&
               !AudioDevice::sInstance()->isSequencePlaying(ready()->GetStartLineSequence());
    }
    void key(uint32_t k, EInputMessageType type = IMT_KEY_DOWN) {
        qzk_test::captureStdout([&] { state->InputMsgHandler(InputMessage{type, k, 0, 0}); });
    }
    // Enters the race on the ring and runs it 60 frames into the go stage,
    // with one of the title's looping sounds playing (a wave: the race music
    // and the announcer take two of the three Ogg channels, the pause
    // menu's question the third).
    void raceIntoTheGoStage() {
        enter(0);
        answerQuiz(0);
        step(60);
        AudioDevice::sInstance()->PlaySoundCue("tie_water_ride");
        for (const Platform::Audio::LogEntry& e : Platform::Audio::events(Platform::Audio::Op::Start))
            if (e.path.find("tie_water_ride") != std::string::npos) ambience = e.result;
        ASSERT_NE(ambience, 0u);
    }
    // The pause key pressed and the menu's opening animation run.
    void pause() {
        key(BUTTON_PAUSE);
        step(30);
    }
    std::vector<IScene*> stack() const {
        std::vector<IScene*> out;
        for (const SceneCue& cue : state->GetSceneStack()) out.push_back(cue.scene);
        return out;
    }
    InGamePauseMenu* menu() const { return static_cast<InGamePauseMenu*>(state->GetStaticScene(EMGS_PAUSE)); }
    IScene* controls() const { return state->GetStaticScene(EMGS_CONTROLS); }
    MainGameScene* scene() const { return static_cast<MainGameScene*>(state->GetStaticScene(EMGS_MAIN_GAME)); }
    XState* flow() const { return scene()->GetCurrentState(); }
    template <class F>
    bool in() const {
        return flow() != nullptr && flow()->GetTypeInfo() == &F::mTypeInfo;
    }

    std::filesystem::path audioCwd;
    qzk_test::Services life;
    waf_archive* uiArchive = nullptr;
    uint32_t ambience = 0;
    CountingFrontEnd front;
    // The player at 240.0 a second, the others slower.
    racekit::TestKartFactory factory{{240, 120, 110, 100, 90, 80}};
    std::optional<RecordingMainGameState> state;
    // The player's save data: coins, statistics, badges.
    waf_archive* miscArchive = nullptr;
    std::unique_ptr<WnMicroMod> microMod;
    std::unique_ptr<PlayerProfile> profile;
    QZRace::RandomFunc savedRandom = QZRace::sRandom;
};

}  // namespace racefix
