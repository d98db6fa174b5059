// ThrownBack: the obstacle that last threw a kart back along its own way,
// and where. A kart thrown back lands facing the obstacle at a standstill,
// and a computer driver keeps its line, so it would drive into the same
// obstacle again and again while the obstacle stands in that line; the
// obstacle lets such a kart through until it has driven clear of the place
// where it was thrown.
#pragma once
#include "RacingEngine/Common/Vector3Fx.h"

class ThrownBack {
public:
    // Clear once this far (on the ground plane) from where the kart was
    // thrown: twice as far as a throw at 15.0 a second carries it in a
    // second of flight, so the kart has come back through the obstacle.
    static constexpr fx32 kClearDistance = 30 * FX32_ONE;

    // The kart at position was thrown back by obstacle.
    void note(const void* obstacle, const Vector3Fx& position);
    // Forgets the obstacle once position is clear of the throw.
    void follow(const Vector3Fx& position);
    void clear() { mObstacle = nullptr; }
    // Whether obstacle is the one the kart is still to get past.
    bool passes(const void* obstacle) const { return obstacle != nullptr && obstacle == mObstacle; }

private:
    const void* mObstacle = nullptr;
    Vector3Fx mAt;
};
