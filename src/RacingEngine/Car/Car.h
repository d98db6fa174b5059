// Car: a kart as the collision units see it: a collide object of class 8
// with a track position, its world position, its control type, whether it
// takes part in kart-to-kart collision, and its collision records. Driving,
// behaviour and drawing come with the kart itself.
#pragma once
#include "RacingEngine/Common/Vector3Fx.h"
#include "RacingEngine/GamePlay/TrackObject/CollideObject.h"
#include "RacingEngine/Physics/Contact/CollisionResult.h"
#include "RacingEngine/Physics/Contact/SpikeCollision.h"

class Car : public CollideObject {
public:
    // Control type of the local player's kart.
    static constexpr int kLocalPlayer = 0;

    Car();

    CollideResult collide(CollideObject*) override { return CollideResult(); }
    void onCollide(CollideInfo&) override {}
    ECollideObjectType getClass() const override { return ECO_Car; }
    // Id of the section the kart stands in, -1 before it is placed.
    int getTrackSectionIndex() const override;

    Boolean isCollidable() const { return mCollidable; }
    // Takes the kart out of its sub-space and adds it to the sub-space of
    // its current section.
    void reset();
    // Reads the kart-to-kart parameters ("cars" / "common" / "behavior").
    static void sInitCommonParameters();

    CollisionResult& getCollisionResult() { return mCollisionResult; }

    Vector3Fx mPosition;
    int mControlType = 1;
    Boolean mCollidable = True;
    CollisionResult mCollisionResult;
    SpikeCollisionResult mSpikeCollisionResult;
};
