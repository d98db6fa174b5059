// VOR_PushArea: the push vector and its effect on karts.
#include "RacingEngine/GamePlay/TrackObject/VOR_PushArea.h"

#include "General/Debug/Trace.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Common/SR_Read.h"
#include "RacingEngine/GamePlay/TrackObject/Core/RaceRuleBytes.h"
#include "RacingEngine/Track/Layout/TrackSection.h"

CollideResult VOR_PushArea::collide(CollideObject* other) {
    CollideResult r;
    // The inside test of isKartInside() decides alone; collide adds no test of its own.
    if (!isKartInside(other)) return r;
    r.mReceiver = this;
    r.mOther = other;
    r.mHit = True;
    return r;
}

void VOR_PushArea::onCollide(CollideInfo& info) {
    if (info.mCollideObject == nullptr || info.mCollideObject->getClass() != ECO_Car) return;
    // The push is added, not assigned, so every area reporting the kart adds its own vector to the
    // kart's push velocity.
    static_cast<Car*>(info.mCollideObject)->mBehavior.mPushAreaVelocity += mPushVector;
}

Boolean VOR_PushArea::readSpeedScale(fx32& out) {
    // Without a resource root the lookup starts from null.
    const SResource* root = SResources::sResource != nullptr ? SResources::sResource->getRoot() : nullptr;
    const SResource* config = srChild(srChild(srChild(root, "tracks"), "trackobjectconfig"), "pusharea");
    const int engineClass = RaceRuleBytes::engineClass();
    if (config == nullptr || !config->hasMember(MemberName("speedscale"))) {
        TRACE("Push area: no \"speedscale\" configured, scale 1.0\n");
        // 4096 is 1.0 in fx32, so the push keeps the length init computed.
        out = 4096;
        return True;
    }
    int32_t count = 0;
    // Reads the element of the engine class; count receives how many values are given, for the
    // trace.
    if (!srFx32Element(config, "speedscale", engineClass, out, count)) {
        TRACE("Push area: no \"speedscale\" for engine class %d (%d given), area refused\n", engineClass, int(count));
        return False;
    }
    return True;
}

Boolean VOR_PushArea::init(const SResource* entry, TextureManager* textures) {
    if (!VOR_StaticAreaTrackObject::init(entry, textures)) return False;
    const int32_t direction = srInt32(entry, "direction");
    const fx32 speed = srFx32(entry, "speed");
    Vector3Fx d, n;
    section()->computeCurrentShapeDir(mSideDistance, mForwardDistance, d);
    section()->computeCurrentShapeNormal(mSideDistance, mForwardDistance, n);
    // D is the section's shape direction and N its normal at the placement: direction 1 pushes
    // along D x N times speed, 2 along its negation.
    switch (direction) {
        case PUSH_FORWARD: mPushVector = d.crossProduct(n) * speed; break;
        case PUSH_BACKWARD: mPushVector = -(d.crossProduct(n)) * speed; break;
        case PUSH_LATERAL: mPushVector = d * speed; break;
        default: mPushVector = -d * speed; break;
    }
    // A refused scale refuses the whole area, even though the placement succeeded.
    if (!readSpeedScale(mSpeedScale)) return False;
    reset();
    // The scale multiplies the whole vector, so the push ends as direction times speed times
    // scale.
    mPushVector *= mSpeedScale;
    return True;
}
