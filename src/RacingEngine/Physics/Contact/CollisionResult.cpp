// CollisionResult: reset, side code and the side queries.
#include "RacingEngine/Physics/Contact/CollisionResult.h"

#include "General/Debug/Assert.h"
#include "RacingEngine/Physics/Shapes/Capsule2D.h"

// mSideCode is left as it was, but mCollidedCar goes back to null, so every side query answers
// False until a car is set again.
void CollisionResult::reset() {
    mCollidedCar = nullptr;
    mUnused = 0;
    mIsSecond = False;
    mCollisionType = 0;
    mArea = EA_FrontRear;
    mRight = 0;
    mContactPointType = 0;
    mNear = False;
    mGuard = 0;
}

// Precondition: mGuard must be 0, which is asserted; reset() leaves it at 0.
void CollisionResult::setCollisionCar(Car* car) {
    QZK_ASSERT_MSG(mGuard == 0, "0");
    mCollidedCar = car;
    mGuard = 0;
}

// A side area or a centre contact point wins over the area check and gives only Left or Right. A
// front/rear area gives Front for ECP_Front and Rear for any other point. Corners combine both.
// Example: EA_Corner, ECP_Back, mRight 1 gives ESC_RearRight. Only mRight == 1 counts as right;
// any other value means left.
void CollisionResult::calculate() {
    bool right = mRight == 1;
    if (mArea == EA_Side || mContactPointType == ECP_Center) {
        mSideCode = right ? ESC_Right : ESC_Left;
    } else if (mArea == EA_FrontRear) {
        mSideCode = mContactPointType == ECP_Front ? ESC_Front : ESC_Rear;
    } else if (mContactPointType == ECP_Front) {
        mSideCode = right ? ESC_FrontRight : ESC_FrontLeft;
    } else {
        mSideCode = right ? ESC_RearRight : ESC_RearLeft;
    }
}

// False whenever no car is recorded, whatever the side code says.
bool CollisionResult::sideIs(int a, int b, int c) const {
    return mCollidedCar != nullptr && (mSideCode == a || mSideCode == b || mSideCode == c);
}

// Corner codes count for both of their sides; for example, ESC_FrontLeft makes both
// isFrontCollided and isLeftSideCollided true.
Boolean CollisionResult::isFrontCollided() const { return Boolean(sideIs(ESC_Front, ESC_FrontLeft, ESC_FrontRight)); }
Boolean CollisionResult::isRearCollided() const { return Boolean(sideIs(ESC_Rear, ESC_RearLeft, ESC_RearRight)); }
Boolean CollisionResult::isLeftSideCollided() const { return Boolean(sideIs(ESC_Left, ESC_FrontLeft, ESC_RearLeft)); }
Boolean CollisionResult::isRightSideCollided() const {
    return Boolean(sideIs(ESC_Right, ESC_FrontRight, ESC_RearRight));
}
