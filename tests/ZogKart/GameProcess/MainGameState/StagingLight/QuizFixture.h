// The launch quiz page over the sample title's quiz pages, a fixture
// curriculum of the quiz gadget (upper-case letters at level 1, words at
// level 4), a player profile, the learning log and a real audio device on
// the virtual clock whose cues are short tones named after the cue. The
// quiz runs on a game state that records the scenes pushed by number, over
// a stand-in race scene that records the start boosts it is handed.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "General/BaseFramework/GameState.h"
#include "General/InputSystem/InputManager.h"
#include "General/InputSystem/InputMessage.h"
#include "General/RenderSystem/Draw2D/AnimatedModel2DRender.h"
#include "General/RenderSystem/GL/GLTextureManager.h"
#include "General/XGUI/UIStatic.h"
#include "Platform/OpenGLConfig.h"
#include "RacingEngine/Common/SR_Random.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/BadWordFilter.h"
#include "ZogKart/GameObjects/PlayerProfile/CoinMan.h"
#include "ZogKart/GameObjects/PlayerProfile/PageVisitRec.h"
#include "ZogKart/GameProcess/MainGameState/SharedPages/IMainGameScene.h"
#include "ZogKart/GameProcess/MainGameState/StagingLight/CircleAnimation.h"
#include "ZogKart/GameProcess/MainGameState/StagingLight/LightBubble.h"
#include "ZogKart/GameProcess/MainGameState/StagingLight/StagingLightCAChars.h"
#include "ZogKart/GameProcess/MainGameState/StagingLight/StagingLightLauncherGadget.h"
#include "tests/General/RenderSystem/PictureFixtures.h"
#include "tests/General/XGUI/PageFixture.h"
#include "tests/Support/GLTestSupport.h"
#include "tests/Support/Services.h"
#include "tests/Support/TestSupport.h"
#include "tests/ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumEnv.h"
#include "tests/ZogKart/GameObjects/PlayerProfile/RecordingLogging.h"

