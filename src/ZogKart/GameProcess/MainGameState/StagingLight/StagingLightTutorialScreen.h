// The launch quiz as a driving-school lesson: the same page, bubbles,
// answered-letter row, gauge and rings as the race's quiz, with the
// lesson's voices, the question shown as text and three questions at every
// level; wrong candidates come straight from the curriculum. There is no
// pause, hint, coin, driver reaction, learning log or music change.
#pragma once
#include "General/Math/Fixed.h"
#include "General/XGUI/BaseMenu.h"
#include "ZogKart/GameObjects/SoundPlayer.h"

class CircleAnimation;
class Curriculum;
class LightBubble;
class SpeedMeasurer;
class StagingLightCAChars;
class UISparkAnimation;

class IMainGameScene;

namespace StagingLight {

class StagingLightTutorialScreen : public XGUI::BaseMenu {
public:
    static constexpr const char* HINTTEXT = "hintText";
    static constexpr const char* CACHARCONTAINER = "cachars";
    static constexpr const char* LESSON3VOICE = "h_BN_Lesson3StartYourEngines_5";
    static constexpr const char* EACHGAMESTARTWITHTHISVOICE = "h_BN_EachRcStrtsWthThsGmMrQstn_5";
    static constexpr const char* PAGE = "menu_staging_light_launch.xml";
    static constexpr int kSlots = 12;
    static constexpr int kQuestions = 3;

    enum TutorialState { STATE_ANSWERING = 0, STATE_COUNTDOWN = 1, STATE_LAUNCH_WAIT = 2 };

    explicit StagingLightTutorialScreen(GameState* owner);
    ~StagingLightTutorialScreen() override;

    // The race scene that receives the start boost; without one the owner's
    // main game scene is asked.
    void SetMainGameScene(IMainGameScene* scene) { mMainGameScene = scene; }

    void EnterScene(RDataStreamShell& stream) override;
    void SuspendScene() override {}
    void ResumeScene() override {}
    void ExitScene() override;
    bool Update(Fixed dt) override;
    void Render() override;
    bool InputMsgHandler(const InputMessage& message) override;
    void EventHandler(unsigned, XGUI::UIControl*, void*) override {}

    void Init();
    void OnAnswer(int slot);
    void AdvanceToNextProblem();
    void StartWholeBubbleSpark();
    // Present as in the race's quiz; the lesson never calls them.
    void PlayBeforeSound();
    void StartSparkHintText();
    void StartSpeedMeasureSpark();
    void BackToMainGame();
    void ShowCA(int mode);
    void DisableLightBubble();
    void UpdateSparkLogic();

    int state() const { return mState; }
    int questionCount() const { return mQuestionCount; }
    int currentQuestion() const { return mCurrentQuestion; }
    int correctCount() const { return mCorrectCount; }
    LightBubble* bubble(int slot) const { return slot >= 0 && slot < kSlots ? mBubbles[slot] : nullptr; }
    const CircleAnimation* ring(int row) const { return mRings[row]; }
    const StagingLightCAChars* answeredLetters() const { return mAnsweredLetters; }

private:
    // The steps before the first column's letters come up.
    enum Intro { INTRO_PAGE_IN, INTRO_GAUGE, INTRO_BUBBLES, INTRO_QUESTION, INTRO_DONE };

    void initAnswers();
    void updateIntro();
    void updateParts(Fixed dt);
    void showColumn(int column);
    void timeOut();
    void startCountDown();
    void launch();
    LightBubble* rightBubble(int column) const;

    Curriculum* mCurriculum = nullptr;
    int mCurrentQuestion = 0;
    LightBubble* mBubbles[kSlots] = {};
    int mQuestionCount = kQuestions;
    CircleAnimation* mRings[3] = {};
    SpeedMeasurer* mGauge = nullptr;
    int mCorrectCount = 0;
    LightBubble* mWrongSparkBubble = nullptr;
    LightBubble* mRightSparkBubble = nullptr;
    StagingLightCAChars* mAnsweredLetters = nullptr;
    UISparkAnimation* mGaugeSpark = nullptr;
    UISparkAnimation* mHintTextSpark = nullptr;
    int mState = STATE_ANSWERING;
    SoundPlayer mSoundPlayer;
    Intro mIntro = INTRO_PAGE_IN;
    IMainGameScene* mMainGameScene = nullptr;
};

}  // namespace StagingLight
