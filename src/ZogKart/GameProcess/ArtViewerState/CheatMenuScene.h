// The "Cheat Menu": coins with every kart, every track the bank can pay for,
// every cup, and the curriculum override; each cheat changes the player's
// profile in memory and says so in a popup.
#pragma once
#include "ZogKart/GameProcess/ArtViewerState/DeveloperMenu.h"

class GameState;
class HackCurricularScene;

class CheatMenuScene : public DeveloperMenu<CheatMenuScene> {
public:
    enum Command : int32_t {
        CMD_UNLOCK_KARTS = 100,
        CMD_UNLOCK_TRACKS = 200,
        CMD_UNLOCK_CUPS = 300,
        CMD_HACK_CURRICULAR = 400,
        CMD_BACK = 500,
    };
    // The coins "Unlock Karts" adds before paying for the karts.
    static constexpr int32_t kKartCoins = 10000;

    CheatMenuScene(GameState* owner, HackCurricularScene* hackMenu);
    ~CheatMenuScene() override;

    void OnEnterScene();
    void OnCommand(int command, DeveloperMenuItem* item);

    HackCurricularScene* GetHackMenu() const { return mHackMenu; }

private:
    void showPopup(const char* text);

    GameState* mOwner;
    HackCurricularScene* mHackMenu;  // owned
};
