// SilentHud: the race modes' display until the game's display registers its
// own creation hook: it shows nothing.
#pragma once
#include "RacingEngine/Race/RaceHud.h"

class SilentHud : public RaceHud {
public:
    void unInit() override {}
    void update(fx32) override {}
    void render() override {}
    void showPowerUp(EWeaponType) override {}
    void OnPowerupAcquired(PowerupAcquiredEventArgs&) override {}
};
