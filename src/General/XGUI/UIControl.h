// XGUI::UIControl: the base of every element of a GUI page. It knows its
// page, name and ids, its box in page pixels, its state and navigation
// neighbours, an optional animation and the current animation frame, and
// turns box and frame into a quad of four 20.12 corners each frame; drawing
// and the touch hit test work on that quad.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include <tinyxml.h>

#include "General/Math/Fixed.h"
#include "General/Math/Math3DVector.h"
#include "General/XGUI/UIMessage.h"
#include "General/XGUI/UITypes.h"
#include "General/XGUI/XGUIAnimation/UIAnimation.h"

namespace XGUI {

class UIDialog;

// The key and touch views of a GUI message.
typedef UIMessage UIKeyMsg;
typedef UIMessage UIMouseMsg;

class UIControl {
public:
    // The states that screens set directly (UI_CONTROL_STATE values).
    enum State : int32_t {
        STATE_NORMAL = UI_STATE_NORMAL,
        STATE_DISABLED = UI_STATE_DISABLED,
        STATE_HIDDEN = UI_STATE_HIDDEN,
    };

    // A control of page (none for a control made by a screen on its own).
    explicit UIControl(UIDialog* page = nullptr);
    virtual ~UIControl();
    UIControl(const UIControl&) = delete;
    UIControl& operator=(const UIControl&) = delete;

    // Reads the attributes common to every page element, then computes the
    // boxes and the quad. A missing Name reads as empty (traced).
    virtual bool Load(const TiXmlElement* element);
    // Runs the animation and recomputes the quad, unless RotateAlong froze it.
    virtual void Update(Fixed dt);
    virtual void Render() {}
    virtual bool MsgProc(const UIMessage&) { return false; }
    virtual bool HandleKeyboard(const UIKeyMsg&) { return false; }
    virtual bool HandleMouse(const UIMouseMsg&) { return false; }
    virtual bool CanHaveFocus() { return false; }
    virtual void OnFocusIn();
    virtual void OnFocusOut() { mState = UI_STATE_NORMAL; }
    virtual bool IsClicked() { return false; }
    virtual bool IsFocusOutFinished() { return true; }
    virtual bool IsFocusInFinished() { return true; }
    // Turns the four corners about center (20.12 page coordinates) and
    // stops Update from moving the control again.
    virtual void RotateAlong(Math3D::vec2 center, Fixed angle);
    // Boxes and quad from x, y, width and height; opacity 1.0.
    virtual void UpdateRects();

    GUIControlID GetID() const { return mId; }
    // The page index of the Grid holding this control, or -1 for a
    // top-level control. Set by the Grid that owns the control (the file's
    // ParentId is kept for GetID only), and used by every geometry look-up.
    void SetGridIndex(int index) { mGridIndex = index; }
    int GetGridIndex() const { return mGridIndex; }
    int GetType() const { return mType; }
    std::string GetName() const { return mName; }
    bool IsName(const std::string& name) const { return mName == name; }
    void SetName(const std::string& name) { mName = name; }
    bool isVisible() const { return mState != UI_STATE_HIDDEN; }
    bool isEnabled() const { return mState != UI_STATE_DISABLED; }
    bool IsFocusIn() const { return false; }
    GUIControlID GetNavigationID(UI_NAVIGATION_DIR dir) const;
    int32_t getState() const { return mState; }
    void setState(int32_t state) { mState = static_cast<UI_CONTROL_STATE>(state); }
    // Key code that presses a button from the keyboard; 0 = none. Screens
    // write it directly.
    int32_t& shortcutKey() { return mShortcutKey; }

    UIAnimation* GetAnimation() const { return mAnimation.get(); }
    const UIRenderObject& getRenderObject() const { return mRenderObject; }
    void setRenderObject(const UIRenderObject& quad) { mRenderObject = quad; }
    const UIRect& getBoundingBox() const { return mBoundingBox; }
    void SetRealBox(const UIRect& box) { mRealBox = box; }

