// VOR_Giraffe: the giraffe (class 33), an invisible obstacle that rises
// from below the road, stands a while and sinks again after random waits.
// While it is not fully down, a kart touching its circle is turned over and
// thrown along the circle's edge (a computer kart it threw passes it on its
// way in again). Its sprite goes to a billboard call that draws nothing.
#pragma once
#include <cstdint>

#include "RacingEngine/GamePlay/TrackObject/Path/GiraffeResources.h"
#include "RacingEngine/Track/TrackObject.h"

class VOR_Giraffe : public TrackObject {
public:
    enum State : int32_t { Down = 0, Rising = 1, Lowering = 2, Up = 3 };

    explicit VOR_Giraffe(GiraffeResources& resource) : mResource(resource) {}
    // A giraffe made without a texture manager has no resource of its
    // kind: it uses an empty one (no size, no speed).
    explicit VOR_Giraffe(GiraffeResources* resource) : VOR_Giraffe(resource != nullptr ? *resource : emptyResource()) {}

    ECollideObjectType getClass() const override { return ECO_Giraffe; }
    // Its section, the road point and "interval"; no reset (the manager's
    // reset of all objects starts it). False when the placement is refused.
    Boolean init(const SResource* entry, TextureManager* textures) override;
    // Back in its section's sub-space, down, with a new wait.
    void reset() override;
    // One step of the down, rising, up, lowering cycle, then the visibility.
    void update(fx32 dt) override;
    // Hands the sprite to the billboard call that draws nothing.
    void render() override;
    // A kart whose capsule touches the circle while the giraffe is not
    // down: the move to its previous point plus its slide along the
    // tangent, the speed and the turn-over flag in a hit block. Not a
    // computer kart this giraffe threw that has not yet driven clear of it
    // (Car::noteThrownBack): thrown back towards where it came from, it
    // lands facing the giraffe and would drive into it again.
    CollideResult collide(CollideObject* other) override;
    // Turns the kart over and throws it at speed 10.0 along the block's
    // vector (or only moves it when the block's flag is clear); the throw is
    // noted on the kart.
    void onCollide(CollideInfo& info) override;
    void renderShadow() {}

    // The wait while down: (interval + r) x the multiplier, r a random
    // fx32 in [2.0, 4.0).
    void startWait();

    GiraffeResources& mResource;
    fx32 mInterval = 0;
    fx32 mIdleTimer = 0;
    fx32 mTopTimer = 0;
    fx32 mTravel = 0;
    int32_t mState = Down;
    Vector3Fx mGroundPosition;

private:
    static GiraffeResources& emptyResource();
    // Moves y by the step of this update; True once the whole height is
    // travelled (y then stands at the end).
    Boolean travel(fx32 dt, int direction);
};
