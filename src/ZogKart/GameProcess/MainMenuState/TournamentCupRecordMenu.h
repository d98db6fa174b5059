// The cup records page, menu scene 13. Until the page itself is built it is a plain screen with its name.
#pragma once
#include "ZogKart/GameProcess/MainGameState/MenuPlaceholder.h"

namespace XGUI {
class TournamentCupRecordMenu : public MenuPlaceholder {
public:
    explicit TournamentCupRecordMenu(GameState* owner) : MenuPlaceholder(owner, "TournamentCupRecordMenu") {}
};

}  // namespace XGUI
