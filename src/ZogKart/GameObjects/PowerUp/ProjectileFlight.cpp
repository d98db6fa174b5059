// ProjectileFlight: heading, flight step, bounce, hit test and drawing.
#include "ZogKart/GameObjects/PowerUp/ProjectileFlight.h"

#include <GLES/gl.h>

#include <cstdint>

#include "General/Math/FxArith.h"
#include "General/Math/GLFixed.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Common/RacingMath.h"
#include "RacingEngine/Display/DisplayList.h"
#include "RacingEngine/Display/ModelData.h"
#include "RacingEngine/Physics/Shapes/Segment2D.h"
#include "RacingEngine/Physics/Shapes/Sphere.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/CollideObject.h"
#include "RacingEngine/Track/Layout/TrackSection.h"
#include "RacingEngine/Weapon/Weapon.h"

namespace ProjectileFlight {

namespace {

// The rounded 20.12 product.
fx32 mul(fx32 a, fx32 b) { return fxa::mulRound(a, b); }

}  // namespace

// The sign test uses the y component of direction × trackDirection. The products are widened to 64
// bits because two 20.12 values multiplied can exceed 32 bits. Example: direction (0,0,4096) and
// track (4096,0,0) give a dot product of 0, so a right angle. turn = 4096*4096 > 0, so the angle
// stays positive.
Angle headingAgainst(const Vector3Fx& direction, const Vector3Fx& trackDirection) {
    Angle a;
    // The arc cosine alone gives only the size of the angle, never its side.
    a.setAngleByIndex(gAcosIdx(direction.dotProduct(trackDirection)));
    const int64_t turn = int64_t(direction.z) * trackDirection.x - int64_t(direction.x) * trackDirection.z;
    return turn < 0 ? -a : a;
}

Step fly(Weapon& weapon, CollideObject& filed, const Vector3Fx& direction, fx32 distance, Angle& heading) {
    Step step;
    CarOnTrack& at = *filed.getTrackPosition();
    // The heading has to be known before updateCarOnTrack, which takes it as an argument.
    heading = headingAgainst(direction, at.mLane.mLaneDirection);
    at.updateCarOnTrack(distance, heading, True, True);
    // The sub-space move of the collide object itself, not the
    // projectile's own frame step.
    filed.CollideObject::updatePosition(0);
    // The ground position and normal are read only after the track position has moved, so the
    // weapon follows the new lane.
    weapon.mPosition = at.mLane.mGroundPosition;
    weapon.mUp = at.mLane.mGroundNormal;
    // The side vector is normalized because direction need not be perpendicular to the ground
    // normal.
    weapon.mSide = direction.crossProduct(weapon.mUp);
    weapon.mSide.normalize();
    Segment2D border;
    // border is filled in section coordinates (x, y). computePosition below turns its two ends
    // into world points.
    step.border = at.checkBorderCollision(border);
    const TrackSection* section = at.mLane.mSection;
    // Without a border or a section, borderDirection keeps its default value.
    if (step.border != 0 && section != nullptr) {
        Vector3Fx from, to;
        section->computePosition(border.mStart.x, border.mStart.y, from);
        section->computePosition(border.mEnd.x, border.mEnd.y, to);
        step.borderDirection = to - from;
        step.borderDirection.normalize();
    }
    return step;
}

// v is the reversed horizontal heading, and n is the border's normal for the given side. The
// result 2(n·v)n − v reflects v about n. Example: a border along x gives n = (0, 4096) for side 1.
// Forward (2896,0,2896) gives v = (−2896,−2896), so twice = −5792, out.x = 2896 and out.z = −2896.
// Only the z component turns around. n is unit length only if borderDirection is unit length,
// which fly() ensures.
Vector3Fx bounce(const Vector3Fx& forward, const Vector3Fx& borderDirection, int side) {
    Vector2Fx v(fxa::neg32(forward.x), fxa::neg32(forward.z));
    v.normalize();
    const Vector3Fx& d = borderDirection;
    const Vector2Fx n = side < 0 ? Vector2Fx(d.z, fxa::neg32(d.x)) : Vector2Fx(fxa::neg32(d.z), d.x);
    const fx32 twice = fxa::add32(mul(n.x, v.x), mul(n.y, v.y)) * 2;
    Vector3Fx out(fxa::sub32(mul(twice, n.x), v.x), forward.y, fxa::sub32(mul(twice, n.y), v.y));
    out.normalize();
    return out;
}

Boolean hitsKart(const CollideObject* other, const Car* owner, const Vector3Fx& position, fx32 radius) {
    // The null and class checks come before the static_cast, so only objects that report ECO_Car
    // are treated as Car.
    if (other == nullptr || !CollideObject::sIsClass(other, ECO_Car) || other == owner) return False;
    const Car* kart = static_cast<const Car*>(other);
    return Sphere(position, radius).isCollsionWithSphere(kart->mSphere);
}

void drawModel(const ModelData* model, const Vector3Fx& position, fx32 height) {
    if (model == nullptr) return;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // glTranslatex takes GL fixed-point values, so each fx32 coordinate goes through toGLFixed.
    // The height is added to y only.
    glTranslatex(toGLFixed(position.x), toGLFixed(fxa::add32(position.y, height)), toGLFixed(position.z));
    for (int i = 0; i < model->getNumDisplayLists(); ++i)
        if (DisplayList* list = model->getDisplayList(i)) list->execute();
    glPopMatrix();
}

}  // namespace ProjectileFlight
