// The "Developer Menu": starts the game or opens the cheats. It also answers
// the commands that open the track and kart viewers and the garage round,
// which none of its lines carries.
#pragma once
#include "ZogKart/GameProcess/ArtViewerState/DeveloperMenu.h"

class GameState;
class CheatMenuScene;

class DeveloperScene : public DeveloperMenu<DeveloperScene> {
public:
    enum Command : int32_t {
        CMD_START_GAME = 100,
        CMD_TRACK_VIEWER = 200,
        CMD_KART_VIEWER = 300,
        CMD_GARAGE = 500,
        CMD_CHEAT_MENU = 600,
    };

    DeveloperScene(GameState* owner, CheatMenuScene* cheatMenu);
    ~DeveloperScene() override;

    void OnEnterScene();
    void OnCommand(int command, DeveloperMenuItem* item);

    CheatMenuScene* GetCheatMenu() const { return mCheatMenu; }

private:
    GameState* mOwner;
    CheatMenuScene* mCheatMenu;  // owned
};
