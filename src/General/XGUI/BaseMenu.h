// XGUI::BaseMenu: the base of every menu screen. A scene of a game state's
// scene stack that shows one GUI page and receives that page's events: it
// loads the page when entered and deletes it when left, plays the page's
// "in" animation with input blocked, then loops "loop" with input allowed.
#pragma once
#include <string>

#include "General/BaseFramework/GameState.h"
#include "General/BaseFramework/IScene.h"
#include "General/XGUI/GUIEventCallbackHandler.h"
#include "General/XGUI/UIDialog.h"

namespace XGUI {

class BaseMenu : public IScene, public GUIEventCallbackHandler {
public:
    // The entrance animation and the idle animation of a menu page.
    static constexpr const char* kInAnimation = "in";
    static constexpr const char* kLoopAnimation = "loop";

    // Entrance states: "in" playing (input off), "in" ended in this update,
    // idle.
    enum EntranceState : int32_t { ENTRANCE_PLAYING = 0, ENTRANCE_JUST_ENDED = 1, ENTRANCE_IDLE = 2 };

    explicit BaseMenu(GameState* owner);
    BaseMenu(const char* page, GameState* owner);
    // The page is deleted by ExitScene or UnLoad, and here when still held.
    ~BaseMenu() override;
    BaseMenu(const BaseMenu&) = delete;
    BaseMenu& operator=(const BaseMenu&) = delete;

    // Loads the page file, then starts "in" (input off) or, without "in",
    // loops "loop" (input on). The parameters are not read.
    void EnterScene(RDataStreamShell& params) override;
    void SuspendScene() override {}
    void ResumeScene() override {}
    // Deletes the page.
    void ExitScene() override;
    // Runs the page for one frame; turns input and "loop" on in the update
    // in which "in" ends. True.
    bool Update(Fixed step) override;
    // Draws the page (there must be one: the scene was entered).
    void Render() override;
    bool InputMsgHandler(const InputMessage& msg) override;

    // A new page loaded from the page file page, with this menu as its
    // event receiver and its default-focus button focused. A page that
    // cannot be loaded is reported as an error ("Loading menu file [ %s ]
    // is failed!"); when the error handler recovers, false and the page
    // stays empty.
    bool Load(const char* page);
    void UnLoad();
    // True from the end of the update in which "in" ended until the start
    // of the next update.
    bool IsInJustFinish() const { return mEntrance == ENTRANCE_JUST_ENDED; }

    UIDialog* GetDialog() const { return mDialog; }
    GameState* GetOwner() const { return mOwner; }
    const std::string& GetPageFile() const { return mPageFile; }
    int32_t GetEntranceState() const { return mEntrance; }

protected:
    std::string mPageFile;
    UIDialog* mDialog = nullptr;
    GameState* mOwner = nullptr;
    int32_t mEntrance = ENTRANCE_IDLE;

    // Both input flags of the page (nothing without a page).
    void setInput(int on);
};

}  // namespace XGUI
