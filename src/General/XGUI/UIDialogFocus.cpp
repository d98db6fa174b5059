// The page's focus: requests, the default control, navigation with the
// direction keys, and the pressed control.
#include "General/XGUI/GUIEventCallbackHandler.h"
#include "General/XGUI/UIButton.h"
#include "General/XGUI/UIContainer.h"
#include "General/XGUI/UIDialog.h"
#include "General/XGUI/UIInput.h"

namespace XGUI {

bool UIDialog::RequestFocus(UIControl* control) {
    // Null, the current focus, or a control that cannot take focus leaves the focus unchanged and
    // returns false.
    if (control == nullptr || control == mFocus || !control->CanHaveFocus()) return false;
    // The old focus gets OnFocusOut before the new one gets OnFocusIn.
    if (mFocus != nullptr) mFocus->OnFocusOut();
    mFocus = control;
    control->OnFocusIn();
    return true;
}

void UIDialog::ClearFocus() {
    if (mFocus != nullptr) mFocus->OnFocusOut();
    mFocus = nullptr;
    // Capture is released even when nothing had focus.
    UIReleaseCapture();
}

bool UIDialog::SetDefaultControlID(GUIControlID id) {
    if (GetControl(id) != nullptr) {
        mDefault = id;
        return true;
    }
    // An id that resolves to no control resets the default to GUIControlID{}.
    mDefault = GUIControlID{};
    return false;
}

bool UIDialog::SetDefaultControl(const char* name) {
    // A name not on the page is reported by GetControl(name) and resets the default.
    UIControl* control = GetControl(name);
    mDefault = control != nullptr ? control->GetID() : GUIControlID{};
    return control != nullptr;
}

// Only top-level buttons are checked, in page order. The first with the flag 1 becomes default and
// focus without a CanHaveFocus check or handler event.
UIControl* UIDialog::GetDefaultFocusControl() {
    for (const auto& control : mControls) {
        if (control->GetType() != UI_TYPE_BUTTON) continue;
        auto* button = static_cast<UIButton*>(control.get());
        if (button->getbDefaultFocusButton() != 1) continue;
        mDefault = button->GetID();
        mFocus = button;
        button->OnFocusIn();
        return button;
    }
    return nullptr;
}

bool UIDialog::RequestDefaultFocus() {
    // Once anything has focus this returns false at once, which is why MsgProc and OnUpdate can
    // call it on every message and frame.
    if (mFocus != nullptr || mDefault.subId == -1) return false;
    UIControl* control = GetControl(mDefault);
    if (control == nullptr || !control->CanHaveFocus()) return false;
    mFocus = control;
    control->OnFocusIn();
    mDefault = control->GetID();
    // The handler is called directly rather than through SendEvent, so no send flag gates this
    // event.
    if (mHandler != nullptr) mHandler->EventHandler(kUIEventDefaultFocus, control, mHandlerData);
    return true;
}

// Grid children are counted because navigation ids can point into Grids. Three top-level controls,
// one a Grid of four, give 7.
int UIDialog::controlCountWithChildren() const {
    int count = GetControlNums();
    for (const auto& control : mControls)
        if (control->GetType() == UI_TYPE_CONTAINER) count += static_cast<UIContainer*>(control.get())->GetControlNum();
    return count;
}

UIControl* UIDialog::navigationTarget(UI_NAVIGATION_DIR dir) const {
    // Requires a focus; OnNavFocus checks it first. From focus A, right to B (cannot take focus),
    // then C, the walk returns C.
    UIControl* next = GetControl(mFocus->GetNavigationID(dir));
    // A ring of controls that cannot take focus must not hold the walk: it
    // gives up after as many steps as the page has controls.
    for (int steps = controlCountWithChildren(); next != nullptr && next != mFocus; --steps) {
        if (next->CanHaveFocus()) return next;
        if (steps <= 0) return nullptr;
        next = GetControl(next->GetNavigationID(dir));
    }
    return nullptr;
}

bool UIDialog::OnNavFocus(UI_NAVIGATION_DIR dir) {
    if (mFocus == nullptr) return false;
    UIControl* next = navigationTarget(dir);
    // When there is no target, the focus stays where it was.
    if (next == nullptr) return false;
    mFocus->OnFocusOut();
    mFocus = next;
    next->OnFocusIn();
    return true;
}

void UIDialog::FocusDefaultControl() {
    UIControl* control = GetControl(mDefault);
    if (control == nullptr) {
        if (mFocus != nullptr) mFocus->OnFocusOut();
        mFocus = nullptr;
        return;
    }
    if (control == mFocus || !control->CanHaveFocus()) return;
    // Unlike RequestFocus, the new control gets OnFocusIn before the old focus gets OnFocusOut.
    control->OnFocusIn();
    if (mFocus != nullptr) mFocus->OnFocusOut();
    mFocus = control;
}

void UIDialog::Refresh() {
    if (mFocus != nullptr) mFocus->OnFocusOut();
    if (mPressed != nullptr) mPressed->OnFocusOut();
    mFocus = nullptr;
    mPressed = nullptr;
    // The default is focused again only with key input at 1. A page with key input off ends with
    // nothing focused.
    if (mKeyInput != 1) return;
    UIControl* control = GetControl(mDefault);
    if (control == nullptr || !control->CanHaveFocus()) return;
    control->OnFocusIn();
    mFocus = control;
}

void UIDialog::BackFocus() {
    // Re-sends OnFocusIn to the current focus without changing it.
    if (mFocus != nullptr) mFocus->OnFocusIn();
}

// True when nothing has focus.
bool UIDialog::IsFocusInFinished() { return mFocus == nullptr || mFocus->IsFocusInFinished(); }

}  // namespace XGUI
