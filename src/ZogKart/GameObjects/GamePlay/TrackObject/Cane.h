// Cane: the animated obstacle (class 41). A skinned model loops its
// animation; its collision box follows the bone that the model's first
// mesh part is bound to, so karts are hit where the moving part is. A kart
// near the cane's section whose box meets it turns over and is flung back
// (no invincibility: the turn-over itself keeps it from a second hit, and a
// computer kart it threw back passes it on its way in again).
// Every cane loads its own animation; there is no shared resource.
//
// Also the small fixed-point matrix and vector helpers that place the box:
// 4 x 4 matrices as 16 fx32 in column order (translation in entries 12 to
// 14), every product 64-bit and rounded (+2048, >> 12), sums not saturated.
#pragma once
#include "General/Collision/Opcode/Ice/IceOBB.h"
#include "General/Math/FxMtx.h"
#include "RacingEngine/Track/TrackObject.h"

class Animation;
class Scene;
namespace anim {
struct Bone;
}

// A small fixed-point vector.
struct Vec3f {
    fx32 x = 0, y = 0, z = 0;

    Vec3f() = default;
    constexpr Vec3f(fx32 ax, fx32 ay, fx32 az) : x(ax), y(ay), z(az) {}
    Vec3f operator+(const Vec3f& o) const;
    Vec3f operator-(const Vec3f& o) const;
    // Each component times s (a rounded product).
    Vec3f operator*(fx32 s) const;
    bool operator==(const Vec3f& o) const = default;
    // Each component (x 4096) divided by the length; nothing for a zero
    // vector.
    void normalize();
};

fx32 Vec3Dot(const Vec3f& a, const Vec3f& b);
Vec3f Vec3Cross(const Vec3f& a, const Vec3f& b);

// out := m applied to (point, 1).
void gltTransformPoint(const Vec3f& point, const fx32 (&m)[16], Vec3f& out);
// out := the 3 x 3 part of m applied to v.
void gltRotateVector(const Vec3f& v, const fx32 (&m)[16], Vec3f& out);
// The rotation by angle (fx32 radians) about the axis (x, y, z) in the
// form of glRotate; the identity for a zero axis (one too short to have a
// length).
void gltRotationMatrix(fx32 angle, fx32 x, fx32 y, fx32 z, fx32 (&out)[16]);
void gltLoadIdentityMatrix(fx32 (&m)[16]);
// The rounded sum of the squares; its square root in floating point,
// rounded to fx32.
fx32 gltGetVectorLengthSqrd(const Vec3f& v);
fx32 gltGetVectorLength(const Vec3f& v);
// v times 2^24 / its length; a zero vector stays.
void gltNormalizeVector(Vec3f& v);
void gltScaleVector(Vec3f& v, fx32 s);
// The 16 entries of m in order (a row-vector matrix's rows are the column
// vector form's columns), each through float and rounded.
void gltGetGLMatrix(fx32 (&out)[16], const MtxFx44* m);
// out := a b (b applied first).
void gltMultiplyMatrix(const fx32 (&a)[16], const fx32 (&b)[16], fx32 (&out)[16]);
fx32 gltVectorDotProduct(const Vec3f& a, const Vec3f& b);
void gltVectorCrossProduct(const Vec3f& a, const Vec3f& b, Vec3f& out);

class Cane : public TrackObject {
public:
    static constexpr fx32 kPiDiv2 = 6434;
    static constexpr fx32 kVisibleRadius = 409600;  // 100.0

    explicit Cane(Scene* scene) : TrackObject(False, 0), mScene(scene) {}
    ~Cane() override;
    Cane(const Cane&) = delete;
    Cane& operator=(const Cane&) = delete;

    // A kart in the cane's section or a section next to it (either
    // predecessor or successor) whose box meets the cane's.
    CollideResult collide(CollideObject* other) override;
    // Unless the kart is turning over already, or is a computer kart this
    // cane threw back that has not yet driven clear of it
    // (Car::noteThrownBack): it turns over, flung back at 15.0, and the
    // turn-over cue plays at it.
    void onCollide(CollideInfo& info) override;
    ECollideObjectType getClass() const override { return ECO_Cane; }
    // The current camera sees a sphere of 100.0 around the position.
    void updateVisibility() override;
    // While visible: the animation advances and the box follows the bone.
    void update(fx32 dt) override;
    // While visible: the posed model, turned by the rotation, upright.
    void render() override;
    // Placement lifted by "height", optional "rotatey" and "scale", and the
    // animation from the shared settings looping action 1. False when the
    // section is outside the track.
    Boolean init(const SResource* entry, TextureManager* textures) override;
    // Deletes the animation.
    void release() override;
    // Filed in the collision sub-space of its section.
    void reset() override;

    // The box from the bone's box under pose (a bone-space box given as
    // six floats: minimum, then maximum), turned upright and by the
    // rotation, scaled and moved to the position.
    void placeBox(const MtxFx44& pose, const float (&boneBox)[6]);

    Scene* mScene;
    Animation* mAnimation = nullptr;
    OPC::OBB mBox{};
    // The box is placed by the first visible update; until then (and
    // without a figure) the cane hits nothing.
    bool mBoxPlaced = false;
    fx32 mRotation = 0;  // degrees about y
    fx32 mScale = 4096;

private:
    // The bone the model's first mesh part is bound to, with its posed
    // matrix; null when there is none.
    const anim::Bone* boneOfFirstPart(MtxFx44& pose) const;
};
