// KartRamp: a ramp as the kart riding it sees it. While the kart is on a
// ramp its behaviour asks the ramp each frame whether the kart has left it
// and then for the surface height and normal under the kart, which the ramp
// stores on the kart. The ramps live in a module above the karts
// (RacingEngine/GamePlay/TrackObject/KartContact) and hand themselves to
// the kart (Car::setLastCollidedRamp) when it drives onto them.
#pragma once
#include "General/Math/FxTypes.h"
#include "RacingEngine/Common/Vector3Fx.h"
#include "RacingEngine/Physics/Contact/CollideResult.h"

class Car;
class CollideObject;

class KartRamp {
public:
    virtual ~KartRamp() = default;

    // The ramp's hit test against the kart; it lets the kart off the ramp
    // when the kart has left it.
    virtual CollideResult collide(CollideObject* other) = 0;
    // Height of the surface under the kart, stored on the kart.
    virtual fx32 updateRampHeightAtCarPosition(Car* car) const = 0;
    // Normal of the surface under the kart, stored on the kart.
    virtual Vector3Fx updateRampNormalAtCarPosition(Car* car) const = 0;
};
