// CollisionResolver: sweep, push and classification of kart-to-kart hits.
#include "RacingEngine/Physics/Collision/CollisionResolver.h"

#include "General/Audio/AudioDevice.h"
#include "General/Debug/Assert.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Car/Parts/KartRace.h"
#include "RacingEngine/Common/Angle.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/Layout/TrackSection.h"

// All five parameters stay 0 until sInitCommonParameters is given a behaviour resource. A null
// resource leaves them at 0.
fx32 CollisionResolver::sParamFrontRearTypeAngle = 0;
fx32 CollisionResolver::sParamFrontRearAreaAngle = 0;
fx32 CollisionResolver::sParamCornerAreaAngle = 0;
fx32 CollisionResolver::sParamCollisionHeightDiff = 0;
fx32 CollisionResolver::sParamExtraCorrectDistance = 0;

namespace {

// The resolver's parameters are read with the kart's common ones: the reader
// is registered when the program loads this file, so that it is there
// wherever the resolver can run.
class KartParameterReading {
public:
    // The constructor runs during static initialisation of this file's objects, so the reader is
    // registered before any kart reads its common parameters.
    KartParameterReading() { Car::sCollisionParameterReader = &CollisionResolver::sInitCommonParameters; }
    // The reader is cleared only if it is still this one, so a reader registered later is not
    // removed.
    ~KartParameterReading() {
        if (Car::sCollisionParameterReader == &CollisionResolver::sInitCommonParameters)
            Car::sCollisionParameterReader = nullptr;
    }
    KartParameterReading(const KartParameterReading&) = delete;
    KartParameterReading& operator=(const KartParameterReading&) = delete;
};

KartParameterReading gKartParameterReading;

}  // namespace

namespace {
// Unit vector of v, or the fallback when v is zero.
Vector2Fx unitOr(Vector2Fx v, const Vector2Fx& fallback) {
    // A zero vector cannot be normalised, so callers pass a fallback direction, the Y axis here.
    if (v == Vector2Fx::ZERO) return fallback;
    v.normalize();
    return v;
}

// z of (a, 0) x (b, 0).
fx32 crossZ(const Vector2Fx& a, const Vector2Fx& b) {
    // Both inputs lie in the plane, so only the z of the cross product can be nonzero. Its sign
    // tells on which side of a b lies.
    VecFx32 u{a.x, a.y, 0}, v{b.x, b.y, 0}, w;
    VEC_CrossProduct(&u, &v, &w);
    return w.z;
}

bool raceOver() {
    // With no race running, the race counts as over, so no impact cue plays.
    if (!KartRace::get().hasRace()) return true;
    return KartRace::get().isRaceOver();
}

// The capsule brought from the frame of the section it was taken in to S.
void intoSection(Capsule2D& capsule, const TrackSection* takenIn, const TrackSection* s) {
    // Capsules taken in the target section need no transform.
    if (takenIn != s) LaneOnTrack::transformToSection(capsule, takenIn, s);
}
}  // namespace

// The fx32 degrees are turned into a table index, and the cosine is looked up from that index.
fx32 CollisionResolver::sCosDegrees(fx32 degrees) { return gCosIdx(Angle::degreesToIndex(degrees)); }

void CollisionResolver::sInitCommonParameters(const SResource* behavior) {
    if (behavior == nullptr) {
        TRACE("CollisionResolver: no kart behaviour resource, the collision parameters stay 0\n");
        return;
    }
    sParamFrontRearTypeAngle = behavior->getFx32(MemberName("frontrearcollisiontypeangle"));
    sParamFrontRearAreaAngle = behavior->getFx32(MemberName("frontrearcollisionareaangle"));
    sParamCornerAreaAngle = behavior->getFx32(MemberName("cornercollisionareaangle"));
    sParamCollisionHeightDiff = behavior->getFx32(MemberName("collisionheightdiff"));
    sParamExtraCorrectDistance = behavior->getFx32(MemberName("extracorrectdistance"));
}

// The stored capsule is copied, its centre is replaced by the lane's current 2D position, and
// calculate() then rebuilds it around that centre.
void CollisionResolver::sComputeCapsule2D(Car& car, Capsule2D& out) {
    const CarOnTrack* track = car.getTrackPosition();
    out = track->mCapsule;
    track->mLane.compute2dPosition(out.mCenter);
    out.calculate();
}

// The last capsule is returned as stored, in the frame of the kart's last section, so callers must
// bring it into their section.
void CollisionResolver::sComputeCapsule2DLast(Car& car, Capsule2D& out) { out = car.getTrackPosition()->mLastCapsule; }

