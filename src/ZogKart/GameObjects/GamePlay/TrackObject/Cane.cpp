// Cane: the fixed-point helpers, the box that follows the bone, the kart's
// turn-over, the animation and its drawing.
#include "ZogKart/GameObjects/GamePlay/TrackObject/Cane.h"

#include <GLES/gl.h>

#include <cmath>
#include <cstdint>

#include "General/Collision/Opcode/Ice/IceOBBIntersection.h"
#include "General/Debug/Trace.h"
#include "General/Math/FxArith.h"
#include "General/Math/GLFixed.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Common/RacingMath.h"
#include "RacingEngine/Common/SR_Read.h"
#include "RacingEngine/Display/Camera/Camera.h"
#include "RacingEngine/Display/Camera/CameraManager.h"
#include "RacingEngine/GamePlay/TrackObject/Core/TrackPlacement.h"
#include "RacingEngine/GamePlay/TrackObject/ObjectCue.h"
#include "RacingEngine/Model/AnimatedModel/AnimModel.h"
#include "RacingEngine/Model/AnimatedModel/Animation.h"
#include "RacingEngine/Model/AnimatedModel/SkeletonTemplate.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/Layout/TrackSection.h"

namespace {

// fx32 has 12 fraction bits, so 4096 is 1.0 and kFlingSpeed is 15.0.
constexpr fx32 kOne = 4096;
constexpr fx32 kFlingSpeed = 15 * kOne;
// Given to setRollInAirDir as an ECarRollDirection in onCollide.
constexpr int kRollDirection = 7;

// A rounded product and a wrapping sum.
fx32 mul(fx32 a, fx32 b) { return gMulFx32(a, b); }
// fxa::add32 wraps on overflow and does not clamp, as do the sums built from it below.
fx32 add(fx32 a, fx32 b) { return fxa::add32(a, b); }
fx32 sum3(fx32 a, fx32 b, fx32 c) { return add(add(a, b), c); }
fx32 sum4(fx32 a, fx32 b, fx32 c, fx32 d) { return add(sum3(a, b, c), d); }
// A value passed through single precision and back, rounded.
fx32 throughFloat(fx32 v) { return gFloatToFx32(gFx32ToFloat(v)); }

}  // namespace

Vec3f Vec3f::operator+(const Vec3f& o) const { return Vec3f(add(x, o.x), add(y, o.y), add(z, o.z)); }

Vec3f Vec3f::operator-(const Vec3f& o) const {
    return Vec3f(fxa::sub32(x, o.x), fxa::sub32(y, o.y), fxa::sub32(z, o.z));
}

Vec3f Vec3f::operator*(fx32 s) const { return Vec3f(mul(x, s), mul(y, s), mul(z, s)); }

// Every product is rounded (+2048, >> 12), so a component of 45 squares to 0 (2025 + 2048 < 4096)
// while 46 squares to 1. A vector whose components are all below about 46 therefore counts as zero
// and is left unchanged.
void Vec3f::normalize() {
    if (gltGetVectorLengthSqrd(*this) == 0) return;
    const fx32 length = gltGetVectorLength(*this);
    if (length == 0) return;
    // The multiplication runs in 64 bits so that x times 4096 cannot overflow before the division.
    // For (3.0, 4.0, 0): 12288 x 4096 / 20480 = 2457 and 16384 x 4096 / 20480 = 3276; the division
    // truncates instead of rounding.
    x = static_cast<fx32>(static_cast<int64_t>(x) * kOne / length);
    y = static_cast<fx32>(static_cast<int64_t>(y) * kOne / length);
    z = static_cast<fx32>(static_cast<int64_t>(z) * kOne / length);
}

// Each product is rounded before the sum, so small terms can vanish.
fx32 Vec3Dot(const Vec3f& a, const Vec3f& b) { return sum3(mul(a.x, b.x), mul(a.y, b.y), mul(a.z, b.z)); }

Vec3f Vec3Cross(const Vec3f& a, const Vec3f& b) {
    return Vec3f(fxa::sub32(mul(a.y, b.z), mul(a.z, b.y)), fxa::sub32(mul(a.z, b.x), mul(a.x, b.z)),
                 fxa::sub32(mul(a.x, b.y), mul(a.y, b.x)));
}

// Entries 12 to 14 add the translation; the w row of m is never read.
void gltTransformPoint(const Vec3f& p, const fx32 (&m)[16], Vec3f& out) {
    const Vec3f r(sum4(mul(m[0], p.x), mul(m[4], p.y), mul(m[8], p.z), m[12]),
                  sum4(mul(m[1], p.x), mul(m[5], p.y), mul(m[9], p.z), m[13]),
                  sum4(mul(m[2], p.x), mul(m[6], p.y), mul(m[10], p.z), m[14]));
    // r is built first, so out may be the same object as p.
    out = r;
}

