// XGUI::UIDialog: one GUI page at run time. It holds the controls created
// from a page file, the focused, pressed and default controls and the one
// receiver of its events; it routes GUI messages to its controls, moves focus
// with the direction keys, updates and draws its controls in the 320 x 240
// page space and drives their animations page-wide.
//
// Choices made here: the draw-all flag starts at 0 (controls wholly off the
// screen are skipped by OnRender); a default control that cannot take focus
// leaves the focus empty. Page names longer than 94 characters are refused,
// Render clamps its index range to the page, and the navigation walk stops
// after as many steps as the page has controls.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "General/Math/Fixed.h"
#include "General/XGUI/UIMessage.h"
#include "General/XGUI/UITypes.h"

struct InputMessage;
class TiXmlElement;

namespace XGUI {

class UIControl;
class GUIEventCallbackHandler;

// Event the page sends when its default control takes focus.
inline constexpr unsigned int kUIEventDefaultFocus = 2305;
// Longest page name "Page/" + name fits the 100-byte member name with.
inline constexpr size_t kPageNameMax = 94;

class UIDialog {
public:
    UIDialog();
    virtual ~UIDialog();
    UIDialog(const UIDialog&) = delete;
    UIDialog& operator=(const UIDialog&) = delete;

    // Loads "Page/" + name from the user-interface archive, appending one
    // control per recognised element; false (page left empty) for a missing
    // or malformed file, no archive, or a name over kPageNameMax (traced).
    bool Load(const char* name);
    // Appends one control per recognised child element of root (a page
    // file's root element), in document order; Load's second half.
    void LoadControls(const TiXmlElement* root);
    // Drops focus and pressed control and deletes every control.
    void RemoveAllControls();
    virtual void Release();

    void SetCallback(GUIEventCallbackHandler* handler, void* data);
    // Calls the handler with (event, control, data) when one is set and send
    // is not 0.
    void SendEvent(unsigned int event, int send, UIControl* control);

    // By name in page order, Grid children right after their Grid.
    UIControl* GetControl(const char* name) const;
    // Parent -1: the top-level control sub; otherwise child sub of the Grid
    // at index parent; null for anything else.
    UIControl* GetControl(GUIControlID id) const;
    // A Grid child of the given type code, else null.
    UIControl* GetControl(GUIControlID id, unsigned int type) const;
    int GetControlNums() const { return static_cast<int>(mControls.size()); }
    // The last visible, enabled, not transparent top-level control under point.
    UIControl* GetControlAtPoint(const UIPoint& point) const;

    bool RequestFocus(UIControl* control);
    void ClearFocus();
    void SetPressedControl(UIControl* control) { mPressed = control; }
    UIControl* GetPressedControl() const { return mPressed; }
    UIControl* GetFocusControl() const { return mFocus; }
    bool SetDefaultControlID(GUIControlID id);
    bool SetDefaultControl(const char* name);
    GUIControlID GetDefaultControlID() const { return mDefault; }
    UIControl* GetDefaultFocusControl();
    bool RequestDefaultFocus();
    bool OnNavFocus(UI_NAVIGATION_DIR dir);
    void FocusDefaultControl();
    void Refresh();
    void BackFocus();
    bool IsFocusInFinished();

    // Kind 1 to 9 dispatch to the controls; always 0.
    int MsgProc(const UIMessage& msg);
    virtual int InputMsgHandler(const InputMessage& msg);
    // Default focus, then every top-level control's Update.
    virtual void OnUpdate(Fixed step);
    // Draws the page (Render over every control with the draw-all flag);
    // the argument is not used.
    virtual void OnRender(int unused);
    // Draws the top-level controls first .. end - 1 (both clamped to the
    // page), with all in place of the draw-all flag.
    virtual void Render(int first, int end, int all);
    void BeginRender();
    void EndRender();

    int GetKeyInput() const { return mKeyInput; }
    void SetKeyInput(int on) { mKeyInput = on; }
    int GetTouchInput() const { return mTouchInput; }
    void SetTouchInput(int on) { mTouchInput = on; }
    int GetDrawAll() const { return mDrawAll; }
    // Where BeginRender places the page (0, 0 unless set).
    void SetOffset(int x, int y) {
        mOffsetX = x;
        mOffsetY = y;
    }

    // Page-wide animation queries and commands over every animation of the
    // top-level controls and their Grid children.
    bool IsAnimationExist(const char* name) const;
    bool IsAnimationEnd(const char* name) const;
    void ActiveAnimation(const char* name, bool loop);
    void ActiveAnimation(bool active, bool loop);
    bool IsActive(const char* name) const;
    bool IsAnyAnimationActived() const;
    // Stops the top-level controls' animations (Grid children untouched).
    void StopAnimation();
    std::string GetPageInAnimation() const { return std::string(); }

    // The page's top-level controls, in page order; the page owns them.
    void AddControl(std::unique_ptr<UIControl> control);
    // The top-level control at index, or null outside the list.
    UIControl* GetTopControl(int index) const;

private:
    // Calls fn on every animation of the page (Grid children included).
    template <class Fn>
    void forEachAnimation(Fn fn) const;
    // The neighbour focus would move to, or null (none, back at the focus,
    // or the walk ran over as many controls as the page holds).
    UIControl* navigationTarget(UI_NAVIGATION_DIR dir) const;
    int controlCountWithChildren() const;
    void dispatchMouse(const UIMessage& msg);
    void dispatchKey(const UIMessage& msg);

    int32_t mKeyInput = 1;
    int32_t mTouchInput = 1;
    int32_t mOffsetX = 0;
    int32_t mOffsetY = 0;
    UIControl* mFocus = nullptr;
    UIControl* mPressed = nullptr;
    GUIControlID mDefault;
    GUIEventCallbackHandler* mHandler = nullptr;
    void* mHandlerData = nullptr;
    std::vector<std::unique_ptr<UIControl>> mControls;
    int32_t mDrawAll = 0;
};

}  // namespace XGUI
