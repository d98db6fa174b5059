// The badge list, menu scene 10: the 37 badges as star buttons on five
// pages that slide sideways, the most recently earned first. The focused
// badge's title and condition are written in two labels and spoken (its
// title when earned, its condition when still to earn).
#pragma once
#include "ZogKart/GameObjects/MenuTemplates/MenuListMenu.h"
#include "ZogKart/GameProcess/MainMenuState/MenuShared/IReturnMainMenuQuery.h"

class BubbleAnimation;

namespace XGUI {

class UIControl;
class UIStatic;

class MenuBadgesMenu : public MenuListMenu, public IReturnMainMenuQuery {
public:
    static constexpr const char* kPageFile = "menu_badges_02.xml";
    static constexpr int kPageNum = 5;
    static constexpr int kBadgeNum = 37;
    // Badge buttons on pages 0 to 4.
    static constexpr int BADGE_NUM_IN_PAGE[kPageNum] = {8, 7, 7, 8, 7};
    // The pictures of a star button: earned (badge number in two digits)
    // and not yet earned.
    static constexpr const char* kEarnedNormal = "UITextureOutOfPage/badges_menu/badgesd%02d.tga";
    static constexpr const char* kEarnedFocus = "UITextureOutOfPage/badges_menu/star_unlock_sel.tga";
    static constexpr const char* kLockedNormal = "UITextureOutOfPage/badges_menu/star_lock_normal.tga";
    static constexpr const char* kLockedFocus = "UITextureOutOfPage/badges_menu/star_lock_sel.tga";

    explicit MenuBadgesMenu(GameState* owner);
    ~MenuBadgesMenu() override;

    // Loads the page, starts the bubbles, builds the list and, on the
    // player's first visit, speaks the page's introduction.
    void EnterScene(RDataStreamShell& params) override;
    void SuspendScene() override {}
    void ResumeScene() override {}
    void ExitScene() override;
    bool Update(Fixed dt) override;
    void Render() override;
    // Swallows everything while the hint speaks; the hint key speaks it.
    bool InputMsgHandler(const InputMessage& msg) override;

    void Init() override;
    void EventHandler(unsigned int event, UIControl* control, void* data) override;
    // Focuses the first star of the new page and speaks its badge.
    void ProcessAfterTurn() override;
    bool CanPopupQuery() override;

    // Shows and speaks the focused badge; sound adds the interface cue.
    void UpdateText(bool sound);
    void OnBack();
    void OnOK(const UIControl*) {}
    void StopAllPossibleVoices();

    // The badge a star button shows, or -1 for any other control.
    int BadgeOfControl(const UIControl* control) const;
    const int* GetSortedBadges() const { return mSortedBadges; }
    int GetHintVoiceSequence() const { return mHintVoice; }
    BubbleAnimation* GetBubbles() const { return mBubbles; }

private:
    void fillStars();
    bool hintPlaying() const;
    void stopBadgeVoice();
    // A one-cue voice sequence; its id.
    static int speak(const char* cue);

    BubbleAnimation* mBubbles = nullptr;
    UIStatic* mBadgeName = nullptr;
    UIControl* mBadgeNameBg = nullptr;
    UIStatic* mConditionName = nullptr;
    int mSortedBadges[kBadgeNum] = {};
    int mHintVoice = 0;
    int mBadgeVoice = 0;
};

}  // namespace XGUI
