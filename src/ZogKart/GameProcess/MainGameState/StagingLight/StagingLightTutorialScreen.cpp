// The driving-school launch quiz: its entry with the lesson voices, the
// grid drawn from the curriculum, the introduction of gauge, bubbles and
// question text, answers and their reveal, the countdown and the launch.
#include "ZogKart/GameProcess/MainGameState/StagingLight/StagingLightTutorialScreen.h"

#include <string>

#include "General/Audio/AudioDevice.h"
#include "General/Audio/PlaySequence.h"
#include "General/Base/Singleton.h"
#include "General/InputSystem/InputManager.h"
#include "General/InputSystem/InputMessage.h"
#include "General/XGUI/UIContainer.h"
#include "General/XGUI/UIDialog.h"
#include "General/XGUI/UIStatic.h"
#include "RacingEngine/Common/SR_Random.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/Curriculum.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumManager.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/UISparkAnimation.h"
#include "ZogKart/GameProcess/MainGameState/SharedPages/IMainGameScene.h"
#include "ZogKart/GameProcess/MainGameState/SharedPages/MainGameSceneID.h"
#include "ZogKart/GameProcess/MainGameState/StagingLight/CircleAnimation.h"
#include "ZogKart/GameProcess/MainGameState/StagingLight/LightBubble.h"
#include "ZogKart/GameProcess/MainGameState/StagingLight/QuizControls.h"
#include "ZogKart/GameProcess/MainGameState/StagingLight/QuizReturn.h"
#include "ZogKart/GameProcess/MainGameState/StagingLight/SpeedMeasurer.h"
#include "ZogKart/GameProcess/MainGameState/StagingLight/StagingLightCAChars.h"

