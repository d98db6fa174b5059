// The main menu page, menu scene 0: the bottom scene of the front end. Its
// buttons lead to the play modes, options, music packs, badges, the spelling
// garage and the expansion notice; a hint picture and a spoken hint name the
// focused button, bubbles rise over the page and the menu music starts here.
// It announces a newly installed track expansion once, and its home key asks
// "Are you sure you want to quit?" before the game leaves.
#pragma once
#include <string>

#include "General/XGUI/BaseMenu.h"
#include "General/XGUI/UITypes.h"
#include "ZogKart/GameProcess/Popup/PopupMsg.h"

class BubbleAnimation;

namespace XGUI {

class UIControl;
class UIImage;

class MainMenuScene : public BaseMenu {
public:
    explicit MainMenuScene(GameState* owner);
    ~MainMenuScene() override;

    void EnterScene(RDataStreamShell& params) override;
    void SuspendScene() override {}
    // A page above was closed: the focused main button's hint is spoken again.
    void ResumeScene() override;
    void ExitScene() override;
    bool Update(Fixed dt) override;
    void Render() override;
    bool InputMsgHandler(const InputMessage& msg) override;
    void EventHandler(unsigned int event, UIControl* control, void* data) override;

    void OnOK(const UIControl* control);
    // Shows the control's hint picture and speaks its hint when the control is
    // one of the page's six buttons and its hint is not shown already.
    bool SetHintText(const UIControl* control);
    void OnButtonMove(UI_NAVIGATION_DIR dir);
    void OnConfirmQuitShow(PopupMsgEventArgs& args);
    void OnConfirmQuitClose(PopupMsg::CloseEventArgs& args);
    // Stops the seven hint voices and plays voice i - 1 when i is not 0.
    void StopVoiceAndPlay(int i);

    bool IsFlash() const { return mFlash; }
    bool IsReady() const { return mReady; }
    // The hint picture shown now (empty before entry).
    const std::string& GetHintPicture() const { return mHintPicture; }
    int GetQuitVoiceSequence() const { return mQuitVoice; }

private:
    void enterGarage();
    void setUpExpansion();
    void stopHintVoices();

    UIImage* mHintText = nullptr;
    BubbleAnimation* mBubbles = nullptr;
    int mQuitVoice = 0;
    bool mFlash = false;
    bool mReady = false;
    std::string mHintPicture;
};

}  // namespace XGUI
