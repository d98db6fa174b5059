// CollisionKarts: the running race's karts as the collision pass sees them:
// how many there are and, in the race's order, each as a collide object with
// its world position. The race lives in a module above the track
// (RacingEngine/Race), which registers its implementation when the program
// loads it, so that it is there wherever a race scene can exist; with none
// registered the big objects test no kart.
#pragma once
#include "RacingEngine/Common/Vector3Fx.h"

class CollideObject;

class CollisionKarts {
public:
    virtual ~CollisionKarts() = default;

    // The karts the running race has loaded; 0 without a race.
    virtual int getLoadedCarNum() const = 0;
    // The race's kart at index (0 .. getLoadedCarNum() - 1) and its place.
    virtual CollideObject* getCarByIndex(int i) const = 0;
    virtual const Vector3Fx& getCarPosition(int i) const = 0;

    // The registered karts, or null.
    static CollisionKarts* get();
    // Registers karts (null withdraws); withdrawing karts that are not the
    // registered ones changes nothing.
    static void Register(CollisionKarts* karts);
    static void Withdraw(CollisionKarts* karts);
};
