// The options page: the option table, the hint step and its delayed line,
// opening an option's page, the keys and GUI events, and the page music.
#include "ZogKart/GameProcess/MainMenuState/Options/OptionScreen.h"

#include <string>

#include "General/Audio/AudioDevice.h"
#include "General/InputSystem/InputManager.h"
#include "General/XGUI/UIButton.h"
#include "General/XGUI/UICue.h"
#include "General/XGUI/UIImage.h"
#include "ZogKart/GameObjects/MenuTemplates/BubbleAnimation.h"
#include "ZogKart/GameObjects/MenuTemplates/MenuPageControls.h"
#include "ZogKart/GameProcess/MainMenuState/MenuShared/MainMenuSceneID.h"

namespace XGUI {

namespace {

// The screen name passed to control lookups.
const char kScreenInOptionScreen[] = "OptionScreen";
// The tint given with each hint picture, so it shows in its own colours.
const unsigned kWhite = 0xFFFFFFFF;

const char CONTROLSIMAGE[] = "UITexture/controls";
const char SETTINGIMAGE[] = "UITextureOutOfPage/options_menu/settings";
const char CREDITIMAGE[] = "UITextureOutOfPage/options_menu/credits";
const char RECORDIMAGE[] = "UITextureOutOfPage/options_menu/records";

// The option lines, in the order of the pending-voice values 1 to 4.
const char* const VoiceControls[4] = {"h_BN_Controls_3", "h_BN_Settings_3", "h_BN_Credits_3", "h_BN_Records_3"};

// One option button: its hint picture, its spoken line (1 to 4, an index into VoiceControls plus
// one) and the scene it opens.
struct Option {
    const char* button;
    const char* picture;
    int voice;
    EMAINMENUSCENE scene;
};
// In the order the names are compared.
const Option kOptions[4] = {{"controls_bb", CONTROLSIMAGE, 1, EMMS_CONTROLS},
                            {"settings_bb", SETTINGIMAGE, 2, EMMS_SETTINGS},
                            {"records_bb", RECORDIMAGE, 4, EMMS_TOURNAMENT_RECORD},
                            {"credits_bb", CREDITIMAGE, 3, EMMS_CREDITS}};

// Returns the first table entry whose button name matches; a null control or any other control
// gives null.
const Option* optionOf(const UIControl* control) {
    if (control == nullptr) return nullptr;
    for (const Option& o : kOptions)
        if (control->IsName(o.button)) return &o;
    return nullptr;
}

// Null when there is no audio device.
AudioDevice* audioInOptionScreen() { return AudioDevice::sExists() ? AudioDevice::sInstance() : nullptr; }

// Stops the option lines and the instruction, then speaks line i (1 to 4).
void PlayMenuVoice(int i) {
    AudioDevice* device = audioInOptionScreen();
    if (device == nullptr) return;
    // Stopping every line first means only one option line sounds at a time; i = 0 only stops.
    for (const char* line : VoiceControls) device->StopSoundCue(line, Fixed());
    device->StopSoundCue(OptionScreen::kInstruction, Fixed());
    if (i >= 1 && i <= 4) device->PlaySoundCue(VoiceControls[i - 1]);
}

}  // namespace

OptionScreen::OptionScreen(GameState* owner) : BaseMenu(owner) { mPageFile = kPageFile; }

OptionScreen::~OptionScreen() { delete mBubbles; }

void OptionScreen::EnterScene(RDataStreamShell& params) {
    BaseMenu::EnterScene(params);
    if (AudioDevice* device = audioInOptionScreen()) {
        // All voice is stopped first, so the instruction is the only line heard on entry.
        device->StopAudioType(EAU_Voice);
        device->PlaySoundCue(kInstruction);
    }
    delete mBubbles;
    mBubbles = new BubbleAnimation;
    // Found before SetHintText runs at the end of entry, which needs it.
    mHint = dynamic_cast<UIImage*>(FindPageControl(mDialog, "controls", kScreenInOptionScreen));
    mBubbles->StartAnimation();
    if (AudioDevice* device = audioInOptionScreen()) {
        // The main menu music is swapped for the page's own; ExitScene swaps it back.
        device->StopSoundCue(kMainMenuMusic, Fixed());
        device->PlaySoundCue(kPageMusic);
    }
    SetHintText(mDialog != nullptr ? mDialog->GetFocusControl() : nullptr);
    // Clearing the line that SetHintText just asked for keeps entry to the instruction alone.
    mPendingVoice = 0;
}

// A page without its picture control shows no hint and asks for no line.
bool OptionScreen::SetHintText(const UIControl* control) {
    const Option* option = optionOf(control);
    if (option == nullptr || mHint == nullptr) return false;
    // A picture already shown returns false, so no line is repeated and no move cue plays.
    if (mHint->GetImageData().path() == option->picture) return false;
    // The line is spoken by the next Update instead of here.
    mPendingVoice = option->voice;
    mHint->SetImage(option->picture, nullptr, kWhite);
    return true;
}

void OptionScreen::OnOK(const UIControl* control) {
    const Option* option = optionOf(control);
    // CanPopupQuery stops the voices before the new page opens.
    if (option == nullptr || !CanPopupQuery()) return;
    if (GameState* state = mOwner) state->PushScene(option->scene, RA_NONE, nullptr, nullptr);
    UIPlayCue("ui_select");
}

void OptionScreen::OnBack() {
    PopMenuScene(mOwner);
    UIPlayCue("ui_cancel");
}

bool OptionScreen::CanPopupQuery() {
    PlayMenuVoice(0);
    return true;
}

void OptionScreen::SuspendScene() { PlayMenuVoice(0); }

// Returns null when there is no focus; otherwise the control at the focus's navigation id for that
// direction.
UIControl* OptionScreen::neighbour(int direction) const {
    UIControl* focus = mDialog != nullptr ? mDialog->GetFocusControl() : nullptr;
    if (focus == nullptr) return nullptr;
    return mDialog->GetControl(focus->GetNavigationID(static_cast<UI_NAVIGATION_DIR>(direction)));
}

bool OptionScreen::InputMsgHandler(const InputMessage& msg) {
    if (msg.type == IMT_KEY_DOWN) {
        UIControl* focus = mDialog != nullptr ? mDialog->GetFocusControl() : nullptr;
        switch (msg.keys) {
            case BUTTON_UP:
            case BUTTON_DOWN:
                // The neighbour is read before the base handler gets the message, so it is taken
                // from the current focus; the move cue plays even when there is no neighbour.
                SetHintText(neighbour(msg.keys == BUTTON_UP ? UI_NAV_UP : UI_NAV_DOWN));
                UIPlayCue("ui_move_1");
                break;
            // A confirms the focused option; on any other focus OnOK does nothing.
            case BUTTON_A: OnOK(focus); break;
            case BUTTON_B: OnBack(); break;
            case BUTTON_HINT:
                if (AudioDevice* device = audioInOptionScreen()) device->PlaySoundCue(kInstruction);
                break;
            default: break;
        }
    }
    // Every message, A and B included, still goes on to the base handler.
    return BaseMenu::InputMsgHandler(msg);
}

void OptionScreen::EventHandler(unsigned int event, UIControl* control, void*) {
    if (control == nullptr) return;
    if (event == kUIEventClicked) {
        // A click opens the clicked control's option itself.
        OnOK(control);
    } else if (event == kUIEventPressed) {
        // A press on an option shows its picture, with the move cue only when the picture changed.
        if (SetHintText(control)) UIPlayCue("ui_move_1");
        UIControl* focus = mDialog != nullptr ? mDialog->GetFocusControl() : nullptr;
        // The OK and hint buttons confirm the focused option, not the one pressed.
        if (control->IsName("btn_ok") || control->IsName("hintButton")) OnOK(focus);
        else if (control->IsName("btn_back")) OnBack();
    }
}

bool OptionScreen::Update(Fixed dt) {
    BaseMenu::Update(dt);
    if (mBubbles != nullptr) mBubbles->Update(dt);
    // The pending line is spoken once and then cleared.
    if (mPendingVoice != 0) {
        PlayMenuVoice(mPendingVoice);
        mPendingVoice = 0;
    }
    return true;
}

void OptionScreen::Render() {
    if (mDialog == nullptr) return;
    mDialog->OnRender(0);
    if (mBubbles != nullptr) mBubbles->RenderOnPage(mDialog);
}

void OptionScreen::ExitScene() {
    delete mBubbles;
    mBubbles = nullptr;
    mHint = nullptr;
    BaseMenu::ExitScene();
    // Voices are stopped after the base exit, and the main menu music comes back.
    PlayMenuVoice(0);
    if (AudioDevice* device = audioInOptionScreen()) {
        device->StopSoundCue(kPageMusic, Fixed());
        device->PlaySoundCue(kMainMenuMusic);
    }
}

}  // namespace XGUI
