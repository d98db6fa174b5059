// TutorialJellyFishScene: the main game state's jellyfish tutorial overlay,
// shown over the frozen race when the player has caught a jellyfish. It
// repeats the question, then tells the child which key keeps a right
// answer (B) or lets a wrong one go (a shoulder button), and closes one
// second after that prompt or at once on an answer key. It acts once per
// showing: the first answer key closes it and later keys of that frame do
// nothing; the pause key opens the pause menu over it. Every close records
// the tutorial as played.
#pragma once
#include <string>

#include "General/BaseFramework/IScene.h"
#include "General/Math/FxTypes.h"
#include "ZogKart/Race/TutorialOverlays.h"

class GameState;

class TutorialJellyFishScene : public IScene, public JellyFishTutorialOverlay {
public:
    enum Step { STEP_QUESTION = 1, STEP_PROMPT = 2, STEP_CLOSING = 3 };
    static constexpr const char* kPromptKeep = "h_BN_IfThsIsCrrctAnswrPrssBBtt_3";
    static constexpr const char* kPromptLetGo = "h_BN_GotWrngAnswrPrssShldrBttn_3";
    // The display's pictures of the B button and of the shoulder buttons.
    static constexpr int kButtonB = 1, kButtonShoulders = 4;
    // The question starts after 0.5 s; the overlay closes 1.0 s after the prompt.
    static constexpr fx32 kQuestionDelay = 2048;
    static constexpr fx32 kClosingTime = 4096;

    explicit TutorialJellyFishScene(GameState* owner) : mOwner(owner) {}

    // Only the keep-a-right-answer or the let-a-wrong-one-go tutorial.
    void setTutorialType(TutorialRecord::TutorialID type) override;
    void setTutorialQuestion(const std::string& cue) override { mQuestionCue = cue; }
    // The question, after every earlier voice line was stopped.
    void startTutorial();

    // Pauses the display's power-up hint, hides its button, starts.
    void EnterScene(RDataStreamShell& params) override;
    // Back from the pause menu: keys act again.
    void ResumeScene() override { mPausing = false; }
    // Hides the button, records the tutorial, resumes the power-up hint.
    void ExitScene() override;
    // The script, then the display moves on.
    bool Update(Fixed step) override;
    // B keeps the answer, a shoulder button lets the fish go, pause opens the
    // pause menu; every message is swallowed.
    bool InputMsgHandler(const InputMessage& msg) override;

    int getStep() const { return mStep; }
    TutorialRecord::TutorialID getTutorialType() const { return mTutorialType; }
    const std::string& getTutorialQuestion() const { return mQuestionCue; }

private:
    // A voice line of one cue through the voice-over player; its id.
    static int playLine(const std::string& cue, fx32 startDelay);
    static bool lineEnded(int id);
    // Pops the overlay, once per showing.
    bool close();

    int mStep = STEP_QUESTION;
    int mSequenceId = 0;
    std::string mQuestionCue;
    TutorialRecord::TutorialID mTutorialType = TutorialRecord::tiJellyFishCA;
    GameState* mOwner;
    fx32 mTimer = 0;
    bool mClosed = false;
    bool mPausing = false;
};
