// XGUI::MenuMessageBoxMenu: an OK/back page on "menu_message_box.xml". The
// A button or a press of "btn_ok" calls OnOK, the B button or a press of
// "btn_back" OnBack; both pop the scene unless a derived screen does more.
// A page without "content", "btn_ok" or "btn_back" is traced and the missing
// control skipped.
#pragma once
#include "General/XGUI/BaseMenu.h"

namespace XGUI {

class UIStatic;
class UIControl;

class MenuMessageBoxMenu : public BaseMenu {
public:
    static constexpr const char* kPageFile = "menu_message_box.xml";

    explicit MenuMessageBoxMenu(GameState* owner);

    // The base entry, then the content label (font 1) and both buttons.
    void EnterScene(RDataStreamShell& params) override;
    // A button: OnOK; B button: OnBack; every message then goes to the page.
    bool InputMsgHandler(const InputMessage& msg) override;
    // A press (2049) of the OK button: OnOK; of the back button: OnBack.
    void EventHandler(unsigned int event, UIControl* control, void* data) override;
    virtual void OnOK();
    virtual void OnBack();

    UIStatic* GetContent() const { return mContent; }
    UIControl* GetOKButton() const { return mOKButton; }
    UIControl* GetBackButton() const { return mBackButton; }

protected:
    UIStatic* mContent = nullptr;
    UIControl* mOKButton = nullptr;
    UIControl* mBackButton = nullptr;
};

}  // namespace XGUI
