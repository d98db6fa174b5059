// CollisionResult: what the kart-to-kart resolver tells a kart about the
// frame's hit: the kart hit, where, in which direction, the kind of hit, the
// part and side of the kart that was hit, and which way to bounce.
#pragma once
#include "General/Math/Boolean.h"
#include "RacingEngine/Common/Vector3Fx.h"

class Car;

class CollisionResult {
public:
    // Side codes of calculate().
    enum ESideCode {
        ESC_None = -1,
        ESC_Front = 0,
        ESC_Rear = 1,
        ESC_Left = 2,
        ESC_Right = 3,
        ESC_FrontLeft = 4,
        ESC_FrontRight = 5,
        ESC_RearLeft = 6,
        ESC_RearRight = 7,
    };
    // Areas of the other kart's contact on this one.
    enum EArea { EA_FrontRear = 0, EA_Corner = 1, EA_Side = 2 };

    CollisionResult() = default;

    // Clears the per-frame fields; contact point, direction, side code and
    // bounce flag keep their values.
    void reset();
    void setCollisionCar(Car* car);
    // Side code from area, right and the contact point of this kart.
    void calculate();

    Boolean isFrontCollided() const;
    Boolean isRearCollided() const;
    Boolean isLeftSideCollided() const;
    Boolean isRightSideCollided() const;

    Car* mCollidedCar = nullptr;
    int mUnused = 0;
    Boolean mIsSecond = False;
    Vector3Fx mContactPoint;
    Vector3Fx mDirectionToOther;
    int mCollisionType = 0;
    int mSideCode = ESC_None;
    int mArea = EA_FrontRear;
    int mRight = 0;
    int mContactPointType = 0;
    Boolean mNear = False;
    Boolean mBounce = False;
    int mGuard = 0;

private:
    bool sideIs(int a, int b, int c) const;
};
