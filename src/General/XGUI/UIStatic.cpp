// The text label: its page attributes, text measures and drawing.
#include "General/XGUI/UIStatic.h"

#include <GLES/gl.h>

#include <cstring>

#include "General/Math/FxArith.h"
#include "General/Math/GLFixed.h"
#include "General/RenderSystem/Font/XFontManager.h"
#include "General/XGUI/UIDrawing.h"
#include "General/XGUI/UIPageFile.h"

namespace XGUI {

namespace {

// Outlined fonts and the fonts of their outline glyphs.
constexpr unsigned kFirstOutlined = 20, kLastOutlined = 28, kOutlineShift = 9;

// Reads a colour attribute into *out when it is present and not empty.
void readColor(const TiXmlElement* element, const char* name, uint32_t* out, uint32_t* alsoCurrent) {
    // An absent or empty attribute leaves *out unchanged, so the default or an earlier colour is
    // kept.
    const char* text = UIReadText(element, name);
    if (!UIHasText(text)) return;
    *out = UIControl::convertColorFromString(text);
    if (alsoCurrent != nullptr) *alsoCurrent = *out;
}

}  // namespace

UIStatic::UIStatic(UIDialog* page) : UIControl(page) { mType = UI_TYPE_STATIC; }

bool UIStatic::Load(const TiXmlElement* element) {
    UIControl::Load(element);
    LoadLabel(element);
    return true;
}

void UIStatic::LoadLabel(const TiXmlElement* element) {
    mFontId = static_cast<uint32_t>(convertFontIDFromString(UIReadText(element, "FontName")));
    readColor(element, "NormalColor", &mTextColor.normal, &mTextColor.current);
    mText = UIReadRequiredText(element, "Content");
    // Only the normal colours also set the current colour; the focus and pressed colours reach
    // current only when Render copies them in for the matching state.
    readColor(element, "NormalTraceColor", &mTraceColor.normal, &mTraceColor.current);
    mNormalTrace = UIReadTrue(element, "IsNormalTrace");
    mFocusTrace = UIReadTrue(element, "IsFocusTrace");
    mPressedTrace = UIReadTrue(element, "IsPressedTrace");
    readColor(element, "FocusTraceColor", &mTraceColor.focus, nullptr);
    readColor(element, "PressedTraceColor", &mTraceColor.pressed, nullptr);
    mTextFormat = ConverToTextFormat(UIReadText(element, "TextFormat"));
    LoadAnimation(element);
}

void UIStatic::Update(Fixed dt) { UIControl::Update(dt); }

void UIStatic::RotateAlong(Math3D::vec2 center, Fixed angle) {
    UIControl::RotateAlong(center, angle);
    // Angles add up across calls, but the centre is replaced, so the whole summed angle turns
    // about the latest centre only.
    mTextAngle += angle;
    mTextCenterX = center.x;
    mTextCenterY = center.y;
}

// Each colour setter also writes current so the change shows at once, but Render overwrites
// current from the state's colour for the normal, focus and pressed states.
void UIStatic::setNormalColor(unsigned colour) { mTextColor.normal = mTextColor.current = colour; }

void UIStatic::setNormalColor(const std::string& colour) { setNormalColor(convertColorFromString(colour.c_str())); }

void UIStatic::setFocusColor(unsigned colour) { mTextColor.focus = mTextColor.current = colour; }

void UIStatic::setPressedColor(unsigned colour) { mTextColor.pressed = mTextColor.current = colour; }

void UIStatic::adjustRotateAngleForText(Fixed a) {
    // The magnitude grows whatever the sign: -10 with a = 5 gives -15, 10 gives 15; zero counts as
    // positive.
    mTextAngle = mTextAngle.raw() < 0 ? mTextAngle - a : mTextAngle + a;
}

// Only the text offset, angle and centre are cleared; colours, font and scale stay.
void UIStatic::reset() {
    mTextOffset = UIPoint{};
    mTextAngle = 0;
    mTextCenterX = 0;
    mTextCenterY = 0;
}

void UIStatic::setScale(const Fixed& sx, const Fixed& sy) {
    mCurFrame.scaleX = sx;
    mCurFrame.scaleY = sy;
}

int UIStatic::GetTextStartPosX() const {
    const int w = XFontManager::instance()->getStringWidth(static_cast<int>(mFontId), mText.c_str());
    if (mTextFormat == E_CENTER) {
        // Centre alignment in 4096-scaled 64-bit arithmetic, floored by the shift: mX = 100,
        // mWidth = 50, w = 31 gives (512000 - 63488) >> 12 = 109.
        const int64_t start = static_cast<int64_t>(mX + mWidth / 2) * 4096 - static_cast<int64_t>(w) * 4096 / 2;
        return static_cast<int>(start >> 12);
    }
    if (mTextFormat == E_LEFT) return mX;
    // E_RIGHT, and any format other than centre or left, ends the text at the box's right edge.
    return mX + mWidth - w;
}

int UIStatic::GetTextPos(char ch) const {
    const int start = GetTextStartPosX();
    // Only the first occurrence of ch counts; a missing ch gives the text's start.
    const size_t at = mText.find(ch);
    if (at == std::string::npos) return start;
    // Adding the width of the text before ch gives the x where ch starts.
    return start + XFontManager::instance()->getStringWidth(static_cast<int>(mFontId), mText.substr(0, at).c_str());
}

DrawTextFormat UIStatic::ConverToTextFormat(const char* text) {
    // A null or unrecognised value gives centre alignment.
    if (text == nullptr) return E_CENTER;
    if (std::strcmp(text, "E_LEFT") == 0) return E_LEFT;
    if (std::strcmp(text, "E_RIGHT") == 0) return E_RIGHT;
    return E_CENTER;
}

bool UIStatic::hasTrace(UI_CONTROL_STATE state) const {
    switch (state) {
        case UI_STATE_NORMAL: return mNormalTrace != 0;
        case UI_STATE_FOCUS: return mFocusTrace != 0;
        case UI_STATE_PRESSED: return mPressedTrace != 0;
        default: return false;
    }
}

void UIStatic::Render() {
    // The early return comes before glPushMatrix so the push and pop stay paired.
    if (IsAllOutOfWindow() || mState == UI_STATE_HIDDEN || mRenderObject.opacity == 0) return;
    glPushMatrix();
    // The text rotation is applied about the text centre (move there, turn about z, move back)
    // before the frame's own transform.
    if (mTextAngle.raw() != 0) {
        glTranslatex(toGLFixed(mTextCenterX.raw()), toGLFixed(mTextCenterY.raw()), 0);
        glRotatex(toGLFixed(mTextAngle.raw()), 0, 0, 1 << 16);
        glTranslatex(-toGLFixed(mTextCenterX.raw()), -toGLFixed(mTextCenterY.raw()), 0);
    }
    const UIRect& bb = mBoundingBox;
    const UIAnimationFrame& f = mCurFrame;
    int32_t px = 0, py = 0;
    framePivot(px, py);
    UITransformAbout(px, py, f);

    const int ox = f.positionSize.x + mTextOffset.x, oy = f.positionSize.y + mTextOffset.y;
    UIRect box = UIRectMoved(bb, ox, oy);
    int32_t opacity = f.opacity.raw();
    bool trace = false;
    int fallDrop = 0;  // how far a falling-down text sinks in this state
    // Colours are reapplied each frame from the state; a disabled label keeps whatever current
    // colours it last had.
    switch (mState) {
        case UI_STATE_NORMAL:
            mTextColor.current = mTextColor.normal;
            trace = mNormalTrace != 0;
            if (trace) mTraceColor.current = mTraceColor.normal;
            break;
        case UI_STATE_FOCUS:
            mTextColor.current = mTextColor.focus;
            trace = mFocusTrace != 0;
            if (trace) mTraceColor.current = mTraceColor.focus;
            fallDrop = 2;
            break;
        case UI_STATE_PRESSED:
            mTextColor.current = mTextColor.pressed;
            trace = mPressedTrace != 0;
            if (trace) mTraceColor.current = mTraceColor.pressed;
            fallDrop = 4;
            break;
        default: break;
    }
    // With fall-down on (the default until DisableFallDown), focused text moves 1 right and 2
    // down, pressed text 4 down, and is drawn fully opaque.
    if (mFallDown != 0 && fallDrop != 0) {
        box = UIRectMoved(box, 1, fallDrop);
        opacity = REAL_ONE;
    }
    const UIRenderObject quad = UIBoxQuad(box, opacity);
    // Fonts 20 to 28 draw their outline first with the font nine lower (20 uses 11), so the main
    // text lands on top.
    if (trace && mFontId >= kFirstOutlined && mFontId <= kLastOutlined)
        UIDrawText(mText.c_str(), mTraceColor, mTextFormat, mFontId - kOutlineShift, quad);
    UIDrawText(mText.c_str(), mTextColor, mTextFormat, mFontId, quad);
    // Matches the push above.
    glPopMatrix();
}

}  // namespace XGUI
