// The track records page, menu scene 14. Until the page itself is built it is a plain screen with its name.
#pragma once
#include "ZogKart/GameProcess/MainGameState/MenuPlaceholder.h"

namespace XGUI {
class RaceRecordMenu : public MenuPlaceholder {
public:
    explicit RaceRecordMenu(GameState* owner) : MenuPlaceholder(owner, "RaceRecordMenu") {}
};

}  // namespace XGUI
