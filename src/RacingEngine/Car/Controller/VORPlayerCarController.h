// VORPlayerCarController: the local player's kart, driven by the pad's held
// and pressed masks: arrows steer, A accelerates, a shoulder brakes, B
// answers the caught jellyfish or fires the power-up, a shoulder press lets
// the jellyfish go. The auto-drive (the kart keeps a side ratio on its own)
// runs only when the kart switches it on, which nothing does.
#pragma once
#include "RacingEngine/Car/CarController.h"

class TrackSection;

class VORPlayerCarController : public CarController {
public:
    VORPlayerCarController(VORCarBehavior* behavior, Car* car) : CarController(behavior, car) {
        mControllerType = CONTROLLER_PLAYER;
    }

    void reset() override { mAutoDrive = False; }
    // The buttons, unless the input is switched off.
    void update(fx32 dt) override;
    void updateOnStartGrid(fx32) override {}

    // The button mapping of one frame.
    void driveController();
    // The item buttons of one frame.
    void useItem();
    // The dormant auto-drive: steer towards the kart's auto-drive side
    // ratio, the item buttons, and accelerate unless the hop bit is set.
    void autoDrive();
    // The steering step of the auto-drive towards side alone.
    void driveInLine(fx32 side);
    // Never called: the factor that passes a kart at factor side (the gap
    // rule with the player's lane gap of 40.0, halved by division).
    fx32 findEmptyLane(fx32 side) const;
    // Never called: the factor that passes the nearest kart ahead (behind
    // on a reversed race) within 50.0, when it is nearer than 10.0 (the
    // gap rule, halved by a shift); 0 otherwise.
    fx32 getExpectedFactorInNormalRoad(const TrackSection* section, Boolean reversed) const;

    int32_t mInputEnabled = 1;

private:
    // The "brake" cue, for a player kart that starts braking at speed on
    // the ground without a caught jellyfish while the race runs.
    void playBrakeCue() const;
};
