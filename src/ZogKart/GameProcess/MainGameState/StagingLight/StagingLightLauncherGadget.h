// The launch quiz page: before a race start the player answers spelling
// questions on a tower of light bubbles, one column per question; right
// answers turn the start-boost gauge, rev the engine and pay coins; after a
// countdown the quiz waits for A (or a touch) and hands the number of right
// answers to the race start. Letters come from the answer grid; the page is
// "menu_staging_light_launch.xml" (or "_4.xml" with four questions).
#pragma once
#include <string>
#include <vector>

#include "General/Math/Fixed.h"
#include "General/XGUI/BaseMenu.h"

class AnimatedModel2D;
class CircleAnimation;
class Curriculum;
class LightBubble;
class SpeedMeasurer;
class StagingLightAnswerGrid;
class StagingLightCAChars;
class UISparkAnimation;

class IMainGameScene;

namespace StagingLight {

class StagingLightLauncherGadget : public XGUI::BaseMenu {
public:
    static constexpr const char* LIGHT_CONTROL_NAME[3] = {"staging_light_launch_light", "staging_light_launch_light_02",
                                                          "staging_light_launch_light_03"};
    static constexpr const char* EngineIdleSound[7] = {"kart02_engine_idle", "kart03_engine_idle", "kart05_engine_idle",
                                                       "kart08_engine_idle", "kart07_engine_idle", "engine_idle",
                                                       "kart04_engine_idle"};
    static constexpr const char* CASFX[4] = {"kart_rev_01", "kart_rev_02", "kart_rev_03", "kart_rev_04"};
    static constexpr const char* WASFX = "sputter";
    static constexpr const char* CACHARCONTAINER = "cachars";
    static constexpr const char* PAGE3 = "menu_staging_light_launch.xml";
    static constexpr const char* PAGE4 = "menu_staging_light_launch_4.xml";
    static constexpr int kSlots = 12;
    // 5.0 s: the answer time and the A-button prompt's repeat interval.
    static constexpr int SOUND_PLAY_TIME_OFFSET = 20480;

    enum QuizState {
        STATE_LAUNCHED = 0,
        STATE_FALLING_LIGHTS = 1,
        STATE_INTRODUCTION = 2,
        STATE_SPOKEN_QUESTION = 3,
        STATE_ANSWERING = 4,
        STATE_COUNTDOWN = 5,
        STATE_LAUNCH_WAIT = 6,
    };

    explicit StagingLightLauncherGadget(GameState* owner);
    ~StagingLightLauncherGadget() override;

    // The race scene that pushed the quiz; its driver keeps animating and it
    // receives the start boost.
    void SetMainGameScene(IMainGameScene* scene) { mMainGameScene = scene; }

    void EnterScene(RDataStreamShell& stream) override;
    void ExitScene() override;
    bool Update(Fixed dt) override;
    void Render() override;
    bool InputMsgHandler(const InputMessage& message) override;
    void EventHandler(unsigned, XGUI::UIControl*, void*) override {}

    void Init();
    void initAnswers();
    void PlayBeforeSound();
    void StartWholeBubbleSpark();
    void ShowCA(int mode);
    void UpdateSparkLogic();
    void AdvanceToNextProblem();
    void displayButtonA();
    void pressedButtonA();
    void OnAnswer(int slot);
    void StartSparkHintText();
    void OnButtonMenu();
    void checkLevelUp();
    void startCountDown();
    void StartSpeedMeasureSpark();
    void BackToMainGame();
    void DisableLightBubble();

    int state() const { return mState; }
    int questionCount() const { return mQuestionCount; }
    int currentQuestion() const { return mCurrentQuestion; }
    int correctCount() const { return mCorrectCount; }
    bool inputLocked() const { return mInputLocked; }
    bool firstVisit() const { return mFirstVisit; }
    LightBubble* bubble(int slot) const { return slot >= 0 && slot < kSlots ? mBubbles[slot] : nullptr; }
    const CircleAnimation* ring(int row) const { return mRings[row]; }
    const SpeedMeasurer* gauge() const { return mGauge; }
    const StagingLightCAChars* answeredLetters() const { return mAnsweredLetters; }
    const std::vector<std::string>& rowAnswers() const { return mRowAnswers; }
    const std::string& caWord() const { return mCAWord; }

private:
    void updateFallingLights();
    void updateIntroduction(Fixed dt);
    void updateSpokenQuestion(Fixed dt);
    void updateAnswering(Fixed dt);
    void updateCountdown();
    void updateLaunchWait(Fixed dt);
    void showColumn(int column);
    void launch();
    void answerTime();
    bool handleKeys(const InputMessage& message);
    char rightLetter(int column) const;
    void setDriverState(int state);
    void loadButtonPrompt();

    Curriculum* mCurriculum = nullptr;
    int mCurrentQuestion = 0;
    LightBubble* mBubbles[kSlots] = {};
    int mQuestionCount = 3;
    SpeedMeasurer* mGauge = nullptr;
    int mCorrectCount = 0;
    LightBubble* mWrongSparkBubble = nullptr;
    LightBubble* mRightSparkBubble = nullptr;
    StagingLightCAChars* mAnsweredLetters = nullptr;
    int mState = STATE_LAUNCHED;
    bool mAnswersShown = false;
    bool mQuestionVoiceStarted = false;
    int mCountdownStep = 0;
    std::string mCAWord;
    CircleAnimation* mRings[3] = {};
    UISparkAnimation* mGaugeSpark = nullptr;
    XGUI::UIControl* mCountdownDigits[4] = {};
    AnimatedModel2D* mButtonPrompt = nullptr;
    Fixed mPromptTimer;
    Fixed mPromptInterval = Fixed::fromRaw(SOUND_PLAY_TIME_OFFSET);
    std::string mEngineIdleCue;
    int mRevIndex = 0;
    IMainGameScene* mMainGameScene = nullptr;
    Fixed mDriverStateTimer;
    bool mFirstVisit = false;
    int mIntroSequence = 0;
    int mFallingLight = 0;
    bool mInputLocked = false;
    std::vector<std::string> mRowAnswers;
    StagingLightAnswerGrid* mGrid = nullptr;
};

}  // namespace StagingLight
