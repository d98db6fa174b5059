// ThrownBack: the obstacles that threw a kart back along its own way, each
// with where it did. A kart thrown back lands facing the obstacle at a
// standstill, and a computer driver keeps its line, so it would drive into
// the same obstacle again and again while the obstacle stands in that line;
// each such obstacle lets the kart through until it has driven clear of the
// place where that obstacle threw it. Every thrower is kept, not only the
// last: two obstacles on one line would otherwise pass a kart back and forth
// between them, each forgetting the other's throw.
#pragma once
#include "RacingEngine/Common/Vector3Fx.h"

class TrackObject;

class ThrownBack {
public:
    // Clear once this far (on the ground plane) from where the kart was
    // thrown: twice as far as a throw at 15.0 a second carries it in a
    // second of flight, so the kart has come back through the obstacle.
    static constexpr fx32 kClearDistance = 30 * FX32_ONE;
    // Throws kept at once, far more than the throwing obstacles within 30.0
    // of any place of a track; a thrower beyond them forgets the oldest.
    static constexpr int kKept = 8;

    // The kart at position was thrown back by obstacle (a throw by an
    // obstacle already kept moves its place to position).
    void note(const TrackObject* obstacle, const Vector3Fx& position);
    // Forgets each obstacle that threw the kart more than kClearDistance
    // from position.
    void follow(const Vector3Fx& position);
    // Forgets every obstacle (the kart was put somewhere else).
    void clear();
    // Whether obstacle is one the kart is still to get past.
    bool passes(const TrackObject* obstacle) const;

private:
    struct Throw {
        const TrackObject* obstacle = nullptr;
        Vector3Fx at;
    };
    void forget(int i);

    Throw mThrows[kKept];
    int mCount = 0;  // mThrows[0 .. mCount), oldest first
};
