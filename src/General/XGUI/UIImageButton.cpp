// The picture button: its pictures, the picture of each state and the
// drawing of its pictures and text.
#include "General/XGUI/UIImageButton.h"

#include <GLES/gl.h>

#include "General/Math/FxArith.h"
#include "General/RenderSystem/GL/GLTexture.h"
#include "General/XGUI/UIDrawing.h"
#include "General/XGUI/UIPageFile.h"
#include "General/XGUI/UIPictureRect.h"

namespace XGUI {

namespace {

// Offsets of the eight outline copies around the text.
constexpr int kOutline[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};

}  // namespace

UIImageButton::UIImageButton(UIDialog* page) : UIButton(page) { mType = UI_TYPE_IMAGE_BUTTON; }

UIImageButton::~UIImageButton() = default;

bool UIImageButton::Load(const TiXmlElement* element) {
    // The button's own attributes come first, so mWidth and mHeight are set before the text
    // rectangle is taken from them.
    UIButton::Load(element);
    const std::string normal = UIReadRequiredText(element, "NormalBackground");
    // Each picture is taken in opaque white; the order is normal, cover, focus, then pressed.
    if (!normal.empty()) SetNormalImage(normal.c_str(), nullptr, 0xFFFFFFFF);
    const char* cover = UIReadText(element, "CoverImageName");
    if (cover != nullptr) SetMaskImage(cover);
    const std::string focus = UIReadRequiredText(element, "FocusBackground");
    if (!focus.empty()) SetFocusImage(focus.c_str(), nullptr, 0xFFFFFFFF);
    const std::string pressed = UIReadRequiredText(element, "SelectedBackground");
    if (!pressed.empty()) SetPressedImage(pressed.c_str(), nullptr, 0xFFFFFFFF);
    mTextRect = UIRect{0, 0, mWidth, mHeight};
    return true;
}

void UIImageButton::Update(Fixed dt) {
    // The click marker is cleared at the start of every update; the base update is UIControl's,
    // not UIButton's.
    mClicked = 0;
    UIControl::Update(dt);
}

bool UIImageButton::SetImage(const char* name, int index, const UIRect* rect, unsigned int tint) {
    // index must name one of the three slots of mPictures.
    if (name == nullptr || index < 0 || index > 2) return false;
    std::string path;
    // Button pictures cut at the first '.': "btn.big.png" becomes "UITexture/btn".
    if (!UIMakePicturePath(name, true, kImageButtonPictureMax, path)) return false;
    return loadPicture(path, index, rect, tint);
}

bool UIImageButton::SetImageByPath(const char* path, int index, const UIRect* rect, unsigned int tint) {
    if (path == nullptr || index < 0 || index > 2) return false;
    std::string cut(path);
    // The first '.' anywhere counts, so "ui.v2/pic.png" becomes "ui".
    const size_t dot = cut.find('.');
    if (dot != std::string::npos) cut.erase(dot);
    if (cut.empty() || cut.size() > kImageButtonPictureMax) return false;
    return loadPicture(cut, index, rect, tint);
}

bool UIImageButton::loadPicture(const std::string& path, int index, const UIRect* rect, unsigned int tint) {
    UIImageData& picture = mPictures[index];
    // Tint and source are set only when the load succeeds.
    if (!picture.Load(path.c_str())) return false;
    picture.tint = tint;
    picture.source = rect != nullptr ? *rect : UIPictureRect(picture);
    return true;
}

bool UIImageButton::SetNormalImage(const char* name, const UIRect* rect, unsigned int tint) {
    const bool ok = SetImage(name, PICTURE_NORMAL, rect, tint);
    // The flag is set only on success; GetRenderImageData uses it to choose a state's picture.
    if (ok) mPictureFlags |= BIT_NORMAL;
    return ok;
}

bool UIImageButton::SetFocusImage(const char* name, const UIRect* rect, unsigned int tint) {
    const bool ok = SetImage(name, PICTURE_FOCUS, rect, tint);
    if (ok) mPictureFlags |= BIT_FOCUS;
    return ok;
}

bool UIImageButton::SetPressedImage(const char* name, const UIRect* rect, unsigned int tint) {
    const bool ok = SetImage(name, PICTURE_PRESSED, rect, tint);
    if (ok) mPictureFlags |= BIT_PRESSED;
    return ok;
}

std::string UIImageButton::GetNormalImageName() const {
    const GLTexture* texture = mPictures[PICTURE_NORMAL].texture();
    // A tiled picture has no texture, so it also gives an empty name.
    return texture != nullptr && texture->name() != nullptr ? std::string(texture->name()) : std::string();
}

const UIImageData* UIImageButton::GetRenderImageData() const {
    // Focus and pressed fall back to the normal picture when their own was never loaded; every
    // other state shows the normal one.
    if (mState == UI_STATE_FOCUS && (mPictureFlags & BIT_FOCUS) != 0) return &mPictures[PICTURE_FOCUS];
    if (mState == UI_STATE_PRESSED && (mPictureFlags & BIT_PRESSED) != 0) return &mPictures[PICTURE_PRESSED];
    return &mPictures[PICTURE_NORMAL];
}

void UIImageButton::ReleaseImageData() {
    // Bit 1 << i is the flag of slot i (1, 2, 4), so only loaded slots are released.
    for (int i = 0; i < 3; ++i)
        if ((mPictureFlags & (1 << i)) != 0) mPictures[i].Release();
    mPictureFlags = 0;
}

void UIImageButton::shift(UIRenderObject& quad, int dx, int dy) {
    // Pixels become 20.12 by a shift of 12: one pixel is 4096.
    const int32_t sx = dx << 12, sy = dy << 12;
    quad.x0 = fxa::add32(quad.x0, sx), quad.y0 = fxa::add32(quad.y0, sy);
    quad.x1 = fxa::add32(quad.x1, sx), quad.y1 = fxa::add32(quad.y1, sy);
    quad.x2 = fxa::add32(quad.x2, sx), quad.y2 = fxa::add32(quad.y2, sy);
    quad.x3 = fxa::add32(quad.x3, sx), quad.y3 = fxa::add32(quad.y3, sy);
}

void UIImageButton::Render(int index, const UIRenderObject& quad) {
    // An index outside 0 to 2 draws nothing.
    if (index < 0 || index > 2) return;
    mCover.Draw(mPictures[index], quad);
}

void UIImageButton::Render() {
    if (IsAllOutOfWindow() || mState == UI_STATE_HIDDEN || mRenderObject.opacity == 0) return;
    // A copy, so the shift below leaves the control's own quad in place.
    UIRenderObject quad = mRenderObject;
    const bool lit = mState == UI_STATE_FOCUS || mState == UI_STATE_PRESSED;
    if (lit) {
        // With fall-down, focus moves the picture 1 right and 2 down, pressed 1 right and 4 down.
        if (mFallDown != 0) shift(quad, 1, mState == UI_STATE_FOCUS ? 2 : 4);
        // GL_ADD adds the texture colour to the tint, brightening it; GL_MODULATE multiplies them.
        glTexEnvx(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, mHighlight != 0 ? GL_ADD : GL_MODULATE);
    }
    mCover.Draw(*GetRenderImageData(), quad);
    // The environment goes back to modulate so later draws are not brightened.
    if (lit) glTexEnvx(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    if (!mText.empty()) RenderFont();
}

void UIImageButton::RenderFont() {
    if (IsAllOutOfWindow() || mState == UI_STATE_HIDDEN || mRenderObject.opacity == 0) return;
    // The rotation and scale stay confined to the text; the matrix is popped at the end.
    glPushMatrix();
    const UIAnimationFrame& f = mCurFrame;
    // The pivot transform is applied only when the frame rotates or scales (REAL_ONE is 1.0 in
    // 20.12).
    if (f.angle.raw() != 0 || f.scaleX.raw() != REAL_ONE || f.scaleY.raw() != REAL_ONE) {
        int32_t px = 0, py = 0;
        framePivot(px, py);
        UITransformAbout(px, py, f);
    }
    // The text rectangle is relative to the control's box plus the frame's offset: box left 100,
    // offset 5 and rectangle left 0 give 105.
    const int dx = mBoundingBox.left + f.positionSize.x, dy = mBoundingBox.top + f.positionSize.y;
    UIRect box = UIRectMoved(mTextRect, dx, dy);
    int32_t opacity = f.opacity.raw();
    bool trace = false;
    switch (mState) {
        case UI_STATE_NORMAL:
            mTextColor.current = mTextColor.normal;
            trace = mNormalTrace != 0;
            mTraceColor.current = mTraceColor.normal;
            break;
        case UI_STATE_FOCUS:
            mTextColor.current = mTextColor.focus;
            trace = mFocusTrace != 0;
            mTraceColor.current = mTraceColor.focus;
            break;
        case UI_STATE_PRESSED:
            mTextColor.current = mTextColor.pressed;
            trace = mPressedTrace != 0;
            mTraceColor.current = mTraceColor.pressed;
            // Pressed text is drawn fully opaque whatever the frame says, and with fall-down it
            // moves 1 right and 2 down.
            opacity = REAL_ONE;
            if (mFallDown != 0) box = UIRectMoved(box, 1, 2);
            break;
        // Any other state keeps the current colours as they were and draws no outline.
        default: break;
    }
    if (trace)
        for (const auto& o : kOutline) {
            UIDrawText(mText.c_str(), mTraceColor, mTextFormat, mFontId,
                       UIBoxQuad(UIRectMoved(box, o[0], o[1]), REAL_ONE));
        }
    UIDrawText(mText.c_str(), mTextColor, mTextFormat, mFontId, UIBoxQuad(box, opacity));
    glPopMatrix();
}

}  // namespace XGUI