namespace quizfix {

using curriculum_test::answerSet;
using curriculum_test::subLevel;

// One frame of the 60 Hz clock.
constexpr int kQuizFrame = 68;
// The answered letters' colours packed red-first: yellow FFD711, green
// 18FF44, red FE4F4D, all opaque.
constexpr uint32_t kYellow = 0xFF11D7FF, kGreen = 0xFF44FF18, kRed = 0xFF4D4FFE;

// The first kart's engine idle cue (the quiz's without a race).
constexpr const char* kIdleCue = "kart02_engine_idle";

// Every cue the quiz plays, with its tone's length in seconds.
struct CueLength {
    const char* name;
    double seconds;
};
inline const std::vector<CueLength>& quizCues() {
    static const std::vector<CueLength> cues = {
        {"ui_staginglights", 0.1},
        {"h_BN_ToBuildUpYourStartBoost_1", 1.0},
        {"h_BN_CorrectlyAnswrAsMnyQstnsA_3", 0.5},
        {"h_BN_ForATurboStart_1", 0.6},
        {"h_BN_HoldDwnThABttnTStrtRcng_5", 0.5},
        {"h_BN_PressTheAButton_5", 0.3},
        {"h_SX_StagingLightTapSfx_6", 0.1},
        {"h_BROM_WA", 0.1},
        {"kart_rev_01", 0.2},
        {"kart_rev_02", 0.2},
        {"kart_rev_03", 0.2},
        {"kart_rev_04", 0.2},
        {"sputter", 0.2},
        {"countdown3", 0.1},
        {"countdown2", 0.1},
        {"countdown1", 0.1},
        {"countdowngo", 0.1},
        {"tire_squeal", 0.1},
        {kIdleCue, 20.0},  // plays the whole quiz
        {"h_BN_Lesson3StartYourEngines_5", 1.0},
        {"h_BN_EachRcStrtsWthThsGmMrQstn_5", 1.0},
    };
    return cues;
}

// The state under the quiz: pushes by number are recorded and accepted.
class RecordingState : public GameState {
public:
    using GameState::PushScene;
    bool PushScene(int index, ReservedAction, WDataStreamShell*, const StateEvent*) override {
        pushes.push_back(index);
        return true;
    }
    std::vector<int> pushes;
};

class BoostRecorder : public IMainGameScene {
public:
    bool Update(Fixed) override { return true; }
    void Render() override {}
    void OnLevelUpPopOK() override {}
    void AddPlayerBoostAndBegingRace(int boostLevel) override { boosts.push_back(boostLevel); }
    std::vector<int> boosts;
};

inline std::string readSource(const std::string& relative) {
    std::ifstream in(qzk_test::sourceDir() + "/" + relative, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Levels 1 to 3: upper-case letters A to E with made-up wrong letters;
// level 4: words.
inline std::map<std::pair<int, int>, std::string> quizLevels() {
    return {
        {{1, 1}, subLevel(answerSet("True", 1, {"A", "B", "C", "D", "E"}) + answerSet("False", 5, {}))},
        {{1, 2}, subLevel(answerSet("True", 1, {"A", "B", "C", "D", "E"}) + answerSet("False", 5, {}))},
        {{1, 3}, subLevel(answerSet("True", 1, {"A", "B", "C", "D", "E"}) + answerSet("False", 5, {}))},
        {{1, 4}, subLevel(answerSet("True", 1, {"A", "B", "C", "D", "E"}) + answerSet("False", 5, {}))},
    };
}

class QuizTest : public curriculum_test::CurriculumEnv {
protected:
    void SetUp() override {
        CurriculumEnv::SetUp();
        // Made by the pages' pictures and their drawing.
        pictures.clearAtEnd<GLTextureManager>();
        pictures.clearAtEnd<AnimatedModel2DRender>();
        gl = std::make_unique<VeskOpenGLConfig>(4, 12);
        ASSERT_TRUE(gl->IsValid());
        GetGameServices().logging = &log;
        restartAudio();
        writeCurriculum(curriculum_test::document(quizLevels()));
        startManager();
        ASSERT_TRUE(
            BadWordFilter::sInstance()->loadText("<BadWordList><Word length=\"3\" Content=\"poo\"/></BadWordList>"));
        ui.page(StagingLight::StagingLightLauncherGadget::PAGE3,
                readSource("data/sample/ui/Page/menu_staging_light_launch.xml"));
        ui.page(StagingLight::StagingLightLauncherGadget::PAGE4,
                readSource("data/sample/ui/Page/menu_staging_light_launch_4.xml"));
        // The widgets' pictures, so that no missing picture is reported
        // here (each missing name is reported once per program run).
        for (const char* name :
             {"staging_light_launch_color1", "forbid", "staging_light_launch_06", "staging_light_launch_08b"})
            ui.put(std::string("UITextureOutOfPage/staging_light/") + name + ".tga",
                   picfix::solidTga(38, 38, qzk_test::Rgba{90, 90, 90, 255}));
        // A badge earned on the way pops up its page.
        ui.page("menu_badges_popup.xml", readSource("data/sample/ui/Page/menu_badges_popup.xml"));
        ui.pack();
        Random::sSeed(7);
    }
    void TearDown() override {
        if (quiz != nullptr && pushed) owner.ExitState();
        quiz.reset();
        pictures.stopAll();
        ui.close();
        GetGameServices().logging = nullptr;
        Random::sSeed(0);
        gl.reset();
        CurriculumEnv::TearDown();
    }

    // The device again, with the curriculum's voices and the quiz's cues.
    void restartAudio() {
        std::string cues;
        auto add = [&](const std::string& name, double seconds) {
            ASSERT_TRUE(qzk_test::writeTone(path("Data/Sound/" + name + ".wav"), seconds));
            // The engine sound is an effect that the voices do not cut short.
            const std::string kind = name == kIdleCue ? " Usage=\"EAU_SFX\" Priority=\"EAP_Highest\"" : std::string();
            cues += "<C Name=\"" + name + "\"" + kind + "><N Name=\"Wave\" FileName=\"" + name + ".wav\"/></C>";
        };
        for (const char* c : {"tapAllTheUppercaseLetters", "tightenWithTheLetter", "lettervoicea", "lettervoicec",
                              "h_BN_TimeForATuneUp_5", "h_BN_SpellTheWord_1", "ui_correct"})
            add(c, 0.05);
        for (const CueLength& c : quizCues()) add(c.name, c.seconds);
        put("Data/Sound/QuorinZogKart.soundproject", qzk_test::project(cues));
        device = services.audioDevice("Data/Sound/QuorinZogKart.soundproject");
    }

    // A quiz at the given level pushed over the race and entered.
    void enter(int level, bool firstVisit) {
        Curriculum* c = manager().GetCurriculum(GADGET_STAGING_LIGHT);
        ASSERT_NE(c, nullptr);
        c->setLevelId(level);
        if (!firstVisit) rec<PageVisitRec>().visit(PageVisitRec::VISIT_STAGING_LIGHT);
        quiz = std::make_unique<StagingLight::StagingLightLauncherGadget>(&owner);
        quiz->SetMainGameScene(&race);
        owner.PushScene(&race, RA_NONE, 0, nullptr, nullptr);
        owner.PushScene(quiz.get(), RA_RENDER, 0, nullptr, nullptr);
        pushed = true;
        Platform::Audio::clearLog();
        frame();
    }

    // One frame: the clock, the audio device, the state.
    void frame() {
        Platform::Clock::advance(qzk_test::fxToMicroseconds(kQuizFrame));
        device->update(Fixed::fromRaw(kQuizFrame));
        owner.Update(Fixed::fromRaw(kQuizFrame));
        ++frames;
    }
    // Frames until done() or the limit; true when done() came.
    template <class Done>
    bool runUntil(Done done, int limit = 60 * 60) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            frame();
        }
        return done();
    }
    bool runToState(int state, int limit = 60 * 60) {
        return runUntil([&] { return quiz->state() == state; }, limit);
    }
    // Seconds on the virtual clock.
    static double now() { return static_cast<double>(Platform::Clock::nowMicroseconds()) / 1e6; }

    // The starts of a cue's file since the log was cleared, in seconds.
    static std::vector<double> startsOf(const std::string& cue) {
        std::vector<double> out;
        for (const Platform::Audio::LogEntry& e : Platform::Audio::events(Platform::Audio::Op::Start))
            if (std::filesystem::path(e.path).filename().string() == cue + ".wav")
                out.push_back(static_cast<double>(e.timeUs) / 1e6);
        return out;
    }
    static std::vector<std::string> startedCues() {
        std::vector<std::string> out;
        for (const std::string& f : started()) out.push_back(std::filesystem::path(f).stem().string());
        return out;
    }

    // The slot of the right (or a wrong) bubble of the current column.
    int slotOf(bool right) const {
        const int n = quiz->questionCount(), c = quiz->currentQuestion();
        for (int r = 0; r < 3; ++r) {
            LightBubble* b = quiz->bubble(c + n * r);
            if (b != nullptr && (b->IsCorrect() != 0) == right) return c + n * r;
        }
        return -1;
    }
    InputMessage touchOn(int slot) const {
        const XGUI::UIPoint p = quiz->bubble(slot)->GetCircleCenterPos();
        return InputMessage{IMT_TOUCH_DOWN, 0, static_cast<int16_t>(p.x), static_cast<int16_t>(p.y)};
    }
    static InputMessage key(uint32_t bit) { return InputMessage{IMT_KEY_DOWN, bit, 0, 0}; }
    bool send(const InputMessage& m) { return owner.InputMsgHandler(m); }

    // The packed colour (red in the low byte) of column c's answered letter.
    uint32_t letterColour(int column) const {
        const XGUI::UIStatic* l = quiz->answeredLetters()->label(column);
        return l != nullptr ? l->textColor().normal : 0;
    }
    std::vector<std::string> questionLines() const {
        std::vector<std::string> out;
        for (const std::string& l : log.calls())
            if (l.rfind("Question ", 0) == 0) out.push_back(l);
        return out;
    }

    std::unique_ptr<VeskOpenGLConfig> gl;
    qzk_test::Services pictures;  // the GL modules, deleted with the context
    RecordingLogging log;
    pagefix::UIArchiveFixture ui;
    RecordingState owner;
    BoostRecorder race;
    std::unique_ptr<StagingLight::StagingLightLauncherGadget> quiz;
    bool pushed = false;
    int frames = 0;
};

}  // namespace quizfix
