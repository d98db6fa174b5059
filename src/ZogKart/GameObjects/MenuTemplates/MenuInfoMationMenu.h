// XGUI::MenuInfoMationMenu: a one-button information page on
// "menu_hint_info_menu.xml" that closes on the A button or any touch, also
// while the page's "in" animation runs. Derived screens supply the text and
// the real OK action. A page without "content" or "btn_ok" is traced and the
// missing control skipped.
#pragma once
#include "General/XGUI/BaseMenu.h"

namespace XGUI {

class UIStatic;
class UIControl;

class MenuInfoMationMenu : public BaseMenu {
public:
    static constexpr const char* kPageFile = "menu_hint_info_menu.xml";

    explicit MenuInfoMationMenu(GameState* owner);

    // The base entry, then the content label (font 1) and the OK button.
    void EnterScene(RDataStreamShell& params) override;
    // The A button or a touch down anywhere calls OnOK; every message then
    // goes to the page.
    bool InputMsgHandler(const InputMessage& msg) override;
    void EventHandler(unsigned int event, UIControl* control, void* data) override {}
    // Pops the scene.
    virtual void OnOK();

    UIStatic* GetContent() const { return mContent; }
    UIControl* GetOKButton() const { return mOKButton; }

protected:
    UIStatic* mContent = nullptr;
    UIControl* mOKButton = nullptr;
};

}  // namespace XGUI
