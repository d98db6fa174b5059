// The shielding jellyfish: waiting, the intercept course onto a lug nut, the
// ride on it and the swim away.
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/JellyFishShieldMovement.h"

#include <cstdint>
#include <limits>

#include "General/Math/FxSqrt.h"
#include "General/RenderSystem/AnimatedSprite/AnimatedModel2D.h"
#include "General/XGUI/UIControl.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/Converyor.h"

namespace {

// The intercept time of a target that cannot be met: not positive, so the
// jellyfish rides it from the next step.
const Fixed NO_INTERCEPT = Fixed(0);

int32_t clamp32(int64_t v) {
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

// The quadratic's coefficients at a common power-of-two scale. The terms
// start as 20.12 products (scale 2^12) and are halved together, two bits at
// a time, while the discriminant would not fit in 64 bits.
struct Quadratic {
    int64_t a = 0, b = 0, c = 0;
};

bool discriminant(const Quadratic& q, int64_t& disc) {
    int64_t bb = 0, ac = 0, ac4 = 0;
    if (__builtin_mul_overflow(q.b, q.b, &bb)) return false;
    if (__builtin_mul_overflow(q.a, q.c, &ac)) return false;
    if (__builtin_mul_overflow(ac, int64_t{4}, &ac4)) return false;
    return !__builtin_sub_overflow(bb, ac4, &disc);
}

}  // namespace

JellyFishShieldMovement::JellyFishShieldMovement() {
    mState = JELLY_WAITING;
    mHeld = 0;
    mSwimTime = Fixed(0);
}

JellyFishShieldMovement::~JellyFishShieldMovement() {
    mConveyor = nullptr;
    mTarget = nullptr;
}

void JellyFishShieldMovement::Init() {
    mState = JELLY_WAITING;
    mSwimTime = Fixed(0);
}

void JellyFishShieldMovement::ChangeToNext() {
    mTarget = mConveyor != nullptr ? mConveyor->GenerateShieldControl() : nullptr;
    if (mTarget == nullptr) return;
    mBeltSpeed = mConveyor->GetTurnSpeed();
    mState = JELLY_SWIMMING;
    mSwimTime = Fixed(0);
    StartSwim();
}

void JellyFishShieldMovement::StartSwim() {
    JellyFishInRovaDarar::StartSwim();
    mRiding = false;
    const Math3D::vec2 appear = RandomAppearPos();
    setPosition(appear.x, appear.y);
    aim();
}

Math3D::vec2 JellyFishShieldMovement::targetCentre() const {
    if (mTarget == nullptr) return Math3D::vec2(mX, mY);
    const XGUI::UIRect box = mTarget->GetRealBox();
    return Math3D::vec2(Fixed((box.left + box.right) / 2), Fixed((box.top + box.bottom) / 2));
}

Fixed JellyFishShieldMovement::InterceptTime(Fixed dx, Fixed dy, Fixed beltSpeed, Fixed speed) {
    const int64_t x = dx.raw(), y = dy.raw(), b = beltSpeed.raw(), s = speed.raw();
    Quadratic q{(b * b - s * s) >> 12, (2 * b * x) >> 12, (x * x + y * y) >> 12};
    int64_t disc = 0;
    while (!discriminant(q, disc)) q = Quadratic{q.a >> 2, q.b >> 2, q.c >> 2};
    if (disc < 0) return NO_INTERCEPT;
    const int64_t root = static_cast<int64_t>(fxsqrt::isqrt64(static_cast<uint64_t>(disc)));
    if (q.a == 0) {
        // Swimmer as fast as the belt: B T + C = 0.
        if (q.b >= 0) return NO_INTERCEPT;
        const int64_t t = q.c * 4096 / -q.b;
        return t > 0 ? Fixed::fromRaw(clamp32(t)) : NO_INTERCEPT;
    }
    int64_t t = (root - q.b) * 4096 / (2 * q.a);
    if (t <= 0) t = (-q.b - root) * 4096 / (2 * q.a);
    return t > 0 ? Fixed::fromRaw(clamp32(t)) : NO_INTERCEPT;
}

// From the appear point straight to where the target will be when it is
// met; a target that cannot be met is ridden from the next step.
void JellyFishShieldMovement::aim() {
    const Math3D::vec2 c = targetCentre();
    const Fixed dx = c.x - mX, dy = c.y - mY;
    mInterceptTime = InterceptTime(dx, dy, mBeltSpeed, mSpeed);
    if (mInterceptTime <= Fixed(0)) return;
    const int64_t t = mInterceptTime.raw();
    mVelocityX = Fixed::fromRaw(clamp32((int64_t{dx.raw()} * 4096 + int64_t{mBeltSpeed.raw()} * t) / t));
    mVelocityY = Fixed::fromRaw(clamp32(int64_t{dy.raw()} * 4096 / t));
}

void JellyFishShieldMovement::Swim(Fixed dt) {
    if (mSwimTime < mInterceptTime) {
        JellyFishInRovaDarar::Swim(dt);
        setPosition(mX + mVelocityX * dt, mY + mVelocityY * dt);
        return;
    }
    mRiding = true;
    if (!isAnimationPlaying() || mSprite->getCurrentAnimationID() != ANIM_SHIELD) startAnimation(ANIM_SHIELD, 1);
    const Math3D::vec2 c = targetCentre();
    setPosition(c.x, c.y);
}

// Riding (which a target that cannot be met starts at once, with its swim
// time still 0) and carried off the screen.
bool JellyFishShieldMovement::IsCurrentFinish() {
    return (mInterceptTime < mSwimTime || mRiding) && IsAllOutOfWindow();
}

void JellyFishShieldMovement::Update(Fixed dt) {
    if (!mLoaded) return;
    advanceSprite(dt);
    switch (mState) {
        case JELLY_WAITING:
            if (mHeld != 0) break;
            mSwimTime += dt;
            if (mSwimTime > mDelayTime) ChangeToNext();
            break;
        case JELLY_SWIMMING:
            if (mHeld != 0) break;
            if (IsCurrentFinish()) {
                mSwimTime = Fixed(0);
                mState = JELLY_WAITING;
            } else {
                Swim(dt);
            }
            break;
        case JELLY_SWIMMING_AWAY:
            if (IsSwimAwayFinish()) {
                if (mHeld == 0) mState = JELLY_WAITING;
                mSwimTime = Fixed(0);
            } else {
                SwimAway(dt);
            }
            break;
        default: break;
    }
}
