// The launch quiz page: entering and leaving, the per-frame state machine,
// answers and their reveal, the countdown, the launch and the input rules.
#include "ZogKart/GameProcess/MainGameState/StagingLight/StagingLightLauncherGadget.h"

#include <cstdint>

#include "General/Audio/AudioDevice.h"
#include "General/Audio/PlaySequence.h"
#include "General/Base/Singleton.h"
#include "General/Debug/Trace.h"
#include "General/InputSystem/InputManager.h"
#include "General/InputSystem/InputMessage.h"
#include "General/RenderSystem/AnimatedSprite/AnimatedModel2D.h"
#include "General/XGUI/UIArchive.h"
#include "General/XGUI/UIContainer.h"
#include "General/XGUI/UIControl.h"
#include "General/XGUI/UIDialog.h"
#include "General/XGUI/UIStatic.h"
#include "General/XGUI/XGUIAnimation/UIAnimation.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Car/DriverFigure/CarDriver.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/Curriculum.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumManager.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/LoggingHelpers.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/UISparkAnimation.h"
#include "ZogKart/GameObjects/GameServices.h"
#include "ZogKart/GameObjects/PlayerProfile/CoinMan.h"
#include "ZogKart/GameObjects/PlayerProfile/PageVisitRec.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"
#include "ZogKart/GameProcess/MainGameState/SharedPages/IMainGameScene.h"
#include "ZogKart/GameProcess/MainGameState/SharedPages/InGamePauseMenu.h"
#include "ZogKart/GameProcess/MainGameState/SharedPages/MainGameSceneID.h"
#include "ZogKart/GameProcess/MainGameState/SharedPages/MenuLevelUp.h"
#include "ZogKart/GameProcess/MainGameState/StagingLight/CircleAnimation.h"
#include "ZogKart/GameProcess/MainGameState/StagingLight/LightBubble.h"
#include "ZogKart/GameProcess/MainGameState/StagingLight/QuizControls.h"
#include "ZogKart/GameProcess/MainGameState/StagingLight/QuizReturn.h"
#include "ZogKart/GameProcess/MainGameState/StagingLight/SpeedMeasurer.h"
#include "ZogKart/GameProcess/MainGameState/StagingLight/StagingLightAnswerGrid.h"
#include "ZogKart/GameProcess/MainGameState/StagingLight/StagingLightCAChars.h"

