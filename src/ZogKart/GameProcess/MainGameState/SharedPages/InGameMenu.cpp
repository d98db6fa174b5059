// The pause page's voice table.
#include "ZogKart/GameProcess/MainGameState/SharedPages/InGameMenu.h"

// A fresh map is built on each call; its keys must match the control names in the pause page's
// layout, or PlayControlVoice finds no cue.
std::map<std::string, std::string> GetPageVoiceControlMap() {
    return {{"Pause_returntogame", "h_BN_ReturnToGame_4"},
            {"Pause_restartrace", "h_BN_RestartRace_4"},
            {"Pause_controls", "h_BN_Controls_4"},
            {"Pause_quitgame", "h_BN_QuitGame_4"}};
}