void gltRotateVector(const Vec3f& v, const fx32 (&m)[16], Vec3f& out) {
    const Vec3f r(sum3(mul(m[0], v.x), mul(m[4], v.y), mul(m[8], v.z)),
                  sum3(mul(m[1], v.x), mul(m[5], v.y), mul(m[9], v.z)),
                  sum3(mul(m[2], v.x), mul(m[6], v.y), mul(m[10], v.z)));
    // Writing out last lets placeBox pass the same vector as input and output.
    out = r;
}

void gltLoadIdentityMatrix(fx32 (&m)[16]) {
    // i % 5 == 0 picks entries 0, 5, 10 and 15, the diagonal.
    for (int i = 0; i < 16; ++i) m[i] = (i % 5 == 0) ? kOne : 0;
}

void gltRotationMatrix(fx32 angle, fx32 x, fx32 y, fx32 z, fx32 (&out)[16]) {
    gltLoadIdentityMatrix(out);
    // The identity is loaded first, so the early return and the untouched entries (3, 7, 11 to 15)
    // leave a pure rotation.
    const fx32 length = gltGetVectorLength(Vec3f(x, y, z));
    // A zero axis, or one too short for its squares to count, has no
    // direction to turn about.
    if (length <= 0) return;
    // Scales the axis to unit length in 64 bits; an axis of (0, 2.0, 0) becomes (0, 4096, 0).
    x = static_cast<fx32>(static_cast<int64_t>(x) * kOne / length);
    y = static_cast<fx32>(static_cast<int64_t>(y) * kOne / length);
    z = static_cast<fx32>(static_cast<int64_t>(z) * kOne / length);
    // The angle is in fx32 radians; sin and cos are taken in float and rounded back to fx32.
    const float radians = gFx32ToFloat(angle);
    const fx32 s = gFloatToFx32(std::sin(radians));
    const fx32 c = gFloatToFx32(std::cos(radians));
    const fx32 t = fxa::sub32(kOne, c);
    const fx32 xy = mul(mul(x, y), t), xz = mul(mul(x, z), t), yz = mul(mul(y, z), t);
    const fx32 xs = mul(x, s), ys = mul(y, s), zs = mul(z, s);
    // The glRotate terms in column order. For angle -kPiDiv2 about x, s is about -4096 and c about
    // 0, so out[6] is -4096 and out[9] is 4096. Rotating (0, 1, 0) then gives (0, 0, -1), and (0,
    // 0, 1) gives (0, 1, 0).
    out[0] = add(c, mul(mul(x, x), t));
    out[1] = add(xy, zs);
    out[2] = fxa::sub32(xz, ys);
    out[4] = fxa::sub32(xy, zs);
    out[5] = add(c, mul(mul(y, y), t));
    out[6] = add(yz, xs);
    out[8] = add(xz, ys);
    out[9] = fxa::sub32(yz, xs);
    out[10] = add(c, mul(mul(z, z), t));
}

fx32 gltGetVectorLengthSqrd(const Vec3f& v) { return Vec3Dot(v, v); }

// The square root is taken in float: (4096, 0, 0) has squared length 4096, which is 1.0, whose
// root 1.0 comes back as 4096.
fx32 gltGetVectorLength(const Vec3f& v) { return gFloatToFx32(std::sqrt(gFx32ToFloat(gltGetVectorLengthSqrd(v)))); }

void gltNormalizeVector(Vec3f& v) {
    const fx32 length = gltGetVectorLength(v);
    if (length <= 0) return;
    // The reciprocal 2^24 / length is truncated once, and the rounded product then gives roughly v
    // x 4096 / length. For length 8192, the scale is 2048, and a component of 8192 becomes 4096.
    gltScaleVector(v, static_cast<fx32>((int64_t{1} << 24) / length));
}

void gltScaleVector(Vec3f& v, fx32 s) { v = v * s; }

void gltGetGLMatrix(fx32 (&out)[16], const MtxFx44* m) {
    // Entry i takes row i / 4, column i % 4 of m.
    for (int i = 0; i < 16; ++i) out[i] = throughFloat(m->m[i / 4][i % 4]);
}

void gltMultiplyMatrix(const fx32 (&a)[16], const fx32 (&b)[16], fx32 (&out)[16]) {
    // The result goes into r first, so out may alias a or b.
    fx32 r[16];
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row)
            r[c * 4 + row] = sum4(mul(a[row], b[c * 4]), mul(a[4 + row], b[c * 4 + 1]), mul(a[8 + row], b[c * 4 + 2]),
                                  mul(a[12 + row], b[c * 4 + 3]));
    for (int i = 0; i < 16; ++i) out[i] = r[i];
}

fx32 gltVectorDotProduct(const Vec3f& a, const Vec3f& b) { return Vec3Dot(a, b); }

