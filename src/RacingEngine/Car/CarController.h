// CarController: what drives a kart: once per racing frame (or per frame
// of the ready stage) it writes an action into the kart's behaviour; it
// never moves the kart itself. Each concrete kind fixes its kind number;
// every controller takes the next frame id at construction. The concrete
// kinds live in a module above the kart (RacingEngine/Car/Controller); the
// kart makes them through the creation hook that module registers
// (CarControllerHook); with none registered a kart has no controller.
#pragma once
#include <cstdint>

#include "General/Math/Boolean.h"
#include "General/Math/FxTypes.h"

class Car;
class VORCarBehavior;

class CarController {
public:
    // Kinds of controller.
    enum : int32_t {
        CONTROLLER_PLAYER = 1,
        CONTROLLER_CPU = 3,
        CONTROLLER_ENDRACE = 5,
        CONTROLLER_AI = 7,
    };

    CarController(VORCarBehavior* behavior, Car* car);
    virtual ~CarController() = default;
    CarController(const CarController&) = delete;
    CarController& operator=(const CarController&) = delete;

    virtual void init() {}
    virtual void reset() {}
    virtual void update(fx32 dt) = 0;
    virtual void updateOnStartGrid(fx32 dt) = 0;

    int getControllerType() const { return mControllerType; }
    int getFrameId() const { return mFrameId; }
    VORCarBehavior* getBehavior() const { return mBehavior; }
    Car* getCar() const { return mCar; }
    // The nearest other kart of the race ahead within range (a distance
    // along the track, the shorter way round), which range then holds; null
    // and range kept when there is none. Behind: the nearest one whose
    // (negative) distance lies above range.
    Car* getAheadCar(fx32& range) const;
    Car* getBehindCar(fx32& range) const;

    // The gap rule for passing a kart at factor other (side ratio x 100)
    // from factor own: the middle of the wider side, towards the centre
    // when the other kart hugs a border (within laneGap of it). Halved by an
    // arithmetic shift (towards minus infinity) or, with byDivision, by a
    // division (towards 0).
    static fx32 gapRule(fx32 other, fx32 own, fx32 laneGap, Boolean byDivision);
    // This kart's factor: its side ratio on its lane times 100.
    fx32 ownFactor() const;
    // A kart's factor: its side ratio times 100, held within the 32-bit
    // range (a kart fallen far off its lane has a huge ratio).
    static fx32 sideFactorOf(const Car& car);

    // The next frame id; the race sets it to 0 before it creates its karts.
    static int32_t sFrameIdCount;

    // The player's controller drives itself towards the kart's auto-drive
    // side ratio while set (the kart switches it); the others ignore it.
    Boolean mAutoDrive = False;

    // Makes a controller of kind (CONTROLLER_PLAYER, CONTROLLER_AI or
    // CONTROLLER_ENDRACE) for car, not yet initialised; null for none.
    using Maker = CarController* (*)(Car& car, int kind);
    // The registered maker's controller, or null when none is registered.
    static CarController* make(Car& car, int kind);
    // Registers maker over those registered before; withdrawing it brings
    // back the one registered before it, withdrawing a maker that is not
    // registered changes nothing.
    static void Register(Maker maker);
    static void Withdraw(Maker maker);

protected:
    // Adds action bits to the behaviour's incoming action.
    void addAction(int32_t bits);
    // The steering value (0 none, 1 left, 2 right) into the incoming action
    // and, with alsoCurrent, into the action of this frame, so that it steers
    // even when no action bit is set.
    void setSteering(int32_t steering, Boolean alsoCurrent);

    int32_t mControllerType = 0;
    int32_t mFrameId;
    VORCarBehavior* mBehavior;
    Car* mCar;
};
