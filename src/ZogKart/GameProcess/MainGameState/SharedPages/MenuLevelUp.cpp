// The level-up notice: title picture, timed and A-button closing, and who is
// told when it closes.
#include "ZogKart/GameProcess/MainGameState/SharedPages/MenuLevelUp.h"

#include "General/BaseFramework/GameStateSlots.h"
#include "General/Debug/Trace.h"
#include "General/InputSystem/InputManager.h"
#include "General/XGUI/UICue.h"
#include "General/XGUI/UIImage.h"
#include "ZogKart/GameProcess/MainGameState/SharedPages/GarageGameState.h"
#include "ZogKart/GameProcess/MainGameState/SharedPages/IMainGameScene.h"
#include "ZogKart/GameProcess/MainGameState/SharedPages/RovadararSceneID.h"

namespace XGUI {

const char* const MenuLevelUp::GADGET_NAME[kTitleCount] = {
    "UITextureOutOfPage/level_up/level_up_staging", "UITextureOutOfPage/level_up/level_up_letter",
    "UITextureOutOfPage/level_up/level_up_build", "UITextureOutOfPage/level_up/level_up_verozuviradi",
    "UITextureOutOfPage/level_up/level_up_spelling"};

MenuLevelUp::MenuLevelUp(GameState* owner) : BaseMenu(kPageFile, owner) {}

void MenuLevelUp::showTitle() {
    mTitlePicture = dynamic_cast<UIImage*>(mDialog != nullptr ? mDialog->GetControl("level_up_build") : nullptr);
    if (mTitlePicture == nullptr) {
        TRACE("MenuLevelUp: the page has no picture \"level_up_build\"");
        return;
    }
    if (mGadgetTitle < 0 || mGadgetTitle >= kTitleCount) {
        TRACE("MenuLevelUp: title %d is not 0..%d; the page's picture stays", mGadgetTitle, kTitleCount - 1);
        return;
    }
    mTitlePicture->SetImage(GADGET_NAME[mGadgetTitle], nullptr, 0xFFFFFFFF);
}

void MenuLevelUp::EnterScene(RDataStreamShell& params) {
    BaseMenu::EnterScene(params);
    showTitle();
    mShownTime = Fixed();
    mClosed = false;
    XGUI::UIPlayCue("ui_levelup");
}

bool MenuLevelUp::Update(Fixed dt) {
    mShownTime = mShownTime + dt;
    if (mShownTime.raw() >= CLOSE_TIME) OnOK();
    BaseMenu::Update(dt);
    return true;
}

bool MenuLevelUp::InputMsgHandler(const InputMessage& msg) {
    if (msg.type == IMT_KEY_DOWN && msg.keys == BUTTON_A && !mClosed) {
        XGUI::UIPlayCue("ui_select");
        OnOK();
    }
    return BaseMenu::InputMsgHandler(msg);
}

void MenuLevelUp::Render() {
    if (mDialog != nullptr) mDialog->Render(0, 1, 0);
}

// The game manager's garage state, whoever owns the notice: its top scene
// goes (the round page, when the notice was the garage's own) and the bonus
// round takes its place. A garage state that is not running has no scenes
// and refuses both.
void MenuLevelUp::moveGarageOn() {
    GarageGameState* garage = GameStateSlots::FindFirst<GarageGameState>();
    if (garage == nullptr) {
        TRACE("MenuLevelUp: no garage game state to move on");
        return;
    }
    garage->PopScene(nullptr);
    garage->PushScene(ERS_BONUS_ROUND, RA_NONE, nullptr, nullptr);
}

void MenuLevelUp::OnOK() {
    if (mClosed) return;
    mClosed = true;
    if (mOwner != nullptr) mOwner->PopScene(nullptr);
    XGUI::UIPlayCue("ui_cancel");
    if (mGadgetTitle == kGarageTitle) moveGarageOn();
    if (mMainScene != nullptr) {
        IMainGameScene* scene = mMainScene;
        mMainScene = nullptr;
        scene->OnLevelUpPopOK();
    }
}

}  // namespace XGUI
