// The main game state: the race. It keeps the menu information in which the
// menus leave the player's choice of play mode, kart, track and cup, the
// tournament race index, and a table of 22 scenes by id, which the state
// makes when it is entered (ids 0, 5, 7 and 8 stay empty) and deletes when it
// leaves; it pushes the main game scene at once. The menu information, the
// race index and the six tournament standings live as long as the state.
#pragma once
#include <memory>

#include "General/BaseFramework/GameState.h"
#include "RacingEngine/Car/Driver/CarDriverInfo.h"
#include "RacingEngine/Race/Setup/MenuInfo.h"
#include "RacingEngine/Track/TrackID.h"
#include "ZogKart/GameProcess/MainGameState/SharedPages/MainGameSceneID.h"

class MainGameState : public GameState {
public:
    // The menu information starts at track 0, driver 0, cup 0, not reversed
    // and play mode 3 (undefined), its standings pointing to the state's six
    // records. Loads the track preview's voice lines; without them the
    // program stops.
    MainGameState();
    ~MainGameState() override;

    // Makes the scene table in its fixed order, registers the menu
    // information with the race (which reads a tournament's standings) and
    // pushes the main game scene; with "Levels.DeveloperLand.Enable" set,
    // its parameters hold the developer land's location -4.
    void OnEnterState() override;
    // Deletes every scene of the table and withdraws the registration.
    void OnExitState() override;

    using GameState::PushScene;
    // Queues the table entry id; an empty entry is refused with the trace of
    // GameState's push, an id outside 0..21 is traced; both answer false.
    bool PushScene(int id, ReservedAction action, WDataStreamShell* stream, const StateEvent* event) override;
    // The table entry; null when empty, and traced null outside 0..21.
    IScene* GetStaticScene(int id) const override;

    MenuInfo* GetMenuInfo() { return &mMenuInfo; }
    // Stores the track in the menu information and in the race settings,
    // then logs the area start of the current game mode and that track.
    void SetTrack(ETrackID track);
    void SetKart(CarDriverInfo::DriverType kart) { mMenuInfo.mDriverType = kart; }
    void SetTrackCup(int cup) { mMenuInfo.mCup = cup; }
    // Stores the play mode, then logs the game start of that mode.
    void SetPlayMode(QuickOrTournamentRace mode);
    // The six race points and the tournament race index back to 0; the
    // standings stay for the standings page to overwrite.
    void ResetTournamentTrackIndex();
    int GetTournamentTrackIndex() const { return mTournamentTrackIndex; }
    void IncreaseTournamentTrackIndex() { ++mTournamentTrackIndex; }
    // Stores the points of kart slot 0..5; another slot is traced and false.
    bool SetRacePoint(int points, int slot);

private:
    // The race's query: the menu information of the entered main game state
    // and its tournament race index.
    static const MenuInfo* queryMenuInfo(int& tournamentTrackIndex);
    void createScenes();
    void deleteScenes();

    IScene* mScenes[EMGS_COUNT] = {};
    // The six tournament standings, freed after the state's exit.
    std::unique_ptr<TournamentStanding[]> mStandings;
    MenuInfo mMenuInfo;
    int mTournamentTrackIndex = 0;
};
