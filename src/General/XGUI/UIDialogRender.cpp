// Drawing a page: its 320 x 240 drawing space and its controls in page
// order, later ones over earlier ones.
#include <GLES/gl.h>

#include <algorithm>

#include "General/XGUI/UIControl.h"
#include "General/XGUI/UIDialog.h"

namespace XGUI {

namespace {
constexpr GLfixed kOne = 1 << 16;
}

void UIDialog::BeginRender() {
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrthox(0, 320 * kOne, 240 * kOne, 0, -kOne, kOne);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glTranslatex(static_cast<GLfixed>(static_cast<uint32_t>(mOffsetX) << 16),
                 static_cast<GLfixed>(static_cast<uint32_t>(mOffsetY) << 16), 0);
}

void UIDialog::EndRender() {
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glDisable(GL_BLEND);
}

void UIDialog::OnRender(int) { Render(0, GetControlNums(), mDrawAll); }

void UIDialog::Render(int first, int end, int all) {
    BeginRender();
    // Screens pass fixed indexes: a range past the page draws what exists.
    const int count = GetControlNums();
    first = std::clamp(first, 0, count);
    end = std::clamp(end, 0, count);
    for (int i = first; i < end; ++i) {
        UIControl* control = mControls[static_cast<size_t>(i)].get();
        if (control->getState() == UI_STATE_HIDDEN || control->getRenderObject().opacity == 0) continue;
        if (all == 0 && control->IsAllOutOfWindow()) continue;
        control->Render();
    }
    EndRender();
}

}  // namespace XGUI
