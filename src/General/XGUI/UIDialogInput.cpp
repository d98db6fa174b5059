// The page's message dispatch: touches to every top-level control, keys
// after the default focus and navigation, always from the last control to
// the first and without stopping at a control that reacted.
#include "General/XGUI/UIControl.h"
#include "General/XGUI/UIDialog.h"

namespace XGUI {

namespace {

// The direction a GUI key code moves focus, or -1.
int directionOf(int32_t key) {
    switch (key) {
        case 1: return UI_NAV_UP;
        case 2: return UI_NAV_DOWN;
        case 4: return UI_NAV_LEFT;
        case 8: return UI_NAV_RIGHT;
        default: return -1;
    }
}

}  // namespace

int UIDialog::MsgProc(const UIMessage& msg) {
    switch (msg.kind) {
        case UIMSG_TOUCH_DOWN:
        case UIMSG_TOUCH_UP:
        case UIMSG_DRAG:
            if (mTouchInput != 0) dispatchMouse(msg);
            return 0;
        case UIMSG_KEY_DOWN:
            if (mKeyInput == 0) return 0;
            RequestDefaultFocus();
            if (mFocus != nullptr && directionOf(msg.key) >= 0)
                OnNavFocus(static_cast<UI_NAVIGATION_DIR>(directionOf(msg.key)));
            dispatchKey(msg);
            return 0;
        case UIMSG_KEY_UP:
            dispatchKey(msg);
            return 0;
        default:
            return 0;
    }
}

// Handlers may change the page while it dispatches, so the count is read
// again before each step.
void UIDialog::dispatchMouse(const UIMessage& msg) {
    const UIMouseMsg mouse{msg.kind, msg.x, msg.y, 0};
    for (int i = GetControlNums() - 1; i >= 0; --i)
        if (i < GetControlNums()) mControls[static_cast<size_t>(i)]->HandleMouse(mouse);
}

void UIDialog::dispatchKey(const UIMessage& msg) {
    const UIKeyMsg key{msg.kind, 0, 0, msg.key};
    for (int i = GetControlNums() - 1; i >= 0; --i)
        if (i < GetControlNums()) mControls[static_cast<size_t>(i)]->HandleKeyboard(key);
}

void UIDialog::OnUpdate(Fixed step) {
    RequestDefaultFocus();
    for (size_t i = 0; i < mControls.size(); ++i) mControls[i]->Update(step);
}

}  // namespace XGUI