Boolean CollisionResolver::resolveCapsule2D(Car& a, Car& b, Boolean keepA, Boolean keepB) {
    CarOnTrack& ta = *a.getTrackPosition();
    CarOnTrack& tb = *b.getTrackPosition();
    const TrackSection* s = tb.mLane.mSection;
    // All comparisons run in the frame of b's section s. When a's section is not linked to it, the
    // pair is not tested.
    if (!TrackSection::sIsLinked(ta.mLane.mSection, s, tb.mLane.mWhichSide)) return False;

    Capsule2D capA, capA0, capB, capB0;
    // a's current capsule is moved into s only when a is in another section, mirroring
    // intoSection.
    sComputeCapsule2D(a, capA);
    if (ta.mLane.mSection != s) ta.mLane.transformToSection(capA, s);
    sComputeCapsule2DLast(a, capA0);
    intoSection(capA0, ta.mLane.mLastSection, s);
    sComputeCapsule2D(b, capB);
    sComputeCapsule2DLast(b, capB0);
    intoSection(capB0, tb.mLane.mLastSection, s);

    // This is the broad phase. Example: bounding radii of 3 and 4 units at a distance of exactly 7
    // go on to the swept test, while a distance just above 7 returns False.
    if (fxa::add32(capA.mBoundingRadius, capB.mBoundingRadius) < capA.mCenter.distance(capB.mCenter)) return False;
    // Karts are marked near even when the swept test below then finds no hit.
    if (!keepA) a.mCarCollision.mNear = True;
    if (!keepB) b.mCarCollision.mNear = True;

    // The moves are each kart's displacement in s from its last capsule centre to its current one,
    // so the sweep covers exactly this frame.
    Vector2Fx moveA = capA.mCenter - capA0.mCenter;
    Vector2Fx moveB = capB.mCenter - capB0.mCenter;
    int32_t t = 0;
    Vector2Fx contact;
    if (!sMovingCapsuleCapsuleTest(capA0, capB0, moveA, moveB, t, contact)) return False;

    // (Without an audio service, as in a race run without sound, the hit is silent.)
    if (!raceOver() && (a.mType == Car::TYPE_PLAYER || b.mType == Car::TYPE_PLAYER) && AudioDevice::sExists())
        AudioDevice::sInstance()->PlaySoundCue("imp_kart");

    // t is scaled by 4055 with gMulFx32 before it places the capsules at contact. The push below
    // does not use t.
    t = gMulFx32(t, 4055);
    fx32 e = sParamExtraCorrectDistance;
    // Each axis is pushed by the fixed distance, away from the other kart's last centre. If a's
    // last x is smaller, a gets -e and b gets +e. When the two values are equal, a gets +e and b
    // gets -e.
    fx32 px = capA0.mCenter.x < capB0.mCenter.x ? fxa::neg32(e) : e;
    fx32 py = capA0.mCenter.y < capB0.mCenter.y ? fxa::neg32(e) : e;
    if (!keepA) ta.updateCarOnTrack(Vector3Fx(px, py, 0), False);
    if (!keepB) tb.updateCarOnTrack(Vector3Fx(fxa::neg32(px), fxa::neg32(py), 0), False);

    Vector3Fx worldContact, worldA, worldB;
    // The contact is placed on the surface using a's ground normal, while the centres use the
    // current, unpushed capsules.
    s->computePosition(contact.x, contact.y, 0, ta.mLane.mGroundNormal, worldContact);
    s->computePosition(capA.mCenter.x, capA.mCenter.y, worldA);
    s->computePosition(capB.mCenter.x, capB.mCenter.y, worldB);
    // n points from b towards a. Coincident centres have no direction, so the X axis is used.
    Vector3Fx n = worldA - worldB;
    if (n == Vector3Fx::ZERO)
        n = Vector3Fx::X_AXIS;
    else
        n.normalize();

    // These are the capsules at the moment of contact: the last capsules moved by t times their
    // frame's move.
    Capsule2D capA1 = capA0, capB1 = capB0;
    capA1.move(Vector2Fx(gMulFx32(moveA.x, t), gMulFx32(moveA.y, t)));
    capB1.move(Vector2Fx(gMulFx32(moveB.x, t), gMulFx32(moveB.y, t)));

    CollisionResult& ra = a.mCarCollision;
    CollisionResult& rb = b.mCarCollision;
    if (!keepA) ra.setCollisionCar(&b);
    if (!keepB) rb.setCollisionCar(&a);
    // a is always recorded as the first kart and b as the second, whatever the keep flags say.
    ra.mIsSecond = False;
    rb.mIsSecond = True;
    ra.mContactPoint = rb.mContactPoint = worldContact;
    // Each record's direction to the other kart is the opposite of the other record's.
    ra.mDirectionToOther = -n;
    rb.mDirectionToOther = n;
    // This must run before the area, type and bounce steps, which all read both records'
    // mContactPointType.
    capB1.capsuleCapsuleFindNearestPoint(capA1, ra.mContactPointType);
    capA1.capsuleCapsuleFindNearestPoint(capB1, rb.mContactPointType);
    // Area and side are computed from each kart's own point of view.
    sComputeCollisionAreaAndSide(a, b, capA1, capB1);
    sComputeCollisionAreaAndSide(b, a, capB1, capA1);
    // The type is judged against a's direction of motion, or the Y axis when a did not move. keepA
    // is False, so both records receive the same type.
    sComputeCollisionType(a, b, capA1, capB1, unitOr(moveA, Vector2Fx::Y_AXIS), False);
    // keepA is False here too, so both records get opposite bounce flags.
    sComputeBounceDirection(a, b, capA1, capB1, False);
    // calculate() runs only after every field of both records is set.
    ra.calculate();
    rb.calculate();
    return True;
}

