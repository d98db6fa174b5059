// The tournament cup page, menu scene 9: the five cups (four while the
// expansion's cup is locked) with their borders, names and unlock
// conditions, each cup's name spoken when it is selected. An open cup
// starts its tournament through the track preview once "let's race" has
// been said; a locked cup says how it is unlocked and shakes the cup to win
// first. A newly unlocked cup plays its unlock show: the unlock animation,
// then three stars, with input off until the last star ends.
#pragma once
#include <cstdint>
#include <memory>

#include "General/Audio/PlaySequence.h"
#include "General/Base/Event.h"
#include "General/RenderSystem/AnimatedSprite/AnimationController.h"
#include "General/XGUI/BaseMenu.h"
#include "General/XGUI/UIControl.h"
#include "ZogKart/GameProcess/MainMenuState/MenuShared/IReturnMainMenuQuery.h"

class AnimatedModel2D;
class BubbleAnimation;

// Stops the five cup voices; for a cup index 0 to 4 it then stops the page
// prompt and speaks that cup's name.
void PlayCupVoice(int index);

namespace XGUI {

class UIImage;
class UIImageButton;
class TournamentCupScreen;

// Starts the first star when the unlock animation has played to its end.
class UnlockAnimationEventHandler : public AnimationPlaybackEventHandler {
public:
    explicit UnlockAnimationEventHandler(AnimatedModel2D* star) : mStar(star) {}
    void HandleAnimationCallback(eAnimationPlaybackEvent event, const AnimationTrack& track) override;

private:
    AnimatedModel2D* mStar;
};

// The first star's key-frame marks start the others: mark 3 the second
// star, mark 2 the third.
class FirstStarAnimationEventHandler : public AnimationPlaybackEventHandler {
public:
    FirstStarAnimationEventHandler(AnimatedModel2D* second, AnimatedModel2D* third) : mSecond(second), mThird(third) {}
    void HandleAnimationCallback(eAnimationPlaybackEvent event, const AnimationTrack& track) override;

private:
    AnimatedModel2D* mSecond;
    AnimatedModel2D* mThird;
};

// Gives the page its input back when the last star has played to its end.
class LastStarAnimationEventHandler : public AnimationPlaybackEventHandler {
public:
    explicit LastStarAnimationEventHandler(TournamentCupScreen* page) : mPage(page) {}
    void HandleAnimationCallback(eAnimationPlaybackEvent event, const AnimationTrack& track) override;

private:
    TournamentCupScreen* mPage;
};

class TournamentCupScreen : public BaseMenu, public IReturnMainMenuQuery {
public:
    static constexpr int kCupNum = 5;
    static constexpr const char* kFivePages = "menu_tournament.xml";
    static constexpr const char* kFourPages = "menu_tournament_01.xml";
    // The star's enlargement about its own place, 1.1 in 20.12.
    static constexpr int32_t kStarScale = 4506;

    explicit TournamentCupScreen(GameState* owner);
    ~TournamentCupScreen() override;

    void EnterScene(RDataStreamShell& params) override;
    void SuspendScene() override {}
    // Back from the preview: the prompt is spoken again.
    void ResumeScene() override;
    void ExitScene() override;
    bool Update(Fixed dt) override;
    void Render() override;
    bool InputMsgHandler(const InputMessage& msg) override;
    void EventHandler(unsigned int event, UIControl* control, void* data) override;
    // True when the page's last voice sequence is not playing.
    bool CanPopupQuery() override;

    void DetermineMenuPage();
    void Init();
    // Selects the cup whose button is the control; true when the shown cup
    // pictures changed.
    bool SetText(const UIControl* control);
    void OnOK(const UIControl* control);
    void OnBack();
    void OnButtonMove(UI_NAVIGATION_DIR dir);
    void OnSequenceEvent(PlaySequenceEventArgs& args);
    void AllowInput();
    // The profile state of the cup of the control (its index through the
    // pointer); 1 when the control is no cup button.
    int getTournamentCupInfoByControl(const UIControl* control, int* cup) const;
    void playTournamentCupSelectSound(const UIControl* control);
    void HighLightSelectedCup(int cup);
    void DeleteUnLockAnimations();

    int GetCupCount() const { return mCupCount; }
    int GetSelectedCup() const { return mSelectedCup; }
    int GetCupState(int cup) const { return cup >= 0 && cup < kCupNum ? mCupStates[cup] : -1; }
    bool IsStartPending() const { return mStartPending; }
    int GetVoiceSequence() const { return mVoiceSequence; }
    AnimatedModel2D* GetUnlockAnimation() const { return mUnlockAnimation.get(); }
    AnimatedModel2D* GetStar(int i) const { return i >= 0 && i < 3 ? mStars[i].get() : nullptr; }

private:
    bool voicePlaying() const;
    void setButtonPictures(int cup, const char* picture);
    void buildUnlockShow(int cup);

    BubbleAnimation* mBubbles = nullptr;
    UIImage* mCupCondition = nullptr;
    UIImage* mCupName = nullptr;
    UIImageButton* mButtons[kCupNum] = {};
    UIControl* mBorders[kCupNum] = {};
    int mCupStates[kCupNum] = {};
    int mCupCount = kCupNum;
    std::unique_ptr<AnimatedModel2D> mStars[3];
    std::unique_ptr<AnimatedModel2D> mUnlockAnimation;
    std::unique_ptr<UnlockAnimationEventHandler> mUnlockHandler;
    std::unique_ptr<FirstStarAnimationEventHandler> mFirstStarHandler;
    std::unique_ptr<LastStarAnimationEventHandler> mLastStarHandler;
    int mVoiceSequence = 0;
    bool mStartPending = false;
    int mPendingCupVoice = 0;
    int mLastVoicedCup = 0;
    int mSelectedCup = 0;
    std::unique_ptr<EventDelegate<TournamentCupScreen, PlaySequenceEventArgs>> mSequenceDelegate;
};

}  // namespace XGUI
