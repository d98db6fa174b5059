// XGUI::UIButton: the text button of a page (element TextButton). A label
// that can take focus, be pressed by touch or by its shortcut key and report
// the press (2049) and the click (1793) to its page's event handler.
#pragma once
#include <cstdint>
#include <string>

#include "General/XGUI/UIStatic.h"

namespace XGUI {

// Events a button sends through its page.
inline constexpr unsigned int kUIEventPressed = 2049;
inline constexpr unsigned int kUIEventClicked = 1793;

class UIButton : public UIStatic {
public:
    explicit UIButton(UIDialog* page);

    // The label's attributes, then FocusColor and PressedColor (both default
    // to the normal colour), CanHasFocus, DefaultFocusButton, FocusAnimation
    // and FocusButtonInAnimation. A default-focus button takes the focus
    // state and asks its page for focus.
    bool Load(const TiXmlElement* element) override;
    void Update(Fixed dt) override;
    bool HandleKeyboard(const UIKeyMsg& msg) override;
    bool HandleMouse(const UIMouseMsg& msg) override;
    bool CanHaveFocus() override;
    void OnFocusIn() override;
    void OnFocusOut() override;
    bool IsClicked() override { return mClicked != 0; }
    bool IsFocusInFinished() override;

    // The enabled flag: a button that is not enabled swallows touches on it
    // and ignores its shortcut key, without events.
    void enable() { mEnabled = 1; }
    void disable() { mEnabled = 0; }
    bool isEnabled() const { return mEnabled != 0; }
    void DisableFocus() { mFocusable = 0; }
    int getbDefaultFocusButton() const { return mDefaultFocus; }
    void setbDefaultFocusButton(int flag) { mDefaultFocus = flag; }
    std::string GetPageInAnimation() const { return mPageInAnimation; }
    void setPageInFocusAnimatition(const std::string& name) { mPageInAnimation = name; }
    void setFocusAnimationName(const std::string& name) { mFocusAnimation = name; }
    const std::string& getFocusAnimationName() const { return mFocusAnimation; }
    bool isFocusable() const { return mFocusable != 0; }
    // The press of a touch on the button, without the hit test.
    void OnClick();

protected:
    // Reads the button's own attributes (after the label's).
    void LoadButton(const TiXmlElement* element);
    // Normal to focus (asking the page for focus), focus to pressed (the
    // page's pressed control), pressed stays; then 2049 and clicked.
    void press();
    // The end of a press: capture released, focus cleared while the page's
    // key input is off, 1793 when inside, no pressed control, focus state.
    void release(bool inside);

    int32_t mDefaultFocus = 0;
    int32_t mFocusable = 1;
    int32_t mClicked = 0;
    uint8_t mEnabled = 1;
    std::string mFocusAnimation;
    std::string mPageInAnimation;
};

}  // namespace XGUI
