// BasicMenuScene: a scene that owns one GUI page and draws it in screen
// pixels (origin at the top left). A BaseMenuState keeps it under its menu
// id, which the derived scene sets.
#pragma once
#include "General/BaseFramework/GameState.h"
#include "General/BaseFramework/IScene.h"
#include "General/XGUI/GUIEventCallbackHandler.h"
#include "General/XGUI/UIDialog.h"

class BasicMenuScene : public IScene, public XGUI::GUIEventCallbackHandler {
public:
    explicit BasicMenuScene(GameState* owner);
    // Deletes the page.
    ~BasicMenuScene() override;
    BasicMenuScene(const BasicMenuScene&) = delete;
    BasicMenuScene& operator=(const BasicMenuScene&) = delete;

    // Replaces the page with a new, empty one (the name is not used).
    void Init(const char* name);

    // Starts the page's "in" animation; the parameters are not read.
    void EnterScene(RDataStreamShell& params) override;
    void SuspendScene() override {}
    void ResumeScene() override {}
    // Deletes the page.
    void ExitScene() override;
    bool Update(Fixed step) override;
    void Render() override;
    // Updates, then answers whether the page's "out" animation (when it has
    // one) has ended, starting it first when it is not active.
    bool ProcessTransitionOut(Fixed step) override;
    bool RenderTransitionOut() override;
    // The message goes to the page as a GUI message.
    bool InputMsgHandler(const InputMessage& msg) override;
    // Pixel projection with alpha blending around the page's drawing.
    virtual void BeginRender();
    virtual void EndRender();
    void EventHandler(unsigned int event, XGUI::UIControl* control, void* data) override {}

    int GetMenuID() const { return mMenuID; }
    XGUI::UIDialog* GetDialog() const { return mDialog; }
    GameState* GetOwner() const { return mOwner; }

protected:
    XGUI::UIDialog* mDialog;
    GameState* mOwner;
    int mMenuID;
};
