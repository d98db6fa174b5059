// The view frustum's plane extraction, normalisation, far-distance
// replacement and containment tests.
#include "General/RenderSystem/Camera/Frustum.h"

#include <cmath>

namespace {

// Positive means the point is on the inner side of the plane. After normalisation, the value is
// the signed distance.
Fixed planeValue(const Math3D::vec4& p, Fixed x, Fixed y, Fixed z) { return p.x * x + p.y * y + p.w + p.z * z; }

// Column c of the matrix: elements c, 4+c, 8+c and 12+c.
Math3D::vec4 column(const Math3D::mat4& m, int c) { return {m[c], m[4 + c], m[8 + c], m[12 + c]}; }

// A plane rejects a box when all eight corners lie strictly outside it.
bool boxOutside(const Math3D::vec4& p, Fixed x, Fixed y, Fixed z, Fixed hx, Fixed hy, Fixed hz) {
    // Bits 0, 1 and 2 of corner choose + or − for the x, y and z half extents. The first corner on
    // or inside the plane ends the test.
    for (int corner = 0; corner < 8; ++corner) {
        const Fixed cx = (corner & 1) ? x + hx : x - hx;
        const Fixed cy = (corner & 2) ? y + hy : y - hy;
        const Fixed cz = (corner & 4) ? z + hz : z - hz;
        if (planeValue(p, cx, cy, cz) >= Fixed()) return false;
    }
    return true;
}

// The projection with its far distance replaced; false when the divisions
// are undefined (element 10 zero, or the new far equal to the near distance).
bool replaceFar(Math3D::mat4& p, Fixed far, bool rightHanded) {
    // Recovers the near distance from p14/p10. For left-handed, p14 = −p10·zn; for right-handed,
    // p14 = p10·zn. p10 and p14 are then rebuilt with the new far. For example, a left-handed
    // matrix with near 1 and far 3 gives n = 1, and a new far of 5 gives p10 1.25 and p14 −1.25.
    const Fixed p10 = p[10], p14 = p[14];
    if (p10 == Fixed()) return false;
    if (rightHanded) {
        const Fixed n = p14 / p10;
        if (n - far == Fixed()) return false;
        const Fixed c = far / (n - far);
        p[14] = c * n;
        p[10] = c;
    } else {
        const Fixed n = (-p14) / p10;
        if (far - n == Fixed()) return false;
        const Fixed c = far / (far - n);
        p[14] = (-c) * n;
        p[10] = c;
    }
    return true;
}

}  // namespace

// Scales all four terms by 1 / |normal|, so w stays in proportion and plane values become true
// distances. For example, (0, 3, 4, 10) becomes (0, 0.6, 0.8, 2). out may be the same as in.
Math3D::vec4* PlaneNormalize(Math3D::vec4* out, const Math3D::vec4* in) {
    const float a = float(in->x.raw()) * (1.0f / 4096.0f);
    const float b = float(in->y.raw()) * (1.0f / 4096.0f);
    const float c = float(in->z.raw()) * (1.0f / 4096.0f);
    const float length = std::sqrt(a * a + b * b + c * c);
    if (out != in) *out = *in;
    // A zero normal has no direction to scale to unit length.
    if (!(length > 0.0f)) return out;
    const float r = 1.0f / length;
    const float scaled = r > 0.0f ? r * 4096.0f + 0.5f : r * 4096.0f - 0.5f;
    const Fixed s = Fixed::fromRaw(static_cast<int32_t>(static_cast<uint64_t>(Fixed::truncToInt64(scaled))));
    out->x = s * out->x;
    out->y = s * out->y;
    out->z = s * out->z;
    out->w = s * out->w;
    return out;
}

void Frustum::Construct(const Math3D::mat4& m) {
    const Math3D::vec4 c0 = column(m, 0), c1 = column(m, 1), c2 = column(m, 2), c3 = column(m, 3);
    // Each plane is column 3 plus or minus column 2, column 0 or column 1. A point gives a
    // non-negative value for all six planes when it lies inside.
    const Math3D::vec4 planes[6] = {c2 + c3, c3 - c2, c0 + c3, c3 - c0, c3 - c1, c1 + c3};
    for (int i = 0; i < 6; ++i) {
        mPlanes[i] = planes[i];
        PlaneNormalize(&mPlanes[i], &mPlanes[i]);
    }
}

// far 0, or a replacement that fails, keeps the projection unchanged. The planes are taken from
// view × projection.
void Frustum::Construct(const Math3D::mat4& view, const Math3D::mat4& projection, Fixed far, int rightHanded) {
    Math3D::mat4 p = projection;
    if (far != Fixed()) {
        Math3D::mat4 replaced = projection;
        if (replaceFar(replaced, far, rightHanded != 0)) p = replaced;
    }
    Construct(Math3D::mul(view, p));
}

// Points lying exactly on a plane count as inside.
bool Frustum::CheckPoint(Fixed x, Fixed y, Fixed z) const {
    for (const Math3D::vec4& p : mPlanes)
        if (planeValue(p, x, y, z) < Fixed()) return false;
    return true;
}

// A sphere is rejected only when its centre lies more than radius outside some plane. A sphere
// near a corner but wholly outside can therefore pass, while one that crosses the frustum is never
// rejected.
bool Frustum::CheckSphere(Fixed x, Fixed y, Fixed z, Fixed radius) const {
    for (const Math3D::vec4& p : mPlanes)
        if (planeValue(p, x, y, z) < -radius) return false;
    return true;
}

// hx, hy and hz are half extents. The box is rejected only when every one of its corners lies
// outside a single plane.
bool Frustum::CheckRectangle(Fixed x, Fixed y, Fixed z, Fixed hx, Fixed hy, Fixed hz) const {
    for (const Math3D::vec4& p : mPlanes)
        if (boxOutside(p, x, y, z, hx, hy, hz)) return false;
    return true;
}

// A cube is tested as a box with the same half size h on all three axes.
bool Frustum::CheckCube(Fixed x, Fixed y, Fixed z, Fixed h) const { return CheckRectangle(x, y, z, h, h, h); }