    // Stores the size only; boxes and quad follow at the next UpdateRects.
    void SetSize(int width, int height);
    // Stores the position (relative to the Grid for a Grid child) only;
    // boxes and quad follow at the next UpdateRects.
    void SetPos(int x, int y) {
        mX = x;
        mY = y;
    }
    int GetPosX() const;
    int GetPosY() const;
    int GetWidth() const { return mWidth; }
    int GetHeight() const { return mHeight; }
    UIRect GetRealBox() const;
    bool IsAllInWindow() const;
    bool IsAllOutOfWindow() const;
    // Whether a touch at point (screen pixels) falls on the quad, edges
    // included. A quad of no area contains no point.
    bool ContainsPoint(const UIPoint& point) const;
    // Recomputes the quad from the bounding box and the current frame.
    void ApplyAnimation();

    void SetCurFrameOffsetX(int x) { mCurFrame.positionSize.x = static_cast<int16_t>(x); }
    void SetCurFrameOffsetY(int y) { mCurFrame.positionSize.y = static_cast<int16_t>(y); }
    int GetCurFrameOffsetX() const { return mCurFrame.positionSize.x; }
    int GetCurFrameOffsetY() const { return mCurFrame.positionSize.y; }
    void SetCurFrameAngle(Fixed angle) { mCurFrame.angle = angle; }
    void SetCurFrameOrigin(Fixed x, Fixed y);
    void SetCurFramePositionSize(const UIPositionSize& ps) { mCurFrame.positionSize = ps; }
    void SetCurFrameOpacity(Fixed opacity) { mCurFrame.setOpacity(opacity); }
    Fixed GetCurFrameOpacity() const { return mCurFrame.opacity; }
    const UIAnimationFrame& GetCurFrame() const { return mCurFrame; }
    void ResetCurFrame() { mCurFrame = UIAnimationFrame(); }

    void ActivateAnimation(const char* name, int loop);
    bool IsAnimationJustEnd(const char* name) const;
    bool IsAnimationEnd(const char* name) const;
    // Builds the animation of the element: AnimSetNum sets at most (no more
    // than the element's AnimationSet children); sets without a name or
    // without key frames are skipped, key times below 0 and opacities
    // outside 0..1 are clamped (each traced).
    void LoadAnimation(const TiXmlElement* element);

    // Eight hex digits red, green, blue, alpha into R | G << 8 | B << 16 |
    // A << 24; null or shorter than 8 characters gives 0, and a character
    // that is not a hex digit counts as the digit 0.
    static unsigned int convertColorFromString(const char* text);
    // The four page-file font names give 0 to 3; null or any other name 0.
    static int convertFontIDFromString(const char* name);

protected:
    // The Grid holding this control (the page's Grid at the grid index), or
    // null for a top-level control or when that page control is no Grid.
    const UIControl* parentGrid() const;
    // The box's width and height in 20.12 (magnitudes) and the pivot of the
    // current frame's origin in 20.12 page coordinates.
    void frameExtent(int32_t& width, int32_t& height) const;
    void framePivot(int32_t& px, int32_t& py) const;

    int32_t mX = 0;
    int32_t mY = 0;
    int32_t mWidth = 0;
    int32_t mHeight = 0;
    UI_CONTROL_STATE mState = UI_STATE_NORMAL;
    UIDialog* mPage = nullptr;
    int32_t mShortcutKey = 0;
    GUIControlID mId;
    std::string mName;
    GUIControlID mNavigation[4];
    int32_t mType = UI_TYPE_CONTROL;
    UIRect mBoundingBox;
    UIRenderObject mRenderObject;
    UIRect mRealBox;
    std::unique_ptr<UIAnimation> mAnimation;
    UIAnimationFrame mCurFrame;
    int32_t mApply = 1;
    int32_t mGridIndex = -1;
};

}  // namespace XGUI
