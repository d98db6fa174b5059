// CarCamera: the chase camera of the local player's kart as the kart sees
// it. The kart makes it at set-up through the creation hook that the race
// display registers (RacingEngine/Display/ChaseCamera, above the kart), puts
// it back at the start line and after a respawn, steps it in the ready and
// the go stages, points it at another kart and asks which view it shows
// and how it is placed; the kart deletes it. With no
// hook registered a kart has no chase camera.
#pragma once
#include "General/Math/Boolean.h"
#include "General/Math/FxTypes.h"

class Car;
class SResource;

class CarCamera {
public:
    virtual ~CarCamera() = default;

    // Back to the start state; with startLine the start-line camera begins.
    virtual void reset(Boolean startLine) = 0;
    virtual void setAttachedCar(Car* car) = 0;
    // One frame of the ready stage and of the go stage.
    virtual void updateReady(fx32 dt) = 0;
    virtual void update(fx32 dt) = 0;
    // How long the start-line camera runs.
    virtual fx32 getStartLineCameraDuration() const = 0;
    // The view shown (2: the driver's own view) and the placement mode
    // (2: the position curve).
    virtual int getViewSelector() const = 0;
    virtual int getMode() const = 0;

    // Makes the chase camera of car from its car resource, set up; null for
    // none.
    using Maker = CarCamera* (*)(Car& car, const SResource* carResource);
    // The registered maker's camera, or null when none is registered.
    static CarCamera* make(Car& car, const SResource* carResource);
    // Registers maker over those registered before; withdrawing it brings
    // back the one registered before it, withdrawing a maker that is not
    // registered changes nothing.
    static void Register(Maker maker);
    static void Withdraw(Maker maker);
};
