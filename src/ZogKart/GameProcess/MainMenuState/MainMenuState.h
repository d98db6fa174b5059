// The main menu state: the front end of the game. It owns the 24 menu scenes
// (made on entry, deleted on exit), chooses the stack it starts with (the
// splash on the program's first entry, else the main menu page, with the
// kart and track pages or a return scene above it when asked), and asks the
// home key's "return to the main menu?" question over the deeper pages. The
// race and the garage round come back to it through the game manager's
// registered way out.
#pragma once
#include <cstdint>

#include "General/Base/Event.h"
#include "General/BaseFramework/GameState.h"
#include "ZogKart/GameProcess/MainMenuState/MenuShared/MainMenuSceneID.h"
#include "ZogKart/GameProcess/Popup/PopupMsg.h"

class MainMenuState : public GameState {
public:
    // The voice cue of the home key's question.
    static constexpr const char* VoiceBackQuery = "h_BN_AreYSrYWntTRtrnTThMnMn_4";
    // Program-wide: true when the program starts; the first entry clears it,
    // so the splash plays once per run.
    static bool FirstTime;

    MainMenuState();
    ~MainMenuState() override;

    void OnEnterState() override;
    void OnExitState() override;

    using GameState::PushScene;
    // Queues the scene of that id. An id outside 0..23 or a scene not made
    // traces "GameState::PushScene failed : new scene is NULL!" and answers
    // false, changing nothing.
    bool PushScene(EMAINMENUSCENE id, ReservedAction action, WDataStreamShell* stream, const StateEvent* event);
    // The scene of that id; null outside 0..23 and outside the state's active time.
    IScene* GetMenuScene(EMAINMENUSCENE id) const;
    // The same two by a plain index: the pages, which know their state only
    // as the owner of the scene table, push and find each other through these.
    bool PushScene(int index, ReservedAction action, WDataStreamShell* stream, const StateEvent* event) override;
    IScene* GetStaticScene(int index) const override;

    // The next entry opens the kart and track pages above the main menu page.
    void GoNextTrack() { mGoNextTrack = true; }
    // The scene the next entry opens above the main menu page (0: none).
    void SetReturnScene(EMAINMENUSCENE id) { mReturnScene = id; }
    EMAINMENUSCENE GetReturnScene() const { return mReturnScene; }
    // Asks the game manager to launch this state and sets the return scene
    // (0..23; any other is refused). False when no launch was requested.
    bool ReturnToFrontEnd(int32_t returnScene);
    bool IsGoNextTrack() const { return mGoNextTrack; }

    // Whether the home key's question may open over the top scene now.
    bool CanPopBackMenu();
    // The home key: opens the question over any page but the main menu page. Always true.
    bool InputMsgHandler(const InputMessage& msg);

    // The question popup's opened, button and closed handlers.
    void BackQuery(PopupMsgEventArgs& args);
    void OnCanClosePopup(PopupMsg::ButtonEventArgs& args);
    void BackToMainMenu(PopupMsg::CloseEventArgs& args);

    int GetBackQueryVoiceSequence() const { return mBackQueryVoice; }

private:
    void createScenes();
    void pushEntryStack();
    void prepareKartPage();
    bool mainMenuSceneOnTop() const;

    int mBackQueryVoice = 0;
    IScene* mScenes[EMMS_COUNT] = {};
    bool mGoNextTrack = false;
    EMAINMENUSCENE mReturnScene = EMMS_MAIN_MENU;
};
