// The options page, menu scene 7: four option buttons (controls, settings,
// records, credits) with a hint picture and a spoken line for the focused
// one; confirming an option opens its page, Back leaves. While it is up the
// page plays its own music in place of the main menu's, under rising bubbles.
#pragma once
#include "General/XGUI/BaseMenu.h"
#include "ZogKart/GameProcess/MainMenuState/MenuShared/IReturnMainMenuQuery.h"

class BubbleAnimation;

namespace XGUI {

class UIImage;

class OptionScreen : public BaseMenu, public IReturnMainMenuQuery {
public:
    static constexpr const char* kPageFile = "mainmenu_options.xml";
    static constexpr const char* kInstruction = "h_BN_ChangeYrSttngsChckOtCntrl_5";
    static constexpr const char* kPageMusic = "QLM_RaceOptionsMenu";
    static constexpr const char* kMainMenuMusic = "QLM_MainMenu";

    explicit OptionScreen(GameState* owner);
    ~OptionScreen() override;

    // Loads the page, speaks the instruction alone, swaps the music, starts
    // the bubbles and shows the focused option's picture.
    void EnterScene(RDataStreamShell& params) override;
    // A covering page silences the option line.
    void SuspendScene() override;
    void ResumeScene() override {}
    void ExitScene() override;
    // Speaks the option line a hint step asked for.
    bool Update(Fixed dt) override;
    void Render() override;
    bool InputMsgHandler(const InputMessage& msg) override;
    void EventHandler(unsigned int event, UIControl* control, void* data) override;
    bool CanPopupQuery() override;

    // Shows the option's picture when control is an option whose picture is
    // not shown yet, and asks for its line at the next update; true then.
    bool SetHintText(const UIControl* control);
    // Opens the option of that control; nothing for any other control.
    void OnOK(const UIControl* control);
    void OnBack();

    int GetPendingVoice() const { return mPendingVoice; }
    UIImage* GetHintImage() const { return mHint; }
    BubbleAnimation* GetBubbles() const { return mBubbles; }

private:
    // The neighbour of the focused control in that direction, or null.
    UIControl* neighbour(int direction) const;

    BubbleAnimation* mBubbles = nullptr;
    UIImage* mHint = nullptr;
    int mPendingVoice = 0;
};

}  // namespace XGUI