Boolean CollisionResolver::sMovingCapsuleCapsuleTest(const Capsule2D& a, const Capsule2D& b, const Vector2Fx& moveA,
                                                     const Vector2Fx& moveB, int32_t& t, Vector2Fx& contact) {
    // Each capsule is reduced to its spine segment, before and after its move. The closest pair of
    // points between the spines, before and after, gives two moving circles with the capsules'
    // radii.
    Segment2D ua(a.mFront, a.mBack), ub(b.mFront, b.mBack);
    Segment2D wa(a.mFront + moveA, a.mBack + moveA), wb(b.mFront + moveB, b.mBack + moveB);
    Vector2Fx qa, qb, qa1, qb1;
    ua.closestPoint(ub, qb, qa);
    wa.closestPoint(wb, qb1, qa1);
    int32_t t1 = 0;
    if (!Circle::sTestMovingCircleCircle(Circle(qa, a.mRadius), Circle(qb, b.mRadius), qa1 - qa, qb1 - qb, t1,
                                         contact))
        return False;
    // The contact time is a fraction of the move, from 0 to 4096.
    QZK_ASSERT_MSG(0 <= t1 && t1 <= 4096, "0<=t1&&t1<=((fx32) 0x00001000L)");
    t = t1;
    return True;
}

void CollisionResolver::sComputeCollisionType(CollisionResult& a, CollisionResult& b, const Capsule2D& capA,
                                              const Capsule2D& capB, const Vector2Fx& direction, Boolean keepA) {
    // v runs between the two contact points. When they coincide, the Y axis stands in.
    Vector2Fx v = unitOr(capA.getPointPosition(a.mContactPointType) - capB.getPointPosition(b.mContactPointType),
                         Vector2Fx::Y_AXIS);
    fx32 c = fxa::add32(gMulFx32(v.x, direction.x), gMulFx32(v.y, direction.y));
    // The value is widened before negation so that any fx32, including the most negative, has a
    // magnitude. The result is then clamped to 4096.
    int64_t m = c < 0 ? -static_cast<int64_t>(c) : c;
    if (m > 4096) m = 4096;
    // The type is 0 when the contact line lies within the type angle of the direction, forwards or
    // backwards. Otherwise it is 1. Example: v perpendicular to the direction gives c = 0, so the
    // type is 1 whenever the angle's cosine is above 0.
    int type = sCosDegrees(sParamFrontRearTypeAngle) <= m ? 0 : 1;
    b.mCollisionType = type;
    // b's type is always written, a's only without keepA.
    if (!keepA) a.mCollisionType = type;
}

void CollisionResolver::sComputeCollisionType(Car& a, Car& b, const Capsule2D& capA, const Capsule2D& capB,
                                              const Vector2Fx& direction, Boolean keepA) {
    sComputeCollisionType(a.mCarCollision, b.mCarCollision, capA, capB, direction, keepA);
}

