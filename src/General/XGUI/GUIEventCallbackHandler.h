// The receiver of a GUI page's events (a button pressed, clicked, the
// default control focused), with the control that sent it and the data the
// receiver registered.
#pragma once

namespace XGUI {

class UIControl;

class GUIEventCallbackHandler {
public:
    virtual ~GUIEventCallbackHandler() = default;
    virtual void EventHandler(unsigned int event, UIControl* control, void* data) = 0;
};

}  // namespace XGUI
