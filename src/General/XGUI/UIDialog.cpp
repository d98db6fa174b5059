// The page's per-frame work and its animation queries. The page holds no
// controls until page loading fills it, so each operation has nothing to visit.
#include "General/XGUI/UIDialog.h"

#include "General/XGUI/UIControl.h"

namespace XGUI {

UIDialog::UIDialog() = default;

UIDialog::~UIDialog() = default;

int UIDialog::MsgProc(const UIMessage&) { return 0; }

void UIDialog::OnUpdate(Fixed) {}

void UIDialog::OnRender(int) {}

void UIDialog::ActiveAnimation(const char*, bool) {}

bool UIDialog::IsAnimationExist(const char*) const { return false; }

bool UIDialog::IsActive(const char*) const { return false; }

bool UIDialog::IsAnimationEnd(const char*) const { return true; }

void UIDialog::AddControl(std::unique_ptr<UIControl> control) { mControls.push_back(std::move(control)); }

UIControl* UIDialog::GetTopControl(int index) const {
    if (index < 0 || index >= static_cast<int>(mControls.size())) return nullptr;
    return mControls[static_cast<size_t>(index)].get();
}

}  // namespace XGUI
