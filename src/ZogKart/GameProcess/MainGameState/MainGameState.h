// The main game state: the race. It keeps the menu information in which the
// menus leave the player's choice of play mode, kart and track, and a table
// of scenes by id; so far the table holds the main game scene (id 1), the
// pause menu (id 6) and the controls page (id 12), which the state makes
// when it is entered and deletes when it leaves; it pushes the main game
// scene at once.
#pragma once
#include "General/BaseFramework/GameState.h"
#include "RacingEngine/Car/Driver/CarDriverInfo.h"
#include "RacingEngine/Race/Setup/MenuInfo.h"
#include "ZogKart/GameProcess/MainGameState/MainGameSceneID.h"

class MainGameState : public GameState {
public:
    // The menu information starts at track 0, driver 0, not reversed and
    // play mode 3 (undefined).
    MainGameState();
    ~MainGameState() override;

    // Makes the scene table, pushes the main game scene and registers the
    // menu information with the race (which reads a tournament's standings).
    void OnEnterState() override;
    // Deletes every scene of the table and withdraws the registration.
    void OnExitState() override;

    using GameState::PushScene;
    // Queues the table entry id; false for an empty entry or an id outside
    // the table.
    bool PushScene(int id, ReservedAction action, WDataStreamShell* stream, const StateEvent* event) override;
    // The table entry; null when empty or outside the table.
    IScene* GetStaticScene(int id) const;

    MenuInfo* GetMenuInfo() { return &mMenuInfo; }
    // Stores the track in the menu information and in the race settings.
    void SetTrack(int track);
    void SetKart(CarDriverInfo::DriverType kart) { mMenuInfo.mDriverType = kart; }
    void SetPlayMode(QuickOrTournamentRace mode) { mMenuInfo.mPlayMode = mode; }
    int GetTournamentTrackIndex() const { return mTournamentTrackIndex; }

private:
    // The race's query: the menu information of the entered main game state
    // and its tournament race index.
    static const MenuInfo* queryMenuInfo(int& tournamentTrackIndex);

    IScene* mScenes[EMGS_COUNT] = {};
    MenuInfo mMenuInfo;
    int mTournamentTrackIndex = 0;
};
