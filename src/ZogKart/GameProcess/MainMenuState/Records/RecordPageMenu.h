// RecordPageMenu<Rows>: what the cup records and track records pages share:
// a column of row titles, each spoken when touched or reached with up and
// down (wrapping), left and right paging, back, and the hint key refused.
#pragma once
#include "General/InputSystem/InputManager.h"
#include "General/XGUI/BaseMenu.h"
#include "General/XGUI/UIButton.h"
#include "General/XGUI/UICue.h"
#include "General/XGUI/UIStatic.h"
#include "ZogKart/GameObjects/MenuTemplates/MenuPageControls.h"

namespace XGUI {

template <int Rows>
class RecordPageMenu : public BaseMenu {
public:
    static constexpr int kRowCount = Rows;

    using BaseMenu::BaseMenu;

    virtual void OnLeft() = 0;
    virtual void OnRight() = 0;
    // The row's title touched: its voice.
    virtual void TouchDown(UIControl* title, int row) = 0;

    // A touched title speaks; then the page's own update.
    bool Update(Fixed dt) override {
        for (int row = 0; row < Rows; ++row)
            if (mTitles[row] != nullptr && mTitles[row]->IsClicked()) TouchDown(mTitles[row], row);
        return BaseMenu::Update(dt);
    }

    bool InputMsgHandler(const InputMessage& msg) override {
        if (msg.type == IMT_KEY_DOWN) {
            const int row = rowOf(mDialog != nullptr ? mDialog->GetFocusControl() : nullptr);
            switch (msg.keys) {
                case BUTTON_RIGHT: OnRight(); break;
                case BUTTON_LEFT: OnLeft(); break;
                case BUTTON_B: OnBack(); break;
                case BUTTON_HINT: UIPlayCue("ui_invalid"); break;
                case BUTTON_UP:
                    if (row >= 0) TouchDown(mTitles[(row + Rows - 1) % Rows], (row + Rows - 1) % Rows);
                    break;
                case BUTTON_DOWN:
                    if (row >= 0) TouchDown(mTitles[(row + 1) % Rows], (row + 1) % Rows);
                    break;
                default: break;
            }
        }
        return BaseMenu::InputMsgHandler(msg);
    }

    void EventHandler(unsigned int event, UIControl* control, void*) override {
        if (event != kUIEventPressed || control == nullptr) return;
        if (control->IsName("btn_back")) OnBack();
        else if (control->IsName("btn_left")) OnLeft();
        else if (control->IsName("btn_right")) OnRight();
    }

    void OnBack() {
        PopMenuScene(mOwner);
        UIPlayCue("ui_cancel");
    }

protected:
    // The row whose title control is given; -1 for any other.
    int rowOf(const UIControl* control) const {
        if (control == nullptr) return -1;
        for (int row = 0; row < Rows; ++row)
            if (mTitles[row] == control) return row;
        return -1;
    }

    UIStatic* mTitles[Rows] = {};
};

}  // namespace XGUI
