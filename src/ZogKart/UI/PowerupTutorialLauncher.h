// What the heads-up display asks of the race mode when the player gets a
// power-up: to show its power-up tutorial when that is due. The race modes
// that have one implement it; the display finds it on the current race.
#pragma once

class PowerupTutorialLauncher {
public:
    virtual ~PowerupTutorialLauncher() = default;
    virtual void LaunchPowerupTutorial() = 0;
};
