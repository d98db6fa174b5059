// The player statistics page, menu scene 12. Until the page itself is built it is a plain screen with its name.
#pragma once
#include "ZogKart/GameProcess/MainGameState/MenuPlaceholder.h"

namespace XGUI {
class TournamentRecordMenu : public MenuPlaceholder {
public:
    explicit TournamentRecordMenu(GameState* owner) : MenuPlaceholder(owner, "TournamentRecordMenu") {}
};

}  // namespace XGUI
