// Drawing and leaving a stand-in page.
#include "ZogKart/GameProcess/MainGameState/SharedPages/MenuPlaceholder.h"

#include <GLES/gl.h>

#include "General/Base/ScreenSize.h"
#include "General/InputSystem/InputManager.h"
#include "General/RenderSystem/Font/XFontManager.h"
#include "General/RenderSystem/GL/RenderStateStack.h"
#include "General/XGUI/UICue.h"

namespace {
const int kNameFont = 1;
}  // namespace

void MenuPlaceholder::Render() {
    // The whole screen is cleared to opaque black every frame, so without a font manager the page
    // simply stays blank.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    if (!XFontManager::exists()) return;
    RenderStateStack saved;
    XFontManager* fonts = XFontManager::instance();
    XFontManager::begin(0, 0, kScreenWidth, kScreenHeight);
    glColor4ub(255, 255, 255, 255);
    // x is the screen's middle for the centred string, and y puts the font's height in the middle:
    // a 16-pixel font on a 320-pixel-high screen starts at y 152.
    fonts->drawStringCenter(kNameFont, kScreenWidth / 2, (kScreenHeight - fonts->getFontHeight(kNameFont)) / 2,
                            mName.c_str());
    XFontManager::end();
}

bool MenuPlaceholder::InputMsgHandler(const InputMessage& msg) {
    // Only a key-down whose key mask is exactly B pops the page; true is returned for every
    // message, so none goes further.
    if (msg.type == IMT_KEY_DOWN && msg.keys == BUTTON_B) {
        mOwner->PopScene(nullptr);
        XGUI::UIPlayCue("ui_cancel");
    }
    return true;
}
