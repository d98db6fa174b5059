// The text button: its page attributes, its touch and key rules and the
// events it sends.
#include "General/XGUI/UIButton.h"

#include "General/XGUI/UIDialog.h"
#include "General/XGUI/UIInput.h"
#include "General/XGUI/UIPageFile.h"

namespace XGUI {

// The type tag lets GetControl(index, type) on a Grid find this control as a button.
UIButton::UIButton(UIDialog* page) : UIStatic(page) { mType = UI_TYPE_BUTTON; }

// Order matters: LoadButton copies the normal text colour into focus and pressed, so it must
// follow LoadLabel. The base and label results are ignored, so this always returns true.
bool UIButton::Load(const TiXmlElement* element) {
    UIControl::Load(element);
    LoadLabel(element);
    LoadButton(element);
    return true;
}

void UIButton::LoadButton(const TiXmlElement* element) {
    mTextColor.focus = mTextColor.pressed = mTextColor.normal;
    const char* focus = UIReadText(element, "FocusColor");
    if (UIHasText(focus)) mTextColor.focus = convertColorFromString(focus);
    const char* pressed = UIReadText(element, "PressedColor");
    if (UIHasText(pressed)) mTextColor.pressed = convertColorFromString(pressed);
    const char* canFocus = UIReadText(element, "CanHasFocus");
    // Only the exact text "False" turns focus off; "false" or "0" leave the button focusable.
    if (canFocus != nullptr && std::string(canFocus) == "False") mFocusable = 0;
    mDefaultFocus = UIReadTrue(element, "DefaultFocusButton") ? 1 : 0;
    const char* focusAnimation = UIReadText(element, "FocusAnimation");
    if (focusAnimation != nullptr) mFocusAnimation = focusAnimation;
    const char* pageIn = UIReadText(element, "FocusButtonInAnimation");
    if (pageIn != nullptr) mPageInAnimation = pageIn;
    // A default-focus button asks for focus even when CanHasFocus turned focus off.
    if (mDefaultFocus != 0) {
        mState = UI_STATE_FOCUS;
        if (mPage != nullptr) mPage->RequestFocus(this);
    }
}

void UIButton::Update(Fixed dt) {
    // Cleared before anything else each frame, so IsClicked reports a press only until the next
    // Update.
    mClicked = 0;
    UIControl::Update(dt);
    mTextColor.Blend(mState, dt, dt);
}

bool UIButton::CanHaveFocus() {
    return mState != UI_STATE_DISABLED && mState != UI_STATE_HIDDEN && mFocusable != 0;
}

void UIButton::OnFocusIn() {
    UIControl::OnFocusIn();
    if (mPage != nullptr && !mFocusAnimation.empty() && mPage->IsAnimationExist(mFocusAnimation.c_str()))
        mPage->ActiveAnimation(mFocusAnimation.c_str(), false);
}

void UIButton::OnFocusOut() {
    // Unlike the base, a disabled or hidden button keeps its state on losing focus.
    if (mState != UI_STATE_DISABLED && mState != UI_STATE_HIDDEN) mState = UI_STATE_NORMAL;
}

bool UIButton::IsFocusInFinished() {
    // With no page the focus-in counts as finished; otherwise the page judges by the name, which
    // may be empty.
    return mPage == nullptr || mPage->IsAnimationEnd(mFocusAnimation.c_str());
}

void UIButton::press() {
    // Each press moves one step. The first touch on a normal button only focuses it, and a
    // touch-up then finds it unpressed and does nothing. A second touch makes it pressed, and only
    // then does a touch-up release it. Event 2049 goes out on every call, whatever the step.
    if (mState == UI_STATE_NORMAL) {
        mState = UI_STATE_FOCUS;
        if (mFocusable != 0 && mPage != nullptr) mPage->RequestFocus(this);
    } else if (mState == UI_STATE_FOCUS) {
        mState = UI_STATE_PRESSED;
        if (mFocusable != 0 && mPage != nullptr) mPage->SetPressedControl(this);
    }
    if (mPage != nullptr) mPage->SendEvent(kUIEventPressed, 1, this);
    mClicked = 1;
}

void UIButton::release(bool inside) {
    UIReleaseCapture();
    // Focus gained by touch is dropped while the page has no key input, yet the state still ends
    // as focus.
    if (mPage != nullptr && mPage->GetKeyInput() == 0) mPage->ClearFocus();
    if (inside && mPage != nullptr) mPage->SendEvent(kUIEventClicked, 1, this);
    if (mPage != nullptr) mPage->SetPressedControl(nullptr);
    mState = UI_STATE_FOCUS;
}

void UIButton::OnClick() {
    if (mState == UI_STATE_DISABLED || mState == UI_STATE_HIDDEN || mEnabled == 0) return;
    press();
}

bool UIButton::HandleMouse(const UIMouseMsg& msg) {
    if (mState == UI_STATE_DISABLED || mState == UI_STATE_HIDDEN) return false;
    // Lifting outside the button still releases it, but without the click event.
    if (msg.kind == UIMSG_TOUCH_UP) {
        if (mState != UI_STATE_PRESSED) return false;
        release(ContainsPoint(UIPoint{msg.x, msg.y}));
        return true;
    }
    if (msg.kind == UIMSG_TOUCH_DOWN || msg.kind == UIMSG_TOUCH_DOWN_AGAIN) {
        if (!ContainsPoint(UIPoint{msg.x, msg.y})) return false;
        // A visible button that is not enabled swallows the touch but does not press.
        if (mEnabled == 0) return true;
        press();
        return true;
    }
    return false;
}

bool UIButton::HandleKeyboard(const UIKeyMsg& msg) {
    if (mState == UI_STATE_DISABLED || mState == UI_STATE_HIDDEN) return false;
    if (msg.kind == UIMSG_KEY_DOWN && mShortcutKey != 0 && mShortcutKey == msg.key && mEnabled != 0) {
        press();
        // Returning false lets other controls see the same key. As with touch, a normal button
        // needs two key-downs before a key-up clicks it.
        return false;
    }
    if (msg.kind == UIMSG_KEY_UP && mShortcutKey != 0 && mShortcutKey == msg.key && mState == UI_STATE_PRESSED) {
        release(true);
        return true;
    }
    return false;
}

}  // namespace XGUI
