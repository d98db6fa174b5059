// The page's per-frame work and its animation queries. The page holds no
// controls until page loading fills it, so each operation has nothing to visit.
#include "General/XGUI/UIDialog.h"

namespace XGUI {

int UIDialog::MsgProc(const UIMessage&) { return 0; }

void UIDialog::OnUpdate(Fixed) {}

void UIDialog::OnRender(int) {}

void UIDialog::ActiveAnimation(const char*, bool) {}

bool UIDialog::IsAnimationExist(const char*) const { return false; }

bool UIDialog::IsActive(const char*) const { return false; }

bool UIDialog::IsAnimationEnd(const char*) const { return true; }

}  // namespace XGUI
