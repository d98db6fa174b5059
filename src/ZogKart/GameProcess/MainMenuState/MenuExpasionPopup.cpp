// The track expansion notice: its voice, its self-closing time and its keys.
#include "ZogKart/GameProcess/MainMenuState/MenuExpasionPopup.h"

#include "General/Audio/AudioDevice.h"
#include "General/InputSystem/InputManager.h"
#include "General/XGUI/UICue.h"

namespace XGUI {

MenuExpasionPopup::MenuExpasionPopup(GameState* owner) : BaseMenu("main_menu_font_expansion_pack.xml", owner) {}

// Each showing counts its own time.
void MenuExpasionPopup::EnterScene(RDataStreamShell& params) {
    AudioDevice* audio = AudioDevice::sInstance();
    // Any ExpansionPack cue that is still playing is cut off first, so it does not overlap the
    // notice's own line.
    audio->StopSoundCue("h_BN_ExpansionPack_3", Fixed());
    BaseMenu::EnterScene(params);
    mElapsed = Fixed();
    mVoice = 0;
    // Only a notice opened by its button speaks; a self-closing notice keeps mVoice at 0.
    if (!mSelfClosing) mVoice = audio->playAsSequence("h_BN_TheExpnsnPckHsBnInstlld_3");
}

bool MenuExpasionPopup::Update(Fixed dt) {
    if (mSelfClosing) {
        mElapsed = mElapsed + dt;
        // The test is strictly greater, so the pop comes on the first frame whose total passes 4
        // seconds, about the 121st frame at dt = 1/30.
        if (mElapsed > Fixed(kShowTime)) mOwner->PopScene(nullptr);
    }
    return BaseMenu::Update(dt);
}

void MenuExpasionPopup::Render() { BaseMenu::Render(); }

bool MenuExpasionPopup::InputMsgHandler(const InputMessage& msg) {
    // While the notice closes itself or its line is still speaking, input is swallowed without
    // reaching BaseMenu.
    if (mSelfClosing || AudioDevice::sInstance()->isSequencePlaying(mVoice)) return true;
    if (msg.type == IMT_KEY_DOWN && msg.keys == BUTTON_A) {
        UIPlayCue("ui_select");
        OnBack();
    } else if ((msg.type == IMT_KEY_DOWN && msg.keys == BUTTON_B) || msg.type == IMT_TOUCH_DOWN) {
        UIPlayCue("ui_cancel");
        OnBack();
    }
    return BaseMenu::InputMsgHandler(msg);
}

void MenuExpasionPopup::OnBack() { mOwner->PopScene(nullptr); }

}  // namespace XGUI