void gltVectorCrossProduct(const Vec3f& a, const Vec3f& b, Vec3f& out) { out = Vec3Cross(a, b); }

Cane::~Cane() { release(); }

Boolean Cane::init(const SResource* entry, TextureManager* textures) {
    if (!TrackPlacement::placeOnSection(*this, entry)) return False;
    // The height is added after placement on the section, so the lift is not lost to the section's
    // ground height.
    mPosition.y = add(mPosition.y, srFx32(entry, "height"));
    reset();
    // Without these members, the defaults stay: rotation 0 and scale 4096 (1.0).
    if (entry->hasMember(MemberName("rotatey"))) mRotation = entry->getFx32(MemberName("rotatey"));
    if (entry->hasMember(MemberName("scale"))) mScale = entry->getFx32(MemberName("scale"));
    const SResource* root = SResources::sResource != nullptr ? SResources::sResource->getRoot() : nullptr;
    const SResource* res =
        srChild(srChild(srChild(srChild(root, "tracks"), "trackobjectconfig"), "cane"), "animationres");
    // Deletes any animation from an earlier init and marks the box as unplaced before a new figure
    // is loaded.
    release();
    // Without the configuration, mAnimation stays null, so update, render and collide all return
    // early.
    if (res == nullptr) {
        TRACE("Cane: no \"animationres\" configuration; it neither moves nor hits\n");
        return True;
    }
    mAnimation = new Animation();
    if (!mAnimation->init(textures, res->getFileId(MemberName("canemodel")), res->getFileId(MemberName("skeleton")),
                          res->getResource(MemberName("canematerial")), res->getFileIdArray(MemberName("animation")),
                          res->getInt32Array(MemberName("animation_table"))))
        TRACE("Cane: its figure was refused; it neither moves nor hits\n");
    mAnimation->changeAction(1, Animation::kModeLoop, 1);
    return True;
}

void Cane::release() {
    delete mAnimation;
    mAnimation = nullptr;
    // Clearing the flag stops collide at once, even though mBox keeps its last values.
    mBoxPlaced = false;
}

void Cane::reset() { TrackPlacement::fileInSection(*this); }

void Cane::updateVisibility() {
    const Camera* camera = CameraManager::mCurrentCamera;
    // With no current camera the cane counts as invisible, so it neither animates nor renders.
    mIsVisible = camera != nullptr ? camera->testSphereInFrustum(mPosition, kVisibleRadius, FarPlane_Medium) : False;
}

const anim::Bone* Cane::boneOfFirstPart(MtxFx44& pose) const {
    const anim::AnimModel* model = mAnimation != nullptr ? mAnimation->getModel() : nullptr;
    // Each step of the chain is checked, because any one of them may be missing in a model.
    if (model == nullptr || model->getNumSubModel() == 0 || model->getSubModel(0).mBones.empty()) return nullptr;
    const anim::SkeletonInstance& skeleton = mAnimation->getSkeletonInstance();
    const int b = model->getSubModel(0).mBones[0].mBoneIndex;
    // The index must fit both the posed transforms and the template's bones, since both are read
    // below.
    if (skeleton.getTemplate() == nullptr || b < 0 || b >= skeleton.getNumTransform() ||
        b >= skeleton.getTemplate()->getNumBone())
        return nullptr;
    pose = skeleton.getTransform(b);
    return &skeleton.getTemplate()->getBone(b);
}

void Cane::update(fx32 dt) {
    updateVisibility();
    // Out of view the animation stands still and the box keeps its place.
    if (!mIsVisible || mAnimation == nullptr) return;
    mAnimation->update(dt, True);
    MtxFx44 pose;
    const anim::Bone* bone = boneOfFirstPart(pose);
    // Without a bone, the box keeps its last placement, or stays unplaced.
    if (bone != nullptr) placeBox(pose, bone->mBox);
}

