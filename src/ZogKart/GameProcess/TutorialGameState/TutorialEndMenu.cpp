// The lesson's end page: its focus timing, the closing voice's hold on
// input, and its two ways on.
#include "ZogKart/GameProcess/TutorialGameState/TutorialEndMenu.h"

#include "General/Audio/AudioDevice.h"
#include "General/BaseFramework/GameStateSlots.h"
#include "General/InputSystem/InputManager.h"
#include "General/XGUI/UIButton.h"
#include "General/XGUI/UICue.h"
#include "General/XGUI/UIDialog.h"
#include "ZogKart/GameProcess/MainGameState/MainGameState.h"
#include "ZogKart/GameProcess/MainGameState/SharedPages/FrontEndReturn.h"
#include "ZogKart/GameProcess/TutorialGameState/TutorialFlows/TutorialFlows.h"
#include "ZogKart/GameProcess/TutorialGameState/TutorialGameState.h"
#include "ZogKart/GameProcess/TutorialGameState/TutorialScene.h"

namespace {

// These are in 20.12 fixed point, each one unit under the whole second. 8191 is just below 8192,
// which is 2.0 s, and 16383 is just below 4.0 s.
constexpr fx32 kFirstSwitch = 8191;    // 2.0 s
constexpr fx32 kSecondSwitch = 16383;  // 4.0 s

}  // namespace

TutorialEndMenu::TutorialEndMenu(GameState* owner) : BaseMenu(PAGE, owner) {}

void TutorialEndMenu::EnterScene(RDataStreamShell& params) {
    BaseMenu::EnterScene(params);
    // Every visit starts with focus on the race button, the clock at 0 and the page free to act
    // again.
    focusStartRaceButton();
    mElapsed = 0;
    mActed = false;
}

void TutorialEndMenu::focus(const char* name) {
    if (mDialog == nullptr) return;
    // A name that the page lacks leaves the focus where it is.
    if (XGUI::UIControl* control = mDialog->GetControl(name)) mDialog->RequestFocus(control);
}

void TutorialEndMenu::focusStartRaceButton() { focus(kStartRaceButton); }

void TutorialEndMenu::focusRestartTutorialButton() { focus(kRestartButton); }

bool TutorialEndMenu::Update(Fixed dt) {
    BaseMenu::Update(dt);
    const fx32 before = mElapsed;
    mElapsed += dt.raw();
    // A switch fires only on the frame that crosses its mark. With before at 8000 and a raw dt of
    // 400, elapsed becomes 8400, so the repeat button takes focus once. Later frames start above
    // the mark and do not switch again.
    if (mElapsed > kFirstSwitch && before <= kFirstSwitch) focusRestartTutorialButton();
    else if (mElapsed > kSecondSwitch && before <= kSecondSwitch) focusStartRaceButton();
    return true;
}

bool TutorialEndMenu::closingVoicePlays() const {
    return AudioDevice::sExists() && AudioDevice::sInstance()->IsSoundCuePlaying(TutorialFinishFlow::kClosingVoice);
}

bool TutorialEndMenu::InputMsgHandler(const InputMessage& msg) {
    // While the closing voice plays, all input is swallowed: it returns true without reaching the
    // base handler.
    if (closingVoicePlays()) return true;
    if (msg.type == IMT_KEY_DOWN && mDialog != nullptr) {
        XGUI::UIControl* focused = mDialog->GetFocusControl();
        if (msg.keys == BUTTON_UP || msg.keys == BUTTON_DOWN) {
            const auto dir = msg.keys == BUTTON_UP ? XGUI::UI_NAV_UP : XGUI::UI_NAV_DOWN;
            // The move cue plays only when the focused control has a neighbour in that direction.
            if (focused != nullptr && mDialog->GetControl(focused->GetNavigationID(dir)) != nullptr)
                XGUI::UIPlayCue("ui_move_1");
        } else if (msg.keys == BUTTON_A) {
            // The A key acts on the focused control here. The same press may also reach a button
            // as a click, and mActed keeps the page to a single act.
            onOK(focused);
        }
    }
    return BaseMenu::InputMsgHandler(msg);
}

void TutorialEndMenu::EventHandler(unsigned int event, XGUI::UIControl* control, void*) {
    // Only clicks act, and never while the closing voice plays.
    if (closingVoicePlays() || event != XGUI::kUIEventClicked) return;
    onOK(control);
}

// Acts once per visit: a key and a click (or a key bound to a button) in
// one frame would otherwise pop the page and the lesson under it.
void TutorialEndMenu::onOK(const XGUI::UIControl* control) {
    if (control == nullptr || mActed) return;
    auto* state = dynamic_cast<TutorialGameState*>(mOwner);
    if (control->IsName(kRestartButton)) {
        mActed = true;
        // The end page is popped before the lesson under it is restarted.
        mOwner->PopScene(nullptr);
        if (state != nullptr && state->GetTutorialScene() != nullptr) state->GetTutorialScene()->restart();
    } else if (control->IsName(kStartRaceButton)) {
        mActed = true;
        // The menu's return comes first. Then the main game state, if one exists, is set to quick
        // race, and the tutorial state is marked as leaving for the race.
        FrontEndReturn::Return(kKartPageReturn);
        if (MainGameState* game = GameStateSlots::FindFirst<MainGameState>()) game->SetPlayMode(QTR_QUICK_RACE);
        if (state != nullptr) state->SetLeavingForRace();
    }
}
