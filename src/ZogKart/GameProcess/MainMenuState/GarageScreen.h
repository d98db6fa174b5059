// The page the main menu's garage button opens while the garage round has no
// scenes of its own: a plain screen with its name, left with B like the other
// pages that are not built yet. Launching the garage state instead would
// leave the player on a frozen picture without music and without a way back.
#pragma once
#include "ZogKart/GameProcess/MainMenuState/MenuPlaceholder.h"

namespace XGUI {
class GarageScreen : public MenuPlaceholder {
public:
    explicit GarageScreen(GameState* owner) : MenuPlaceholder(owner, "Garage") {}
};

}  // namespace XGUI
