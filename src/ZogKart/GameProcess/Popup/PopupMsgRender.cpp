// Drawing the popup with OpenGL directly: the tiled panel under nearest
// filtering, the text lines in font 1 and the button quads, all faded by the
// opening or closing phase.
#include <GLES/gl.h>

#include <algorithm>

#include "General/Base/ScreenSize.h"
#include "General/Debug/Assert.h"
#include "General/RenderSystem/Font/XFontManager.h"
#include "General/RenderSystem/GL/GLPort.h"
#include "General/RenderSystem/GL/GLTexture.h"
#include "General/RenderSystem/GL/RenderStateStack.h"
#include "ZogKart/GameProcess/Popup/PopupMsg.h"

namespace {

// Binds both client arrays and draws from vertex 0; xy and uv hold two floats per vertex, so a
// quad of 8 floats is drawn with a count of 4.
void drawArrays(GLenum mode, const float* xy, const float* uv, int vertices) {
    glVertexPointer(2, GL_FLOAT, 0, xy);
    glTexCoordPointer(2, GL_FLOAT, 0, uv);
    glDrawArrays(mode, 0, vertices);
}

}  // namespace

// Scales the phase time to 0..255 over kFadeTime, going through int64_t so mPhaseTime * 255 cannot
// overflow int; e.g. half of kFadeTime gives 127 while opening and 128 while closing, and the
// clamp holds times past the fade at full or zero. kFadeTime must be non-zero. Any other phase is
// fully opaque.
int PopupMsg::alpha() const {
    const int a = static_cast<int>(static_cast<int64_t>(mPhaseTime) * 255 / kFadeTime);
    if (mPhase == PHASE_OPENING) return std::clamp(a, 0, 255);
    if (mPhase == PHASE_CLOSING) return std::clamp(255 - a, 0, 255);
    return 255;
}

// The draw order matters with depth testing off: the panel goes down first, the text over it and
// the buttons last, all with the same faded colour. Vertex buffer 0 makes the pointers given to
// drawArrays refer to client memory.
void PopupMsg::Render() {
    RenderStateStack saved;
    XFontManager::begin(0, 0, kScreenWidth, kScreenHeight);
    glDisable(GL_DEPTH_TEST);
    glColor4ub(255, 255, 255, static_cast<GLubyte>(alpha()));
    GLPort::tglBindVertexBuffer(0);
    GLPort::tglEnableClientState_VertexArray();
    GLPort::tglEnableClientState_TextureCoordArray();
    GLPort::tglDisableClientState_ColorArray();
    GLPort::tglDisableClientState_NormalArray();
    glEnable(GL_TEXTURE_2D);
    drawPanel();
    drawText();
    drawButtons();
    XFontManager::end();
}

// Nearest filtering joins the tiles without seams; the texture's own
// filters come back afterwards.
void PopupMsg::drawPanel() {
    // Nothing to draw before layout has filled the tiles or when the popup has no panel texture.
    if (mPanelTexture == nullptr || mTilePositions.empty()) return;
    GLPort::tglBindTexture(GL_TEXTURE_2D, mPanelTexture->glName());
    GLint minFilter = 0, magFilter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Each vertex is two floats, so the vertex count is half the float count; e.g. nine tiles are
    // 108 floats, or 54 vertices.
    drawArrays(GL_TRIANGLES, mTilePositions.data(), mTileTexCoords.data(), static_cast<int>(mTilePositions.size() / 2));
    // The filters read before the switch to nearest are put back, so other users of this texture
    // keep their own filtering.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
}

void PopupMsg::drawText() {
    XFontManager* fonts = XFontManager::instance();
    const int lineHeight = fonts->getFontHeight(kFont);
    int y = mTextY;
    size_t start = 0;
    while (start < mText.size()) {
        size_t end = mText.find('\n', start);
        if (end == std::string::npos) end = mText.size();
        const std::string line = mText.substr(start, end - start);
        const int width = fonts->getStringWidth(kFont, line.c_str());
        int x = mTextX;
        switch (mAlign) {
            case MHA_LEFT: break;
            case MHA_RIGHT: x = mTextX - width; break;
            case MHA_CENTER: x = mTextX - width / 2; break;
            default: QZK_ASSERT(false);
        }
        fonts->drawSingleLine(kFont, x, y, line.c_str(), -1);
        y += lineHeight;
        start = end + 1;
    }
}

void PopupMsg::drawButtons() {
    if (mButtonTexture == nullptr) return;
    GLPort::tglBindTexture(GL_TEXTURE_2D, mButtonTexture->glName());
    // The font drawing left its own buffers and arrays; ours are client memory.
    GLPort::tglBindVertexBuffer(0);
    // An info popup has no button strip in layout, so the OK button is drawn only when mInfo is 0.
    if (mType == PT_OK && mInfo == 0) drawArrays(GL_TRIANGLE_FAN, &mButtonQuads[0], &mButtonTexCoords[0], 4);
    if (mType == PT_YES_NO) {
        drawArrays(GL_TRIANGLE_FAN, &mButtonQuads[0], &mButtonTexCoords[0], 4);
        // The No quad and its texture rows start 8 floats in, after the Yes quad's four corners.
        drawArrays(GL_TRIANGLE_FAN, &mButtonQuads[8], &mButtonTexCoords[8], 4);
    }
}