void Cane::placeBox(const MtxFx44& pose, const float (&boneBox)[6]) {
    fx32 p[16];
    gltGetGLMatrix(p, &pose);
    fx32 lo[3], hi[3];
    for (int k = 0; k < 3; ++k) {
        lo[k] = gFloatToFx32(boneBox[k]);
        hi[k] = gFloatToFx32(boneBox[3 + k]);
    }
    // The sum runs in 64 bits to avoid overflow. The absolute value gives a positive half size
    // even if minimum and maximum are swapped. For a minimum of -2.0 and a maximum of 6.0: mid
    // 8192 (2.0), half 16384 (4.0).
    const auto mid = [&](int k) { return static_cast<fx32>((static_cast<int64_t>(lo[k]) + hi[k]) / 2); };
    const auto half = [&](int k) { return static_cast<fx32>(std::llabs(static_cast<int64_t>(hi[k]) - lo[k]) / 2); };
    fx32 upright[16], turn[16];
    gltRotationMatrix(-kPiDiv2, kOne, 0, 0, upright);
    // mRotation is fx32 degrees: 368640 is 90, which gives about 1.5708 radians.
    const double radians = static_cast<double>(mRotation) / 4096.0 * M_PI / 180.0;
    gltRotationMatrix(gFloatToFx32(static_cast<float>(radians)), 0, kOne, 0, turn);
    // Centre.
    Vec3f c;
    // Pose, then upright, then turn: the order render's GL stack applies to the model. Scaling
    // after the turns matches render's scale applied first, because the scale is uniform.
    gltTransformPoint(Vec3f(mid(0), mid(1), mid(2)), p, c);
    gltRotateVector(c, upright, c);
    gltRotateVector(c, turn, c);
    c = c * mScale;
    mBox.mCenter = OPC::Point(add(c.x, mPosition.x), add(c.y, mPosition.y), add(c.z, mPosition.z));
    // Half sizes are only scaled; the rotation goes into the axes below.
    mBox.mExtents = OPC::Point(mul(half(0), mScale), mul(half(1), mScale), mul(half(2), mScale));
    // Axes.
    const Vec3f units[3] = {Vec3f(kOne, 0, 0), Vec3f(0, kOne, 0), Vec3f(0, 0, kOne)};
    // Each unit axis goes through the same pose and turns as the centre. Normalizing removes any
    // scale in the pose, and row k of mRot receives box axis k.
    for (int row = 0; row < 3; ++row) {
        Vec3f a;
        gltRotateVector(units[row], p, a);
        gltRotateVector(a, upright, a);
        gltRotateVector(a, turn, a);
        gltNormalizeVector(a);
        mBox.mRot.SetRow(row, OPC::Point(a.x, a.y, a.z));
    }
    mBoxPlaced = true;
}

CollideResult Cane::collide(CollideObject* other) {
    CollideResult r;
    // Only karts are hit, and only after the first visible update has placed the box.
    if (other == nullptr || !sIsClass(other, ECO_Car) || !mBoxPlaced) return r;
    Car* kart = static_cast<Car*>(other);
    const TrackSection* s = kart->getTrackPosition() != nullptr ? kart->getTrackPosition()->mLane.mSection : nullptr;
    if (s == nullptr) return r;
    bool near = false;
    // For example, a kart in section 12, whose left successor is the cane's section 13, still
    // counts as near.
    for (const TrackSection* t : {s, s->mPrevLeft, s->mPrevRight, s->mNextLeft, s->mNextRight})
        near = near || (t != nullptr && t->mId == mTrackSectionIndex);
    if (!near || !OPC::TestIntersection(mBox, kart->mBox, true)) return r;
    r.mReceiver = this;
    r.mOther = other;
    r.mHit = True;
    return r;
}

void Cane::onCollide(CollideInfo& info) {
    if (info.mCollideObject == nullptr || !sIsClass(info.mCollideObject, ECO_Car)) return;
    Car* kart = static_cast<Car*>(info.mCollideObject);
    VORCarBehavior& behavior = kart->mBehavior;
    // A kart already turning over, or one the cane threw back that has not yet driven clear
    // (passesThrownBack), is skipped; this is what stops a second hit.
    if ((behavior.mStatus & VORCarBehavior::CBS_TURNOVER) != 0 || kart->passesThrownBack(this)) return;
    behavior.beginTurnOver();
    kart->noteThrownBack(this);
    // The kart is flung opposite to its motion, or opposite to its facing when it stands still.
    Vector3Fx fling = behavior.mSpeed == 0 ? -behavior.mCarDir : -behavior.mVelocityDir;
    behavior.setRollInAirDir(ECarRollDirection(kRollDirection));
    // Normalized before storing, so the fling speed alone sets how fast the kart goes.
    fling.normalize();
    behavior.mVelocityDir = fling;
    behavior.mIncomingAction.mAction |= VORCarAction::TURN_OVER;
    behavior.mSpeed = kFlingSpeed;
    ObjectCue::playAt(gScene, "fs_turnover", kart->mPosition);
}

void Cane::render() {
    if (!mIsVisible || mAnimation == nullptr) return;
    // The GL stack applies the last call first: scale, then -90 degrees about x, then the turn
    // about y, then the move to the position.
    glPushMatrix();
    glTranslatex(toGLFixed(mPosition.x), toGLFixed(mPosition.y), toGLFixed(mPosition.z));
    glRotatex(toGLFixed(mRotation), 0, toGLFixed(kOne), 0);
    glRotatex(toGLFixed(-90 * kOne), toGLFixed(kOne), 0, 0);
    glScalex(toGLFixed(mScale), toGLFixed(mScale), toGLFixed(mScale));
    mAnimation->render(nullptr, 31, kOne, false);
    glPopMatrix();
}