namespace StagingLight {

namespace {

constexpr const char* kLightFallDown = "lightFallDown";
constexpr const char* kFallCue = "ui_staginglights";
constexpr const char* kTapCue = "h_SX_StagingLightTapSfx_6";
constexpr const char* kWrongVoice = "h_BROM_WA";
constexpr const char* kFirstIntro = "h_BN_ToBuildUpYourStartBoost_1";
constexpr const char* kLaterIntro = "h_BN_ForATurboStart_1";
constexpr const char* kWholeBubbleVoice = "h_BN_CorrectlyAnswrAsMnyQstnsA_3";
constexpr const char* kPressAVoice = "h_BN_PressTheAButton_5";
constexpr const char* kHoldAVoice = "h_BN_HoldDwnThABttnTStrtRcng_5";
constexpr const char* kTireSqueal = "tire_squeal";
constexpr const char* kCountdownCueInStagingLightLauncherGadget[4] = {"countdown3", "countdown2", "countdown1",
                                                                      "countdowngo"};
constexpr const char* kDigitName[4] = {"no_3", "no_2", "no_1", "no_go"};
constexpr const char* kCountdownAnimation = "in2";
constexpr const char* kButtonPromptName = "ButtonTutorial";

constexpr int kRevDelay = 1229;        // 0.3 s
constexpr int kDriverWaitTime = 8192;  // 2.0 s
constexpr int kRevealTime = 6144;      // 1.5 s
constexpr int kBlinkPeriod = 1024;     // 0.25 s
constexpr int kCoinsPerRightAnswer = 3;
constexpr int kDriverStraight = 1;
constexpr int kDriverSad = 15;
constexpr int kDriverHappy = 18;
constexpr int kMusicDuck = 2867;  // 0.7

// Without an audio device every sound helper below does nothing.
AudioDevice* audioInStagingLightLauncherGadget() { return AudioDevice::sExists() ? AudioDevice::sInstance() : nullptr; }

void playCueInStagingLightLauncherGadget(const char* cue) {
    if (AudioDevice* a = audioInStagingLightLauncherGadget()) a->PlaySoundCue(cue);
}

// A sequence of cues after startDelay; its id (0 without a device).
int playSequence(Fixed startDelay, std::initializer_list<const char*> cues) {
    AudioDevice* a = audioInStagingLightLauncherGadget();
    if (a == nullptr) return 0;
    auto* sequence = new PlaySequence(startDelay);
    for (const char* cue : cues) sequence->mPlayNodes.emplace_back(cue, Fixed(), true, false);
    return a->addPlaySequence(sequence);
}

// The local player's kart of the running race scene, if any.
Car* localKart() {
    if (gScene == nullptr || gScene->getRace() == nullptr) return nullptr;
    return gScene->getRace()->mPlayerCar;
}

// The music modifier scaled: entering multiplies by 0.7 rounded, leaving
// divides by 0.7 truncated, in 64 bits.
void duckMusic(bool entering) {
    AudioDevice* a = audioInStagingLightLauncherGadget();
    if (a == nullptr) return;
    const int64_t m = AudioDevice::CheckAudioModifier(a->GetGlobalVolumeModifierByAudioUsage(EAU_Music)).raw();
    const int64_t next = entering ? (m * kMusicDuck + 2048) >> 12 : (m * 4096) / kMusicDuck;
    a->SetGlobalVolumeModifierByAudioUsage(EAU_Music,
                                           AudioDevice::CheckAudioModifier(Fixed::fromRaw(static_cast<int32_t>(next))));
}

}  // namespace

// The curriculum may be null, and every use below checks for that. It is reset once at
// construction, not on each EnterScene.
StagingLightLauncherGadget::StagingLightLauncherGadget(GameState* owner) : XGUI::BaseMenu(owner) {
    using Managers = Singleton<CurriculumManager, Tag_Singleton_Manual>;
    CurriculumManager* manager = Managers::exists() ? Managers::instance() : nullptr;
    mCurriculum = manager != nullptr ? manager->GetCurriculum(GADGET_STAGING_LIGHT) : nullptr;
    if (mCurriculum != nullptr) mCurriculum->reset();
}

StagingLightLauncherGadget::~StagingLightLauncherGadget() { delete mGrid; }

// Level 4 gets four questions and PAGE4; every other level, or no curriculum, gets three. A driver
// type outside 0 to 6 uses the first idle cue. Init runs after the base EnterScene and finds its
// controls in mDialog. mFirstVisit is false without a visit record.
void StagingLightLauncherGadget::EnterScene(RDataStreamShell& stream) {
    for (LightBubble*& b : mBubbles) b = nullptr;
    const bool four = mCurriculum != nullptr && mCurriculum->getLevelId() == 4;
    mQuestionCount = four ? 4 : 3;
    mPageFile = four ? PAGE4 : PAGE3;
    const Car* kart = localKart();
    const int driverType = kart != nullptr ? static_cast<int>(kart->getDriverType()) : 0;
    mEngineIdleCue = EngineIdleSound[driverType >= 0 && driverType < 7 ? driverType : 0];
    playCueInStagingLightLauncherGadget(mEngineIdleCue.c_str());
    XGUI::BaseMenu::EnterScene(stream);
    Init();
    mFallingLight = 0;
    mState = STATE_FALLING_LIGHTS;
    mInputLocked = false;
    ActivityStart(GADGET_STAGING_LIGHT);
    PageVisitRec* visits = getRecord<PageVisitRec>();
    mFirstVisit = visits != nullptr && visits->visit(PageVisitRec::VISIT_STAGING_LIGHT);
    setDriverState(kDriverStraight);
    mDriverStateTimer = Fixed();
    duckMusic(true);
}

// At level 2 the grid advances the curriculum once before reading its answers, so the word is
// fetched again after initAnswers. Each ring starts over column 0's bubble of its row, at slot r ×
// question count.
void StagingLightLauncherGadget::Init() {
    mCurrentQuestion = 0;
    mAnsweredLetters = new StagingLightCAChars(FindQuizControlAs<XGUI::UIContainer>(mDialog, CACHARCONTAINER));
    mCAWord.clear();
    if (mCurriculum != nullptr) mCurriculum->getCAWord(mCAWord);
    initAnswers();
    if (mCurriculum != nullptr && mCurriculum->getLevelId() == 2) mCurriculum->getCAWord(mCAWord);
    for (int r = 0; r < 3; ++r) {
        mRings[r] = new CircleAnimation;
        const LightBubble* b = mBubbles[r * mQuestionCount];
        const XGUI::UIPoint c = b != nullptr ? b->GetCircleCenterPos() : XGUI::UIPoint{};
        mRings[r]->SetOriginPos(Math3D::vec2(Fixed(c.x), Fixed(c.y)));
        mRings[r]->Hide();
    }
    mGauge = new SpeedMeasurer(FindQuizControlAs<XGUI::UIContainer>(mDialog, "time"), mQuestionCount);
    mCorrectCount = 0;
    mWrongSparkBubble = nullptr;
    mRightSparkBubble = nullptr;
    mGaugeSpark = new UISparkAnimation(FindQuizControl(mDialog, "time"));
    mAnswersShown = false;
    mQuestionVoiceStarted = false;
    for (int i = 0; i < 4; ++i) mCountdownDigits[i] = FindQuizControl(mDialog, kDigitName[i]);
    mCountdownStep = 0;
    loadButtonPrompt();
    mPromptTimer = Fixed();
    mPromptInterval = Fixed::fromRaw(SOUND_PLAY_TIME_OFFSET);
}

// The A-button sprite; without it (traced once) the prompt stays unseen.
void StagingLightLauncherGadget::loadButtonPrompt() {
    mButtonPrompt = new AnimatedModel2D;
    waf_archive* archive = XGUI::GetUIArchive();
    if (archive == nullptr || !mButtonPrompt->load(archive, kButtonPromptName, 1, 0)) {
        if (FirstReport("sprite", kButtonPromptName))
            TRACE("launch quiz: no sprite \"%s\"; the A-button prompt is not shown", kButtonPromptName);
        delete mButtonPrompt;
        mButtonPrompt = nullptr;
        return;
    }
    // 160 << 12 is 160 units and 327680 raw is 80 units, at 4096 raw units per one.
    mButtonPrompt->mPosition.x = Fixed::fromRaw(160 << 12);
    mButtonPrompt->mPosition.y = Fixed::fromRaw(327680);
    mButtonPrompt->stop();
}

// The grid owns the bubbles; mBubbles only copies its pointers, which are null beyond the grid,
// and mRowAnswers copies its row strings.
void StagingLightLauncherGadget::initAnswers() {
    delete mGrid;
    mGrid = new StagingLightAnswerGrid(mCurriculum, mDialog, mQuestionCount, mAnsweredLetters);
    mGrid->initAnswers();
    for (int slot = 0; slot < kSlots; ++slot) mBubbles[slot] = mGrid->bubble(slot);
    mRowAnswers = mGrid->rowAnswers();
}

// Deleting the grid deletes the bubbles, so the copied pointers are cleared right after. The tire
// squeal plays only if at least one right answer queued a rev cue. The exit reason defaults to 0
// when the services hold none.
void StagingLightLauncherGadget::ExitScene() {
    delete mGrid;  // the bubbles
    mGrid = nullptr;
    for (LightBubble*& b : mBubbles) b = nullptr;
    for (CircleAnimation*& r : mRings) {
        delete r;
        r = nullptr;
    }
    delete mAnsweredLetters;
    delete mGauge;
    delete mGaugeSpark;
    delete mButtonPrompt;
    mAnsweredLetters = nullptr;
    mGauge = nullptr;
    mGaugeSpark = nullptr;
    mButtonPrompt = nullptr;
    for (XGUI::UIControl*& d : mCountdownDigits) d = nullptr;
    mWrongSparkBubble = nullptr;
    mRightSparkBubble = nullptr;
    XGUI::BaseMenu::ExitScene();
    const int* reason = GetGameServices().activityExitReason;
    ActivityExit(0, static_cast<ActivityExitReason>(reason != nullptr ? *reason : 0));
    if (AudioDevice* a = audioInStagingLightLauncherGadget()) a->StopSoundCue(mEngineIdleCue, Fixed());
    if (mRevIndex > 0) playCueInStagingLightLauncherGadget(kTireSqueal);
    mRevIndex = 0;
    if (gScene != nullptr) setDriverState(kDriverStraight);
    mState = STATE_LAUNCHED;
    mInputLocked = true;  // nothing more until the next EnterScene
    duckMusic(false);
}

void StagingLightLauncherGadget::setDriverState(int state) {
    Car* kart = localKart();
    if (kart != nullptr && kart->mDriver != nullptr) kart->mDriver->changeState(CarDriver::DriverState(state));
}

// After a sad or happy face, the driver returns to the straight state once mDriverStateTimer runs
// out. The method always returns true.
bool StagingLightLauncherGadget::Update(Fixed dt) {
    if (mMainGameScene != nullptr) mMainGameScene->UpdatePlayer(static_cast<long>(dt.raw()));
    if (mDriverStateTimer > Fixed()) {
        mDriverStateTimer -= dt;
        if (mDriverStateTimer <= Fixed()) {
            mDriverStateTimer = Fixed();
            setDriverState(kDriverStraight);
        }
    }
    XGUI::BaseMenu::Update(dt);
    switch (mState) {
        case STATE_FALLING_LIGHTS: updateFallingLights(); break;
        case STATE_INTRODUCTION: updateIntroduction(dt); break;
        case STATE_SPOKEN_QUESTION: updateSpokenQuestion(dt); break;
        case STATE_ANSWERING: updateAnswering(dt); break;
        case STATE_COUNTDOWN: updateCountdown(); break;
        case STATE_LAUNCH_WAIT: updateLaunchWait(dt); break;
        default: break;
    }
    return true;
}

// Each light falls once the one before has landed; a missing light counts
// as landed.
void StagingLightLauncherGadget::updateFallingLights() {
    // One light is started per Update. Light k waits for light k − 1's fall to end. After the
    // third light has landed, the intro sound and the endless gauge blink start.
    if (mFallingLight < 3) {
        if (mFallingLight > 0) {
            XGUI::UIControl* previous = FindQuizControl(mDialog, LIGHT_CONTROL_NAME[mFallingLight - 1]);
            if (previous != nullptr && !previous->IsAnimationJustEnd(kLightFallDown)) return;
        }
        if (XGUI::UIControl* light = FindQuizControl(mDialog, LIGHT_CONTROL_NAME[mFallingLight]))
            light->ActivateAnimation(kLightFallDown, 0);
        playCueInStagingLightLauncherGadget(kFallCue);
        ++mFallingLight;
        return;
    }
    XGUI::UIControl* last = FindQuizControl(mDialog, LIGHT_CONTROL_NAME[2]);
    if (last != nullptr && !last->IsAnimationJustEnd(kLightFallDown)) return;
    PlayBeforeSound();
    mGaugeSpark->StartSpark(Fixed::fromRaw(UISparkAnimation::kEndless), Fixed::fromRaw(kBlinkPeriod));
    mState = mFirstVisit ? STATE_INTRODUCTION : STATE_SPOKEN_QUESTION;
}

// Waits for the intro sequence, then stops the gauge blink and sparks all bubbles.
void StagingLightLauncherGadget::updateIntroduction(Fixed dt) {
    mGaugeSpark->Update(dt);
    AudioDevice* a = audioInStagingLightLauncherGadget();
    if (a != nullptr && a->isSequencePlaying(mIntroSequence)) return;
    mGaugeSpark->stop();
    StartWholeBubbleSpark();
    mState = STATE_SPOKEN_QUESTION;
}

// On a first visit the question waits for bubble 0's whole-bubble spark, with all bubbles updated
// meanwhile; otherwise it waits for the intro sequence. mQuestionVoiceStarted keeps the question
// sound from restarting while the code waits for it to end.
void StagingLightLauncherGadget::updateSpokenQuestion(Fixed dt) {
    if (!mQuestionVoiceStarted) {
        bool start;
        if (mFirstVisit) {
            for (LightBubble* b : mBubbles)
                if (b != nullptr) b->Update(dt);
            start = mBubbles[0] == nullptr || mBubbles[0]->IsWholeSparkJustFinish();
        } else {
            AudioDevice* a = audioInStagingLightLauncherGadget();
            start = a == nullptr || !a->isSequencePlaying(mIntroSequence);
        }
        if (!start) return;
        if (mCurriculum != nullptr) mCurriculum->playQuestionSound(mCAWord);
        mQuestionVoiceStarted = true;
    }
    if (mCurriculum != nullptr && mCurriculum->isPlayingQuestionSound()) return;
    mAnswersShown = true;
    showColumn(0);
    mState = STATE_ANSWERING;
}

// The letters of column c on its bubbles and the rings started round them.
void StagingLightLauncherGadget::showColumn(int column) {
    // Text is set only where the row string has this column. The rings are still placed and
    // started, at the default point when a bubble is missing.
    for (int r = 0; r < 3; ++r) {
        LightBubble* b = mBubbles[column + r * mQuestionCount];
        if (b != nullptr && r < static_cast<int>(mRowAnswers.size()) &&
            column < static_cast<int>(mRowAnswers[r].size())) {
            b->setText(mRowAnswers[r][column]);
            b->StartShowChar();
        }
        const XGUI::UIPoint c = b != nullptr ? b->GetCircleCenterPos() : XGUI::UIPoint{};
        mRings[r]->SetOriginPos(Math3D::vec2(Fixed(c.x), Fixed(c.y)));
        mRings[r]->Start(Fixed::fromRaw(SOUND_PLAY_TIME_OFFSET));
        mRings[r]->Show();
    }
}

// Nothing advances while the question sound plays. Ring 0 finishing means the time ran out; only
// the current column's bubbles are updated.
void StagingLightLauncherGadget::updateAnswering(Fixed dt) {
    if (mCurriculum != nullptr && mCurriculum->isPlayingQuestionSound()) return;
    for (CircleAnimation* r : mRings) r->Update(dt);
    if (mRings[0]->IsJustFinish()) answerTime();
    for (int r = 0; r < 3; ++r)
        if (LightBubble* b = mBubbles[mCurrentQuestion + r * mQuestionCount]) b->Update(dt);
    mAnsweredLetters->Update(dt);
    mGauge->Update(dt);
    UpdateSparkLogic();
}

// The rings have swept without a tap: the right letter is revealed.
void StagingLightLauncherGadget::answerTime() {
    // Input stays locked until ShowCA's right-bubble spark ends, when UpdateSparkLogic unlocks it
    // and moves on.
    for (CircleAnimation* r : mRings) r->Hide();
    if (mCurriculum != nullptr) mCurriculum->checkcaInARowRecord(false, false);
    mInputLocked = true;
    ShowCA(StagingLightCAChars::MODE_NOT_ANSWERED);
    setDriverState(kDriverSad);
    mDriverStateTimer = Fixed::fromRaw(kDriverWaitTime);
    playCueInStagingLightLauncherGadget(WASFX);
}

void StagingLightLauncherGadget::updateCountdown() {
    // Countdown step k waits while digit k's current frame has scaleX above 1, then plays its cue;
    // a missing digit or animation does not wait. After four steps the dialog's "in2" animation
    // must end before the A-button wait begins.
    if (mCountdownStep < 4) {
        XGUI::UIControl* digit = mCountdownDigits[mCountdownStep];
        const XGUI::UIAnimation* anim = digit != nullptr ? digit->GetAnimation() : nullptr;
        if (anim != nullptr && anim->getCurFrame().scaleX > Fixed(1)) return;
        playCueInStagingLightLauncherGadget(kCountdownCueInStagingLightLauncherGadget[mCountdownStep]);
        ++mCountdownStep;
        return;
    }
    if (mDialog != nullptr && !mDialog->IsAnimationEnd(kCountdownAnimation)) return;
    if (XGUI::UIControl* countDown = FindQuizControl(mDialog, "count_down"))
        countDown->setState(XGUI::UIControl::STATE_HIDDEN);
    mState = STATE_LAUNCH_WAIT;
    displayButtonA();
}

void StagingLightLauncherGadget::updateLaunchWait(Fixed dt) {
    if (mButtonPrompt != nullptr) mButtonPrompt->update(dt);
    mPromptTimer += dt;
    // The press-A voice repeats every mPromptInterval until launch.
    if (mPromptTimer >= mPromptInterval) {
        playCueInStagingLightLauncherGadget(kPressAVoice);
        mPromptTimer = Fixed();
    }
}

// Input stays locked until UpdateSparkLogic sees the right bubble's spark end. The gauge gets the
// right count before it is incremented. The rev cue index is capped at 3, so the fifth and later
// right answers reuse CASFX[3].
void StagingLightLauncherGadget::OnAnswer(int slot) {
    LightBubble* tapped = mBubbles[slot];
    if (tapped == nullptr) return;
    mInputLocked = true;
    tapped->OnAnswer();
    for (int r = 0; r < 3; ++r)
        if (LightBubble* b = mBubbles[mCurrentQuestion + r * mQuestionCount]) b->Disable();
    const std::string letter = tapped->getText();
    const int questionId = mCurriculum != nullptr ? mCurriculum->getQuestionId() : 0;
    if (tapped->IsCorrect()) {
        LogQuestion(ANSWER_CORRECT, questionId, letter, letter, 0);
        mRightSparkBubble = tapped;
        mAnsweredLetters->StartSpark(mCurrentQuestion, Fixed::fromRaw(kRevealTime), Fixed::fromRaw(kBlinkPeriod),
                                     StagingLightCAChars::MODE_RIGHT);
        mWrongSparkBubble = nullptr;
        mGauge->OnAnswerRight(mCorrectCount);
        ++mCorrectCount;
        playCueInStagingLightLauncherGadget(kTapCue);
        if (mCurriculum != nullptr) {
            mCurriculum->playCASound(letter, false);
            mCurriculum->addCurCACount(1);
            mCurriculum->checkToQuickLevelUp();
        }
        playSequence(Fixed::fromRaw(kRevDelay), {CASFX[mRevIndex < 4 ? mRevIndex : 3]});
        ++mRevIndex;
        setDriverState(kDriverHappy);
        if (CoinMan* coins = getRecord<CoinMan>()) coins->collect(kCoinsPerRightAnswer);
    } else {
        // After a wrong tap, UpdateSparkLogic waits for its spark, then reveals the right bubble
        // with ShowCA, whose spark in turn leads to the next problem.
        mGauge->OnAnserWrong(mCorrectCount);
        mWrongSparkBubble = tapped;
        const char right = rightLetter(mCurrentQuestion);
        LogQuestion(ANSWER_WRONG, questionId, std::string(1, right), letter, 0);
        playSequence(Fixed(), {kTapCue, kWrongVoice});
        if (mCurriculum != nullptr) mCurriculum->checkcaInARowRecord(false, false);
        playSequence(Fixed::fromRaw(kRevDelay), {WASFX});
        setDriverState(kDriverSad);
        mDriverStateTimer = Fixed::fromRaw(kDriverWaitTime);
    }
    for (CircleAnimation* r : mRings) r->Hide();
}

// The letter of the right bubble of a column (0 without one).
char StagingLightLauncherGadget::rightLetter(int column) const {
    for (int r = 0; r < 3; ++r) {
        const LightBubble* b = mBubbles[column + r * mQuestionCount];
        if (b != nullptr && b->IsCorrect()) {
            const std::string text = b->getText();
            return text.empty() ? 0 : text[0];
        }
    }
    return 0;
}

// The chain runs one link per call: the wrong spark ends and ShowCA makes the right bubble the one
// watched; the right spark ends, input unlocks and the next column or the countdown follows.
void StagingLightLauncherGadget::UpdateSparkLogic() {
    if (mWrongSparkBubble != nullptr && mWrongSparkBubble->IsSparkJustFinish()) {
        mWrongSparkBubble = nullptr;
        ShowCA(StagingLightCAChars::MODE_WRONG);
    } else if (mRightSparkBubble != nullptr && mRightSparkBubble->IsSparkJustFinish()) {
        mRightSparkBubble->Show();
        mRightSparkBubble = nullptr;
        mInputLocked = false;
        AdvanceToNextProblem();
    }
}

void StagingLightLauncherGadget::ShowCA(int mode) {
    for (int r = 0; r < 3; ++r) {
        LightBubble* b = mBubbles[mCurrentQuestion + r * mQuestionCount];
        // The grid marks one row per column correct, so this normally acts on a single bubble.
        if (b == nullptr || !b->IsCorrect()) continue;
        mWrongSparkBubble = nullptr;
        mRightSparkBubble = b;
        b->ShowCA();
        mAnsweredLetters->StartSpark(mCurrentQuestion, Fixed::fromRaw(kRevealTime), Fixed::fromRaw(kBlinkPeriod), mode);
        if (mCurriculum != nullptr) mCurriculum->playWASound(b->getText());
    }
}

void StagingLightLauncherGadget::AdvanceToNextProblem() {
    // After the last column every bubble, its "charN" label (N = slot + 1, up to 12), the controls
    // with ids −1/0 to −1/2, the gauge and the letter row are hidden. The level-up check runs
    // before the countdown starts.
    if (mCurrentQuestion < mQuestionCount - 1) {
        ++mCurrentQuestion;
        showColumn(mCurrentQuestion);
        if (mCurriculum != nullptr) mCurriculum->setHintStep(0);
        return;
    }
    for (CircleAnimation* r : mRings) r->Hide();
    for (int slot = 0; slot < kSlots; ++slot) {
        if (mBubbles[slot] == nullptr) continue;
        mBubbles[slot]->Hide();
        mBubbles[slot]->Disable();
        const std::string name = "char" + std::to_string(slot + 1);
        if (auto* label =
                dynamic_cast<XGUI::UIStatic*>(mDialog != nullptr ? mDialog->GetControl(name.c_str()) : nullptr))
            label->SetText("");
    }
    for (int id = 0; id < 3; ++id)
        if (XGUI::UIControl* c = mDialog != nullptr ? mDialog->GetControl(XGUI::GUIControlID{-1, id}) : nullptr)
            c->setState(XGUI::UIControl::STATE_HIDDEN);
    for (const char* name : {"time", CACHARCONTAINER})
        if (XGUI::UIControl* c = FindQuizControl(mDialog, name)) c->setState(XGUI::UIControl::STATE_HIDDEN);
    checkLevelUp();
    startCountDown();
}

void StagingLightLauncherGadget::checkLevelUp() {
    if (mCurriculum == nullptr) return;
    mCurriculum->checkBadgeRecord();
    const int change = mCurriculum->checkToChangeLevel();
    // Only change values 0 and 2 push the level-up scene; the title index is the curriculum type
    // minus one.
    if (change != 0 && change != 2) return;
    auto* levelUp = dynamic_cast<XGUI::MenuLevelUp*>(mOwner->GetStaticScene(EMGS_LEVEL_UP));
    if (levelUp != nullptr) levelUp->SetGadgetTitle(static_cast<int>(mCurriculum->getType()) - 1);
    mOwner->PushScene(EMGS_LEVEL_UP, RA_RENDER, nullptr, nullptr);
}

void StagingLightLauncherGadget::startCountDown() {
    mState = STATE_COUNTDOWN;
    if (mDialog != nullptr) mDialog->ActiveAnimation(kCountdownAnimation, false);
    // Clearing mAnswersShown turns the hint key off for the rest of the visit.
    mAnswersShown = false;
}

void StagingLightLauncherGadget::PlayBeforeSound() {
    mIntroSequence =
        mFirstVisit ? playSequence(Fixed(), {kFirstIntro, CASFX[0]}) : playSequence(Fixed(), {kLaterIntro});
}

void StagingLightLauncherGadget::StartWholeBubbleSpark() {
    for (LightBubble* b : mBubbles)
        if (b != nullptr) b->StartSparkTheWholeBubble();
    playCueInStagingLightLauncherGadget(kWholeBubbleVoice);
}

void StagingLightLauncherGadget::StartSparkHintText() {
    if (mCurriculum != nullptr) mCurriculum->playQuestionSound(mCAWord);
    mQuestionVoiceStarted = true;
}

void StagingLightLauncherGadget::StartSpeedMeasureSpark() {
    mGaugeSpark->StartSpark(Fixed::fromRaw(UISparkAnimation::kEndless), Fixed::fromRaw(kBlinkPeriod));
}

void StagingLightLauncherGadget::DisableLightBubble() {
    for (int r = 0; r < 3; ++r)
        if (LightBubble* b = mBubbles[mCurrentQuestion + r * mQuestionCount]) b->Disable();
}

void StagingLightLauncherGadget::displayButtonA() {
    mPromptTimer = Fixed();
    if (mButtonPrompt != nullptr) mButtonPrompt->startAnimation(0, 0, 0);
    if (mFirstVisit) playCueInStagingLightLauncherGadget(kHoldAVoice);
}

void StagingLightLauncherGadget::pressedButtonA() {
    if (mButtonPrompt != nullptr) mButtonPrompt->stop();
    if (AudioDevice* a = audioInStagingLightLauncherGadget()) {
        a->StopSoundCue(kPressAVoice, Fixed());
        a->StopSoundCue(kHoldAVoice, Fixed());
    }
}

void StagingLightLauncherGadget::BackToMainGame() { ReturnToRaceWithBoost(mOwner, mMainGameScene, mCorrectCount); }

void StagingLightLauncherGadget::launch() {
    pressedButtonA();
    BackToMainGame();
    mState = STATE_LAUNCHED;
    mInputLocked = true;  // a pause key in the same frame must not open the pause menu
}

void StagingLightLauncherGadget::OnButtonMenu() {
    auto* menu = dynamic_cast<InGamePauseMenu*>(mOwner->GetStaticScene(EMGS_PAUSE));
    // mOpenedFrom is set only when the pause scene was actually pushed.
    if (!mOwner->PushScene(EMGS_PAUSE, RA_RENDER, nullptr, nullptr)) return;
    if (menu != nullptr) menu->mOpenedFrom = InGamePauseMenu::kOverStagingLight;
}

bool StagingLightLauncherGadget::InputMsgHandler(const InputMessage& message) {
    // While locked, every message is consumed. A touch launches during the A-button wait, and
    // during answering it is tested against the current column's three bubbles. A touch that
    // misses still goes through handleKeys, then to the base menu.
    if (mInputLocked) return true;
    if (message.type == IMT_TOUCH_DOWN) {
        if (mState == STATE_LAUNCH_WAIT) {
            launch();
            return true;
        }
        if (mState == STATE_ANSWERING) {
            const XGUI::UIPoint point{message.x, message.y};
            for (int r = 0; r < 3; ++r) {
                const int slot = mCurrentQuestion + r * mQuestionCount;
                LightBubble* b = mBubbles[slot];
                if (b == nullptr || !b->IsValid() || !b->IsClick(point)) continue;
                OnAnswer(slot);
                return XGUI::BaseMenu::InputMsgHandler(message);
            }
        }
        if (handleKeys(message)) return true;
    } else if (message.type == IMT_KEY_DOWN) {
        if (handleKeys(message)) return true;
    }
    return XGUI::BaseMenu::InputMsgHandler(message);
}

// The pause, hint and A keys; true once the quiz has launched.
bool StagingLightLauncherGadget::handleKeys(const InputMessage& message) {
    // The pause key does not make this return true, so the message still reaches the base menu.
    // The hint gives the whole word at level 3 and up, and the right letter (twice) below that.
    if (message.keys & BUTTON_PAUSE) OnButtonMenu();
    if ((message.keys & BUTTON_HINT) && mAnswersShown && mCurriculum != nullptr) {
        const std::string letter(1, rightLetter(mCurrentQuestion));
        if (mCurriculum->getLevelId() >= 3) mCurriculum->showHint(-1, mCurrentQuestion, mCAWord, "");
        else mCurriculum->showHint(-1, mCurrentQuestion, letter, letter);
    }
    if ((message.keys & BUTTON_A) && mState == STATE_LAUNCH_WAIT) {
        launch();
        return true;
    }
    return false;
}

void StagingLightLauncherGadget::Render() {
    // Later draws land on top: the prompt first, then the bubbles, the rings, the gauge and the
    // answered letters.
    XGUI::BaseMenu::Render();
    if (mDialog != nullptr) mDialog->BeginRender();
    if (mButtonPrompt != nullptr && mButtonPrompt->isPlaying()) mButtonPrompt->render(eImageLayerDefine(0), -1, -1, 0);
    for (LightBubble* b : mBubbles)
        if (b != nullptr) b->Render();
    for (CircleAnimation* r : mRings)
        if (r != nullptr) r->Render();
    if (mGauge != nullptr) mGauge->Render();
    if (mAnsweredLetters != nullptr) mAnsweredLetters->Render();
    if (mDialog != nullptr) mDialog->EndRender();
}

}  // namespace StagingLight
