// XGUI::UIStatic: the text label of a page (element Label) and the base of
// pictures and buttons: one text in the control's box with a font, an
// alignment, colours by state, an optional outline, the fall-down shift when
// focused or pressed, and an extra rotation of the text about a point.
#pragma once
#include <cstdint>
#include <string>

#include "General/XGUI/UIBlendColor.h"
#include "General/XGUI/UIControl.h"

namespace XGUI {

class UIStatic : public UIControl {
public:
    explicit UIStatic(UIDialog* page);

    // Base attributes, then FontName, NormalColor, Content (absent reads as
    // empty, traced), the outline colours and flags, TextFormat, and the
    // animation.
    bool Load(const TiXmlElement* element) override;
    void Update(Fixed dt) override;
    void Render() override;
    void RotateAlong(Math3D::vec2 center, Fixed angle) override;

    void SetText(const std::string& text) { mText = text; }
    std::string GetText() const { return mText; }
    void setFontId(unsigned font) { mFontId = font; }
    unsigned getFontId() const { return mFontId; }
    void SetTextFormat(DrawTextFormat format) { mTextFormat = format; }
    DrawTextFormat GetTextFormat() const { return mTextFormat; }
    void setNormalColor(unsigned colour);
    void setNormalColor(const std::string& colour);
    void setFocusColor(unsigned colour);
    void setPressedColor(unsigned colour);
    void setFontColor(unsigned colour) { mTextColor.SetColor(colour, colour, colour, colour); }
    void setBorderColor(unsigned colour) { mTraceColor.SetColor(colour, colour, colour, colour); }
    void setBorderWidth(Fixed width) { mBorderWidth = width; }
    void DisableFallDown() { mFallDown = 0; }
    void adjustPositionForText(UIPoint offset) { mTextOffset = offset; }
    // Grows the text angle's magnitude by a.
    void adjustRotateAngleForText(Fixed a);
    void reset();
    void setScale(const Fixed& sx, const Fixed& sy);
    int GetTextStartPosX() const;
    int GetTextPos(char ch) const;
    static DrawTextFormat ConverToTextFormat(const char* text);

    const UIBlendColor& textColor() const { return mTextColor; }
    const UIBlendColor& traceColor() const { return mTraceColor; }
    Fixed getTextAngle() const { return mTextAngle; }
    Math3D::vec2 getTextCenter() const { return Math3D::vec2(mTextCenterX, mTextCenterY); }
    bool hasTrace(UI_CONTROL_STATE state) const;

protected:
    // Reads the label's own attributes and its animation (after the base
    // Load); buttons read theirs after this.
    void LoadLabel(const TiXmlElement* element);

    std::string mText;
    UIBlendColor mTextColor;
    uint32_t mFontId = 0;
    DrawTextFormat mTextFormat = E_CENTER;
    int32_t mNormalTrace = 0;
    int32_t mFocusTrace = 0;
    int32_t mPressedTrace = 0;
    UIBlendColor mTraceColor;
    int32_t mFallDown = 1;
    Fixed mTextAngle = 0;
    Fixed mTextCenterX = 0;
    Fixed mTextCenterY = 0;
    Fixed mBorderWidth = 1;
    UIPoint mTextOffset;
};

}  // namespace XGUI