void CollisionResolver::sComputeCollisionAreaAndSide(CollisionResult& x, const CollisionResult& y,
                                                     const Capsule2D& capX, const Capsule2D& capY) {
    Vector2Fx v = unitOr(capY.getPointPosition(y.mContactPointType) - capX.getPointPosition(x.mContactPointType),
                         Vector2Fx::Y_AXIS);
    Vector2Fx d = capX.mDirection;
    // Multiplying by -4096 reverses the direction, so a back contact is measured against the
    // rear-facing axis.
    if (x.mContactPointType == ECP_Back) d = Vector2Fx(gMulFx32(d.x, -4096), gMulFx32(d.y, -4096));
    fx32 c = fxa::add32(gMulFx32(d.x, v.x), gMulFx32(d.y, v.y));
    if (c > 4096) c = 4096;
    if (c < -4096) c = -4096;
    // The tests run in this order, so a contact inside both angles counts as FrontRear, and one
    // outside both counts as Side.
    if (c >= sCosDegrees(sParamFrontRearAreaAngle))
        x.mArea = CollisionResult::EA_FrontRear;
    else if (c >= sCosDegrees(sParamCornerAreaAngle))
        x.mArea = CollisionResult::EA_Corner;
    else
        x.mArea = CollisionResult::EA_Side;
    // The side is judged with the capsule's unreversed direction, even for a back contact.
    x.mRight = crossZ(capX.mDirection, v) < 0 ? 1 : 0;
}

void CollisionResolver::sComputeCollisionAreaAndSide(Car& x, Car& y, const Capsule2D& capX, const Capsule2D& capY) {
    sComputeCollisionAreaAndSide(x.mCarCollision, y.mCarCollision, capX, capY);
}

void CollisionResolver::sComputeBounceDirection(Car& a, Car& b, const Capsule2D& capA, const Capsule2D& capB,
                                                Boolean keepA) {
    int64_t sideA = a.getTrackPosition()->mLane.mSideDistance;
    int64_t sideB = b.getTrackPosition()->mLane.mSideDistance;
    // The limit is 80% of the summed radii. Example: radii of 2048 each give a limit of 3276. Side
    // distances 4000 apart then take the side rule, and 3000 apart take the line rule.
    int64_t limit = (static_cast<int64_t>(capA.mRadius) + capB.mRadius) * 80 / 100;
    int64_t apart = sideA > sideB ? sideA - sideB : sideB - sideA;
    bool flag;
    if (apart >= limit) {
        // The karts are far apart sideways. a's flag depends on whether its smaller-or-larger side
        // distance agrees with the order of the centres' y values.
        flag = sideA < sideB ? capA.mCenter.y > capB.mCenter.y : capA.mCenter.y < capB.mCenter.y;
    } else {
        const Vector2Fx& e = capA.mDirection;
        // mid is the midpoint of the two centres, each sum multiplied by 2048.
        Vector2Fx mid(gMulFx32(fxa::add32(capA.mCenter.x, capB.mCenter.x), 2048),
                      gMulFx32(fxa::add32(capA.mCenter.y, capB.mCenter.y), 2048));
        Vector2Fx foot;
        fx32 d = Line2D(mid, e).computeDistance(capA.mCenter, foot);
        bool turnPositive;
        // When a's centre lies within 2048 of the line through mid along a's direction, the line
        // rule cannot tell the side, so the sign of the direction's x decides.
        if (d < 2048)
            turnPositive = e.x <= 0;
        else
            turnPositive = crossZ(capA.mCenter - mid, e) < 0;
        flag = turnPositive ? e.y > 0 : e.y < 0;
    }
    // b always receives the opposite of a's flag, so the two karts bounce to different sides.
    b.mCarCollision.mBounce = Boolean(!flag);
    if (!keepA) a.mCarCollision.mBounce = Boolean(flag);
}

void CollisionResolver::sComputeBounceDirection(CarOnTrack& first, CarOnTrack& second, CollisionResult& firstResult,
                                                CollisionResult& secondResult, Boolean keepFirst) {
    const Capsule2D& cap = first.mCapsule;
    int64_t sideA = first.mLane.mSideDistance;
    int64_t sideB = second.mLane.mSideDistance;
    int64_t apart = sideA > sideB ? sideA - sideB : sideB - sideA;
    bool flag;
    // Only the first kart's radius is used, with 160%. Example: radius 2048 gives 3276.
    if (apart < static_cast<int64_t>(cap.mRadius) * 160 / 100) {
        // One behind the other: the line runs along the capsule's direction,
        // turned forward, through the capsule's own centre, so the centre is
        // on it and the side follows the direction alone.
        Vector2Fx e = cap.mDirection;
        // The direction is turned so that y is not negative, so a kart facing either way along the
        // line gets the same flag.
        if (e.y < 0) e = -e;
        flag = e.x <= 0;
    } else {
        flag = sideA < sideB;
    }
    secondResult.mBounce = Boolean(!flag);
    // The second result is always written, the first only without keepFirst.
    if (!keepFirst) firstResult.mBounce = Boolean(flag);
}
