// Billboard geometry: centre, axes by type, scaled corners and the six
// vertices of two triangles.
#include "General/ParticleSystem/particle/Render/OgreBillboardQuad.h"

#include "General/Math/FxArith.h"
#include "General/Math/FxVec.h"
#include "General/Math/GLFixed.h"
#include "RacingEngine/Common/RacingMath.h"

// Builds the view-space geometry of one billboard: the centre is moved by the system's placement
// and then the camera view, two half axes are chosen by facing type and scaled by the billboard's
// width and height, and the four corners become six vertices converted to 16.16 for GL;
// BillboardSet::uploadQuads calls makeBillboardQuad once per drawn billboard.
void MTX_OnlyRotate(const MtxFx44* src, MtxFx44* dst) {
    *dst = *src;
    dst->m[3][0] = 0;
    dst->m[3][1] = 0;
    dst->m[3][2] = 0;
}

namespace Ogre {

namespace {

Vector3Fx add(const Vector3Fx& a, const Vector3Fx& b) {
    return Vector3Fx(fxa::add32(a.x, b.x), fxa::add32(a.y, b.y), fxa::add32(a.z, b.z));
}

Vector3Fx sub(const Vector3Fx& a, const Vector3Fx& b) {
    return Vector3Fx(fxa::sub32(a.x, b.x), fxa::sub32(a.y, b.y), fxa::sub32(a.z, b.z));
}

Vector3Fx rotate(const Vector3Fx& v, const MtxFx33& r) {
    Vector3Fx out;
    MTX_MultVec33(&v, &r, &out);
    return out;
}

Vector3Fx transform(const Vector3Fx& v, const MtxFx44& m) {
    Vector3Fx out;
    MTX_MultVec44(&v, &m, &out);
    return out;
}

Vector3Fx cross(const Vector3Fx& a, const Vector3Fx& b) {
    Vector3Fx out;
    VEC_CrossProduct(&a, &b, &out);
    return out;
}

Vector3Fx normalised(Vector3Fx v) {
    v.normalize();
    return v;
}

Vector3Fx scaled(const Vector3Fx& v, fx32 s) { return Vector3Fx(gMulFx32(v.x, s), gMulFx32(v.y, s), gMulFx32(v.z, s)); }

// Positions go through toGLFixed into 16.16; u and v arrive already in 16.16, and the colour bytes
// are copied unchanged.
BillboardVertex vertex(const Vector3Fx& p, int32_t u, int32_t v, const Color& c) {
    return BillboardVertex{toGLFixed(p.x), toGLFixed(p.y), toGLFixed(p.z), u, v, c.r, c.g, c.b, c.a};
}

}  // namespace

Vector3Fx billboardCentre(const Billboard& b, const BillboardPlacement& place) {
    // The offset is added before the rotation and the world position after it, matching the
    // row-vector order stated for BillboardPlacement; the view comes last.
    const Vector3Fx world = add(rotate(add(b.mPosition, place.localOffset), place.worldRotation), place.worldPosition);
    return transform(world, place.view);
}

void billboardAxes(const Billboard& b, const BillboardFacing& facing, const BillboardPlacement& place,
                   const Vector3Fx& centre, Vector3Fx& x, Vector3Fx& y) {
    MtxFx44 viewRotation;
    // Only the view's rotation is applied to directions, since its translation would shift them as
    // if they were points.
    MTX_OnlyRotate(&place.view, &viewRotation);
    switch (facing.type) {
        case BBT_POINT:
            // Fixed half axes in view space keep the quad parallel to the screen; with a width of
            // 8192 (2.0), X becomes (-4096, 0, 0), so the quad spans two units.
            x = Vector3Fx(-2048, 0, 0);
            y = Vector3Fx(0, 2048, 0);
            return;
        case BBT_ORIENTED_SELF:
            y = normalised(transform(rotate(b.mDirection, place.worldRotation), viewRotation));
            // The cross product with the view-space centre, the line from the camera to the
            // billboard, turns the quad about its direction towards the camera.
            x = normalised(cross(y, centre));
            return;
        case BBT_PERPENDICULAR_COMMON: {
            // With the defaults (direction Z, up Y), X0 = Y x Z = X and Y0 = Z x X = Y, so the
            // quad lies across the common direction; Y0 is the up vector without its part along
            // that direction, and normalising below removes the fixed-point magnitudes.
            const Vector3Fx x0 = cross(facing.commonUpVector, facing.commonDirection);
            const Vector3Fx y0 = cross(facing.commonDirection, x0);
            x = normalised(transform(rotate(x0, place.worldRotation), viewRotation));
            y = normalised(transform(rotate(y0, place.worldRotation), viewRotation));
            return;
        }
    }
    // Any other type value gives zero axes, so all six vertices collapse onto the centre.
    x = Vector3Fx::ZERO;
    y = Vector3Fx::ZERO;
}

BillboardQuad makeBillboardQuad(const Billboard& b, const BillboardFacing& facing, const BillboardPlacement& place) {
    const Vector3Fx p = billboardCentre(b, place);
    Vector3Fx x, y;
    billboardAxes(b, facing, place, p, x, y);
    x = scaled(x, b.mWidth);
    y = scaled(y, b.mHeight);
    const Vector3Fx c0 = add(sub(p, x), y);
    const Vector3Fx c1 = sub(sub(p, x), y);
    const Vector3Fx c2 = sub(add(p, x), y);
    const Vector3Fx c3 = add(add(p, x), y);
    // 0x10000 is 1.0 in 16.16, so every quad maps the whole texture; the set's texture cells and
    // the billboard's texcoord index play no part here.
    constexpr int32_t one = 0x10000;
    const Color& c = b.mColour;
    return BillboardQuad{{vertex(c0, 0, 0, c), vertex(c1, 0, one, c), vertex(c2, one, one, c), vertex(c0, 0, 0, c),
                          vertex(c2, one, one, c), vertex(c3, one, 0, c)}};
}

}  // namespace Ogre
