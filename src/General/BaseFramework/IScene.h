// The abstract scene of a game state's scene stack.
#pragma once
#include "General/BaseFramework/DataStreamShell.h"
#include "General/BaseFramework/InputMessage.h"
#include "General/Math/Fixed.h"

class IScene {
public:
    virtual ~IScene() = default;
    // Called when the scene is pushed, with a reader over its parameters.
    virtual void EnterScene(RDataStreamShell& params) {}
    // Called when another scene is pushed over this one.
    virtual void SuspendScene() {}
    // Called when the scene above this one was popped.
    virtual void ResumeScene() {}
    // Called when the scene leaves the stack; the scene may delete itself here.
    virtual void ExitScene() {}
    virtual bool Update(Fixed step) = 0;
    virtual void Render() {}
    virtual bool ProcessTransitionIn(Fixed step) { return true; }
    virtual bool ProcessTransitionOut(Fixed step) { return true; }
    virtual bool RenderTransitionIn() { return true; }
    virtual bool RenderTransitionOut() { return true; }
    // True when the message was handled.
    virtual bool InputMsgHandler(const InputMessage& msg) { return false; }
};
