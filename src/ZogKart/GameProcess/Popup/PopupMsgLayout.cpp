// The popup's layout, computed once when it is shown: the text measure and
// anchor, the button quads, and the nine-slice panel of 47 x 45 tiles
// centred on the screen.
#include <algorithm>

#include "General/Base/ScreenSize.h"
#include "General/Debug/Assert.h"
#include "General/RenderSystem/Font/XFontManager.h"
#include "ZogKart/GameProcess/Popup/PopupMsg.h"

namespace {

// Button picture rows: u from, v from, u to, v to.
const float ButtonTexUV[4][4] = {
    {0.0f, 0.5f, 0.5f, 1.0f},  // OK and Yes, normal
    {0.0f, 0.0f, 0.5f, 0.5f},  // OK and Yes, pressed
    {0.5f, 0.5f, 1.0f, 1.0f},  // No, normal
    {0.5f, 0.0f, 1.0f, 0.5f},  // No, pressed
};

// Corners (left, top), (left, bottom), (right, bottom), (right, top).
void putQuad(float* out, float left, float top, float right, float bottom) {
    const float q[8] = {left, top, left, bottom, right, bottom, right, top};
    std::copy(q, q + 8, out);
}

// One tile: two triangles, (l, t), (l, b), (r, b) and (l, t), (r, b), (r, t).
void putTriangles(float* out, float left, float top, float right, float bottom) {
    const float t[12] = {left, top, left, bottom, right, bottom, left, top, right, bottom, right, top};
    std::copy(t, t + 12, out);
}

// Tiles are filled in order; texture rectangles are in 1/256 of the texture.
struct TileWriter {
    std::vector<float>& xy;
    std::vector<float>& uv;
    size_t next = 0;
    void tile(float x, float y, float w, float h, int u0, int u1, int v0, int v1) {
        putTriangles(&xy[next * 12], x, y, x + w, y + h);
        putTriangles(&uv[next * 12], u0 / 256.0f, v0 / 256.0f, u1 / 256.0f, v1 / 256.0f);
        ++next;
    }
};

}  // namespace

void PopupMsg::layout() {
    int w = 0;
    int h = 0;
    measureText(w, h);
    const int x0 = (kScreenWidth - w) / 2;
    const int y0 = mInfo != 0 ? (kScreenHeight - h) / 2 : (kScreenHeight - h - kButtonStrip) / 2;
    switch (mAlign) {
        case MHA_LEFT: mTextX = x0; break;
        case MHA_RIGHT: mTextX = x0 + w; break;
        case MHA_CENTER: mTextX = kScreenWidth / 2; break;
        default: QZK_ASSERT(false);
    }
    mTextY = y0;
    layoutButtons(y0, h);
    const int t = (kScreenHeight - h - kButtonStrip) / 2;
    const int boxH = mInfo != 0 ? h : h + kButtonStrip;
    putQuad(mTextBox, float(x0), float(t), float(x0 + w), float(t + boxH));
    layoutTiles(w, boxH);
}

// Every line break ends a line; a last line without one is measured too and
// the break appended. An empty text is one empty line.
void PopupMsg::measureText(int& width, int& height) {
    const XFontManager* fonts = XFontManager::instance();
    const int lineHeight = fonts->getFontHeight(kFont);
    width = 0;
    height = 0;
    size_t start = 0;
    for (size_t i = 0; i < mText.size(); ++i) {
        if (mText[i] != '\n') continue;
        height += lineHeight;
        width = std::max(width, fonts->getStringWidth(kFont, mText.substr(start, i - start).c_str()));
        start = i + 1;
    }
    if (mText.empty() || mText.back() != '\n') {
        height += lineHeight;
        width = std::max(width, fonts->getStringWidth(kFont, mText.substr(start).c_str()));
        mText += '\n';
    }
}

void PopupMsg::layoutButtons(int top, int height) {
    const float yb = float(top + height + kButtonGap);
    std::fill(mButtonQuads, mButtonQuads + 16, 0.0f);
    std::fill(mButtonTexCoords, mButtonTexCoords + 16, 0.0f);
    if (mType == PT_OK) {
        const float x = float((kScreenWidth - kButtonSize) / 2);
        putQuad(&mButtonQuads[0], x, yb, x + kButtonSize, yb + kButtonSize);
        setButtonTexCoords(0, 0);
    } else if (mType == PT_YES_NO) {
        const float x = float((kScreenWidth - (kYesNoSpacing + kButtonSize)) / 2);
        putQuad(&mButtonQuads[0], x, yb, x + kButtonSize, yb + kButtonSize);
        putQuad(&mButtonQuads[8], x + kYesNoSpacing, yb, x + kYesNoSpacing + kButtonSize, yb + kButtonSize);
        setButtonTexCoords(0, 0);
        setButtonTexCoords(1, 2);
    }
}

void PopupMsg::setButtonTexCoords(int quad, int row) {
    const float* r = ButtonTexUV[row];
    const float c[8] = {r[0], r[1], r[0], r[3], r[2], r[3], r[2], r[1]};
    std::copy(c, c + 8, &mButtonTexCoords[quad * 8]);
}

void PopupMsg::layoutTiles(int w, int h) {
    int pw = kTileWidth * ((w + 86) / kTileWidth);
    if (pw < 48) pw = 2 * kTileWidth;
    int ph = kTileHeight * ((h + 84) / kTileHeight);
    if (ph < 46) ph = 2 * kTileHeight;
    const int nx = (pw - 2 * kTileWidth) / kTileWidth;
    const int ny = (ph - 2 * kTileHeight) / kTileHeight;
    const bool centre = pw > 2 * kTileWidth && ph > 2 * kTileHeight;
    const float px = (kScreenWidth - pw) * 0.5f;
    const float py = (kScreenHeight - ph) * 0.5f;
    const float xr = px + pw - kTileWidth;
    const float yb = py + ph - kTileHeight;
    const size_t count = 4 + 2 * nx + 2 * ny + (centre ? 1 : 0);
    mTilePositions.assign(count * 12, 0.0f);
    mTileTexCoords.assign(count * 12, 0.0f);
    TileWriter out{mTilePositions, mTileTexCoords};
    const float tw = kTileWidth, th = kTileHeight;
    out.tile(px, py, tw, th, 5, 52, 36, 126);
    out.tile(xr, py, tw, th, 55, 102, 36, 126);
    out.tile(px, yb, tw, th, 5, 52, 130, 220);
    out.tile(xr, yb, tw, th, 55, 102, 130, 220);
    if (centre) out.tile(px + tw, py + th, float(pw - 2 * kTileWidth), float(ph - 2 * kTileHeight), 202, 249, 130, 220);
    for (int i = 1; i <= nx; ++i) {
        out.tile(px + tw * i, py, tw, th, 104, 151, 36, 126);
        out.tile(px + tw * i, yb, tw, th, 104, 151, 130, 220);
    }
    for (int j = 1; j <= ny; ++j) {
        out.tile(px, py + th * j, tw, th, 153, 200, 130, 220);
        out.tile(xr, py + th * j, tw, th, 153, 200, 36, 126);
    }
}
