// XGUI::UIDialog: one GUI page at run time. A new page is empty: it has no
// controls, so it has no animations, draws nothing and takes messages
// without reacting; loading a page file fills it.
#pragma once
#include <memory>
#include <vector>

#include "General/Math/Fixed.h"
#include "General/XGUI/UIMessage.h"

namespace XGUI {

class UIControl;

class UIDialog {
public:
    UIDialog();
    virtual ~UIDialog();
    UIDialog(const UIDialog&) = delete;
    UIDialog& operator=(const UIDialog&) = delete;

    // Hands a GUI message to the page's controls; always 0.
    int MsgProc(const UIMessage& msg);
    // Runs the page's controls for one frame.
    virtual void OnUpdate(Fixed step);
    // Draws the page.
    virtual void OnRender(int unused);

    // Page-wide animation queries and commands over the controls' animations.
    // Makes the sets called name the only active ones, looping as asked.
    void ActiveAnimation(const char* name, bool loop);
    // Whether any animation has a set called name.
    bool IsAnimationExist(const char* name) const;
    // Whether the set called name is active in any animation.
    bool IsActive(const char* name) const;
    // Whether the set called name has ended (or is not running) everywhere.
    bool IsAnimationEnd(const char* name) const;

    // The page's top-level controls, in page order; the page owns them.
    void AddControl(std::unique_ptr<UIControl> control);
    // The top-level control at index, or null outside the list.
    UIControl* GetTopControl(int index) const;
    int GetControlCount() const { return static_cast<int>(mControls.size()); }

private:
    std::vector<std::unique_ptr<UIControl>> mControls;

};

}  // namespace XGUI