namespace StagingLight {

namespace {

constexpr const char* kWholeBubbleVoiceInStagingLightTutorialScreen = "h_BN_CorrectlyAnswrAsMnyQstnsA_3";
constexpr const char* kLaterIntroInStagingLightTutorialScreen = "h_BN_ForATurboStart_1";
constexpr const char* kCountdownAnimationInStagingLightTutorialScreen = "in2";
// Times here are raw Fixed values at 4096 per second; for example, 6144 / 4096 = 1.5 s.
constexpr int kGaugeBlinkTime = 8192;  // 2.0 s
constexpr int kBlinkPeriodInStagingLightTutorialScreen = 1024;  // 0.25 s
// StartSparkHintText passes this both as the duration and as the period, so the text blinks
// exactly once.
constexpr int kQuestionTime = 11059;   // 2.7 s, shown for one period
constexpr int kAnswerTime = 20480;     // 5.0 s of the rings
constexpr int kRevealTimeInStagingLightTutorialScreen = 6144;  // 1.5 s
// The countdown's voices: 3, then 2 and 1 half a second apart, then go.
constexpr const char* kCountdownCueInStagingLightTutorialScreen[4] = {"countdown3", "countdown2", "countdown1",
                                                                      "countdowngo"};
// Each delay counts from the cue before it: 2048 is 0.5 s, and "go" follows "1" by 410 raw, about
// 0.1 s.
constexpr int kCountdownDelay[4] = {0, 2048, 2048, 410};

// Returns null when no audio device exists, so every sound call in this file is skipped instead.
AudioDevice* audioInStagingLightTutorialScreen() { return AudioDevice::sExists() ? AudioDevice::sInstance() : nullptr; }

void playCueInStagingLightTutorialScreen(const char* cue) {
    if (AudioDevice* a = audioInStagingLightTutorialScreen()) a->PlaySoundCue(cue);
}

// The answered-letter row's text of a right answer: a comma after the first
// two columns' letters at levels 1 and 2.
std::string answeredText(char letter, int column, int level) {
    // Examples: letter 'k' at level 1, column 0 gives "k,"; column 2 gives "k"; level 3, any
    // column, gives "k".
    std::string s(1, letter);
    if ((level == 1 || level == 2) && column < 2) s += ",";
    return s;
}

// An empty answer gives '\0' instead of reading s[0].
char firstOf(const std::string& s) { return s.empty() ? '\0' : s[0]; }

}  // namespace

StagingLightTutorialScreen::StagingLightTutorialScreen(GameState* owner) : XGUI::BaseMenu(owner) {
    using Managers = Singleton<CurriculumManager, Tag_Singleton_Manual>;
    // With no curriculum manager, mCurriculum stays null, and every curriculum call below is
    // guarded for that case.
    CurriculumManager* manager = Managers::exists() ? Managers::instance() : nullptr;
    mCurriculum = manager != nullptr ? manager->GetCurriculum(GADGET_STAGING_LIGHT) : nullptr;
}

// ExitScene nulls every pointer it deletes, so running it again here after a normal exit deletes
// nothing twice.
StagingLightTutorialScreen::~StagingLightTutorialScreen() { ExitScene(); }

// The question count and page file are set before the base EnterScene; Init runs after it because
// it looks up controls in mDialog.
void StagingLightTutorialScreen::EnterScene(RDataStreamShell& stream) {
    mQuestionCount = kQuestions;
    mPageFile = PAGE;
    XGUI::BaseMenu::EnterScene(stream);
    Init();
    // STATE_ANSWERING is set at once, but Update runs the answer logic only when mIntro reaches
    // INTRO_DONE; the two lesson voices are queued with no delay.
    mState = STATE_ANSWERING;
    mIntro = INTRO_PAGE_IN;
    mSoundPlayer.clear();
    mSoundPlayer.addToPlaylist(LESSON3VOICE, Fixed());
    mSoundPlayer.addToPlaylist(EACHGAMESTARTWITHTHISVOICE, Fixed());
}

void StagingLightTutorialScreen::Init() {
    mCurrentQuestion = 0;
    // The answered-letter row must exist before initAnswers, which writes each column's right
    // letter into it.
    mAnsweredLetters = new StagingLightCAChars(FindQuizControlAs<XGUI::UIContainer>(mDialog, CACHARCONTAINER));
    auto* hintText = FindQuizControlAs<XGUI::UIStatic>(mDialog, HINTTEXT);
    if (hintText != nullptr) {
        std::string question;
        if (mCurriculum != nullptr) mCurriculum->getQuestion(question);
        hintText->SetText(question.c_str());
        // The question stays hidden until the intro's hint-text spark shows it.
        hintText->setState(XGUI::UIControl::STATE_HIDDEN);
    }
    mHintTextSpark = new UISparkAnimation(hintText);
    mHintTextSpark->HideFinal();
    // initAnswers runs before the rings are built, because each ring is placed at a bubble it
    // creates.
    initAnswers();
    for (int r = 0; r < 3; ++r) {
        mRings[r] = new CircleAnimation;
        // Slot r*mQuestionCount is column 0 of row r; with three questions that is slots 0, 3 and
        // 6. A missing bubble leaves the ring at the default point.
        const LightBubble* b = mBubbles[r * mQuestionCount];
        const XGUI::UIPoint c = b != nullptr ? b->GetCircleCenterPos() : XGUI::UIPoint{};
        mRings[r]->SetOriginPos(Math3D::vec2(Fixed(c.x), Fixed(c.y)));
        mRings[r]->Hide();
    }
    mGauge = new SpeedMeasurer(FindQuizControlAs<XGUI::UIContainer>(mDialog, "time"), mQuestionCount);
    mGaugeSpark = new UISparkAnimation(FindQuizControl(mDialog, "time"));
    mCorrectCount = 0;
    // These alias bubbles owned by mBubbles and drive the spark chain in UpdateSparkLogic; they
    // start empty.
    mWrongSparkBubble = nullptr;
    mRightSparkBubble = nullptr;
}

// Column by column, rows 0 to 2: the right answer goes in the first row
// that draws 0 out of 3 (row 2 when none did), so it lies in row 0, 1 or 2
// with chances 1/3, 2/9 and 4/9; every other row holds one of the
// curriculum's wrong answers.
void StagingLightTutorialScreen::initAnswers() {
    const int level = mCurriculum != nullptr ? mCurriculum->getLevelId() : 1;
    for (int column = 0; column < mQuestionCount; ++column) {
        bool placed = false;
        for (int row = 0; row < 3; ++row) {
            // Slots are laid out row by row: column c, row r is c + r*mQuestionCount, so with
            // three questions column 1 uses slots 1, 4 and 7.
            const int slot = column + row * mQuestionCount;
            mBubbles[slot] = MakeLightBubble(mDialog, slot);
            const bool right = !placed && (row == 2 || Random::sGetUInt32(3) == 0);
            std::string answer;
            // The flag asks the curriculum for the right or a wrong answer; only the answer's
            // first letter is shown on the bubble.
            if (mCurriculum != nullptr) mCurriculum->getAnswer(answer, right);
            mBubbles[slot]->setText(firstOf(answer));
            mBubbles[slot]->SetIsCorrect(right ? 1 : 0);
            if (right) {
                placed = true;
                // Only the right letter is written into the answered row here; it shows later
                // through that column's reveal spark.
                mAnsweredLetters->SetCAChar(column, answeredText(firstOf(answer), column, level));
            }
        }
        // The curriculum moves on between columns but not after the last one.
        if (column + 1 < mQuestionCount && mCurriculum != nullptr) mCurriculum->nextAnswer();
    }
}

void StagingLightTutorialScreen::ExitScene() {
    // mWrongSparkBubble and mRightSparkBubble point into mBubbles, so they are only nulled below,
    // never deleted.
    for (LightBubble*& b : mBubbles) {
        delete b;
        b = nullptr;
    }
    for (CircleAnimation*& r : mRings) {
        delete r;
        r = nullptr;
    }
    delete mAnsweredLetters;
    delete mGauge;
    delete mGaugeSpark;
    delete mHintTextSpark;
    mAnsweredLetters = nullptr;
    mGauge = nullptr;
    mGaugeSpark = nullptr;
    mHintTextSpark = nullptr;
    mWrongSparkBubble = nullptr;
    mRightSparkBubble = nullptr;
    // The base exit runs only while a page is loaded.
    if (mDialog != nullptr) XGUI::BaseMenu::ExitScene();
}

bool StagingLightTutorialScreen::Update(Fixed dt) {
    XGUI::BaseMenu::Update(dt);
    // mGauge is null before Init and after ExitScene, so nothing below runs on a screen that is
    // not entered.
    if (mGauge == nullptr) return true;  // not entered
    updateParts(dt);
    updateIntro();
    if (mState == STATE_ANSWERING && mIntro == INTRO_DONE) {
        // All three rings start together with the same time in showColumn, so ring 0 finishing
        // stands for all of them.
        if (mRings[0]->IsJustFinish()) timeOut();
        UpdateSparkLogic();
    } else if (mState == STATE_COUNTDOWN && mDialog != nullptr &&
               mDialog->IsAnimationEnd(kCountdownAnimationInStagingLightTutorialScreen)) {
        mState = STATE_LAUNCH_WAIT;
    }
    return true;
}

void StagingLightTutorialScreen::updateParts(Fixed dt) {
    mGaugeSpark->Update(dt);
    mHintTextSpark->Update(dt);
    for (CircleAnimation* r : mRings) r->Update(dt);
    for (LightBubble* b : mBubbles)
        if (b != nullptr) b->Update(dt);
    mAnsweredLetters->Update(dt);
    mGauge->Update(dt);
    mSoundPlayer.update(dt);
}

// Page in, gauge blink, whole-bubble blink, question text, then the first
// column's letters: each step starts in the update the one before ends.
void StagingLightTutorialScreen::updateIntro() {
    switch (mIntro) {
        case INTRO_PAGE_IN:
            // The page's entry animation must finish before the gauge starts blinking, for 2.0 s
            // at 0.25 s per blink.
            if (!IsInJustFinish()) return;
            mGaugeSpark->StartSpark(Fixed::fromRaw(kGaugeBlinkTime),
                                    Fixed::fromRaw(kBlinkPeriodInStagingLightTutorialScreen));
            mIntro = INTRO_GAUGE;
            return;
        case INTRO_GAUGE:
            if (!mGaugeSpark->IsSparkJustFinish()) return;
            StartWholeBubbleSpark();
            mIntro = INTRO_BUBBLES;
            return;
        case INTRO_BUBBLES:
            // If bubble 0 is missing, this step passes straight through to the question text.
            if (mBubbles[0] != nullptr && !mBubbles[0]->IsWholeSparkJustFinish()) return;
            StartSparkHintText();
            mIntro = INTRO_QUESTION;
            return;
        case INTRO_QUESTION:
            if (!mHintTextSpark->IsSparkJustFinish()) return;
            showColumn(0);
            mIntro = INTRO_DONE;
            return;
        case INTRO_DONE: return;
    }
}

// Shows the letters of one column's three bubbles, moves each ring onto its bubble and restarts
// the 5.0 s sweep.
void StagingLightTutorialScreen::showColumn(int column) {
    for (int r = 0; r < 3; ++r) {
        LightBubble* b = mBubbles[column + r * mQuestionCount];
        if (b != nullptr) b->StartShowChar();
        const XGUI::UIPoint c = b != nullptr ? b->GetCircleCenterPos() : XGUI::UIPoint{};
        mRings[r]->SetOriginPos(Math3D::vec2(Fixed(c.x), Fixed(c.y)));
        mRings[r]->Start(Fixed::fromRaw(kAnswerTime));
        mRings[r]->Show();
    }
}

// The rings have swept without a tap: the right bubble is revealed with its
// letter in the not-answered colour.
void StagingLightTutorialScreen::timeOut() {
    for (CircleAnimation* r : mRings) r->Hide();
    // The column is disabled before the reveal, so no tap can land while the right letter is
    // shown.
    DisableLightBubble();
    ShowCA(StagingLightCAChars::MODE_NOT_ANSWERED);
}

// Scans the column's three rows for the bubble marked right; it returns null only if that column's
// bubbles are missing or none is marked.
LightBubble* StagingLightTutorialScreen::rightBubble(int column) const {
    for (int r = 0; r < 3; ++r) {
        LightBubble* b = mBubbles[column + r * mQuestionCount];
        if (b != nullptr && b->IsCorrect()) return b;
    }
    return nullptr;
}

// Clearing mWrongSparkBubble makes the wrong-answer reveal happen once; setting mRightSparkBubble
// means the end of this bubble's spark advances to the next column.
void StagingLightTutorialScreen::ShowCA(int mode) {
    LightBubble* b = rightBubble(mCurrentQuestion);
    if (b == nullptr) return;
    mWrongSparkBubble = nullptr;
    mRightSparkBubble = b;
    b->ShowCA();
    mAnsweredLetters->StartSpark(mCurrentQuestion, Fixed::fromRaw(kRevealTimeInStagingLightTutorialScreen),
                                 Fixed::fromRaw(kBlinkPeriodInStagingLightTutorialScreen), mode);
}

void StagingLightTutorialScreen::OnAnswer(int slot) {
    LightBubble* tapped = bubble(slot);
    if (tapped == nullptr) return;
    tapped->OnAnswer();
    // Disabling the column first keeps a second tap in the same column from being scored.
    DisableLightBubble();
    if (tapped->IsCorrect()) {
        mAnsweredLetters->StartSpark(mCurrentQuestion, Fixed::fromRaw(kRevealTimeInStagingLightTutorialScreen),
                                     Fixed::fromRaw(kBlinkPeriodInStagingLightTutorialScreen),
                                     StagingLightCAChars::MODE_RIGHT);
        // The gauge gets the count from before the increment; for example, the first right answer
        // calls OnAnswerRight(0), and the count then becomes 1.
        mGauge->OnAnswerRight(mCorrectCount);
        ++mCorrectCount;
        if (mCurriculum != nullptr) mCurriculum->addCurCACount(1);
        mRightSparkBubble = tapped;
        mWrongSparkBubble = nullptr;
    } else {
        mGauge->OnAnserWrong(mCorrectCount);
        // A wrong tap does not advance here; when its spark ends, UpdateSparkLogic reveals the
        // right bubble, and that bubble's spark then advances.
        mWrongSparkBubble = tapped;
    }
    for (CircleAnimation* r : mRings) r->Hide();
}

void StagingLightTutorialScreen::UpdateSparkLogic() {
    // The wrong check comes first, so a wrong tap always reveals the right answer before the
    // column moves on.
    if (mWrongSparkBubble != nullptr && mWrongSparkBubble->IsSparkJustFinish()) {
        ShowCA(StagingLightCAChars::MODE_WRONG);
    } else if (mRightSparkBubble != nullptr && mRightSparkBubble->IsSparkJustFinish()) {
        mRightSparkBubble = nullptr;
        AdvanceToNextProblem();
    }
}

void StagingLightTutorialScreen::AdvanceToNextProblem() {
    // Example with three questions: columns 0 and 1 step forward here, and the answer in column 2
    // starts the countdown.
    if (mCurrentQuestion < mQuestionCount - 1) {
        ++mCurrentQuestion;
        showColumn(mCurrentQuestion);
        return;
    }
    for (CircleAnimation* r : mRings) r->Hide();
    for (LightBubble* b : mBubbles)
        if (b != nullptr) b->Hide();
    startCountDown();
    // Only a full score at a level above 2 calls setAnswerComplete(false).
    if (mCorrectCount == mQuestionCount && mCurriculum != nullptr && mCurriculum->getLevelId() > 2)
        mCurriculum->setAnswerComplete(false);
}

void StagingLightTutorialScreen::startCountDown() {
    mState = STATE_COUNTDOWN;
    if (mDialog != nullptr) mDialog->ActiveAnimation(kCountdownAnimationInStagingLightTutorialScreen, false);
    if (AudioDevice* a = audioInStagingLightTutorialScreen()) {
        auto* sequence = new PlaySequence(Fixed());
        // The four cues are queued in order, each with its own delay from kCountdownDelay.
        for (int i = 0; i < 4; ++i)
            sequence->mPlayNodes.emplace_back(kCountdownCueInStagingLightTutorialScreen[i],
                                              Fixed::fromRaw(kCountdownDelay[i]), true, false);
        a->addPlaySequence(sequence);
    }
}

void StagingLightTutorialScreen::StartWholeBubbleSpark() {
    for (LightBubble* b : mBubbles)
        if (b != nullptr) b->StartSparkTheWholeBubble();
    playCueInStagingLightTutorialScreen(kWholeBubbleVoiceInStagingLightTutorialScreen);
}

void StagingLightTutorialScreen::PlayBeforeSound() {
    if (AudioDevice* a = audioInStagingLightTutorialScreen()) {
        auto* sequence = new PlaySequence(Fixed());
        sequence->mPlayNodes.emplace_back(kLaterIntroInStagingLightTutorialScreen, Fixed(), true, false);
        a->addPlaySequence(sequence);
    }
}

// The question text for one blink period, ending hidden.
void StagingLightTutorialScreen::StartSparkHintText() {
    // The hint spark can be null only outside the entered screen, so the guard covers a call
    // before Init.
    if (mHintTextSpark != nullptr)
        mHintTextSpark->StartSpark(Fixed::fromRaw(kQuestionTime), Fixed::fromRaw(kQuestionTime));
}

void StagingLightTutorialScreen::StartSpeedMeasureSpark() {
    if (mGaugeSpark != nullptr)
        mGaugeSpark->StartSpark(Fixed::fromRaw(UISparkAnimation::kEndless),
                                Fixed::fromRaw(kBlinkPeriodInStagingLightTutorialScreen));
}

void StagingLightTutorialScreen::DisableLightBubble() {
    // Only the current column's three bubbles are disabled; later columns keep their state.
    for (int r = 0; r < 3; ++r)
        if (LightBubble* b = mBubbles[mCurrentQuestion + r * mQuestionCount]) b->Disable();
}

// The number of right answers is handed to the race as the start boost.
void StagingLightTutorialScreen::BackToMainGame() { ReturnToRaceWithBoost(mOwner, mMainGameScene, mCorrectCount); }

void StagingLightTutorialScreen::launch() {
    BackToMainGame();
    // Leaving STATE_LAUNCH_WAIT means a further tap or A press cannot launch again.
    mState = STATE_ANSWERING;
}

bool StagingLightTutorialScreen::InputMsgHandler(const InputMessage& message) {
    if (message.type == IMT_TOUCH_DOWN) {
        // A touch in the launch wait launches and still goes on to the bubble test below.
        if (mState == STATE_LAUNCH_WAIT) launch();
        const XGUI::UIPoint point{message.x, message.y};
        // Only the current column's three bubbles are hit-tested, and the first valid hit is the
        // only one scored.
        for (int r = 0; r < 3; ++r) {
            const int slot = mCurrentQuestion + r * mQuestionCount;
            LightBubble* b = mBubbles[slot];
            if (b == nullptr || !b->IsValid() || !b->IsClick(point)) continue;
            OnAnswer(slot);
            break;
        }
    } else if (message.type == IMT_KEY_DOWN && (message.keys & BUTTON_A) && mState == STATE_LAUNCH_WAIT) {
        launch();
        return true;
    }
    return XGUI::BaseMenu::InputMsgHandler(message);
}

// The page, the rings, the first nine bubbles, the gauge and the letters.
void StagingLightTutorialScreen::Render() {
    XGUI::BaseMenu::Render();
    if (mDialog != nullptr) mDialog->BeginRender();
    for (CircleAnimation* r : mRings)
        if (r != nullptr) r->Render();
    // Slots 0 to 8 are all three rows when mQuestionCount is 3.
    for (int slot = 0; slot < 9; ++slot)
        if (mBubbles[slot] != nullptr) mBubbles[slot]->Render();
    if (mGauge != nullptr) mGauge->Render();
    if (mAnsweredLetters != nullptr) mAnsweredLetters->Render();
    if (mDialog != nullptr) mDialog->EndRender();
}

}  // namespace StagingLight
