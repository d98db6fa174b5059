// The garage round state: it owns the ten garage scenes (made on entry,
// deleted on exit), logs the start of the game on entry from the menus and
// starts with the garage round page on its stack. It remembers where the
// round was entered from, which decides where the round returns to.
#pragma once
#include <cstdint>

#include "ZogKart/GameProcess/MainGameState/SharedPages/GarageGameState.h"
#include "ZogKart/GameProcess/MainGameState/SharedPages/RovadararSceneID.h"

// Where the garage round was entered from.
enum EEnterRovaDararFrom : int32_t { ERDF_DEVELOPER_MENU = 0, ERDF_MAIN_MENU = 1, ERDF_TOURNAMENT_END = 2 };

class RovadararState : public GarageGameState {
public:
    RovadararState();
    // Leaves the state first, so an active state's scenes go with it.
    ~RovadararState() override;

    // Set by the caller around its launch request; read on entry.
    void EnterFrom(EEnterRovaDararFrom from) { mEnterFrom = from; }
    EEnterRovaDararFrom GetEnterFrom() const { return mEnterFrom; }

    // Entry 0 and 1 log the game start ("CYG") and the area start; then the
    // ten scenes are made and the round page is pushed.
    void OnEnterState() override;
    // Deletes the scenes in id order.
    void OnExitState() override;

    // The scene of that id; null outside 0..9 and outside the state's active time.
    IScene* GetScene(EROVADARARSCENE id) const;
    using GarageGameState::PushScene;
    // Queues the scene of that id; a null scene is refused with the trace
    // of GameState::PushScene.
    bool PushScene(int id, ReservedAction action, WDataStreamShell* stream, const StateEvent* event) override;

private:
    void createScenes();

    IScene* mScenes[ERS_COUNT] = {};
    EEnterRovaDararFrom mEnterFrom = ERDF_DEVELOPER_MENU;
};
