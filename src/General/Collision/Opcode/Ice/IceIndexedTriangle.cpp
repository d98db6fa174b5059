// Indexed-triangle queries: geometry through the referenced vertices and the
// reference bookkeeping.
#include "General/Collision/Opcode/Ice/IceIndexedTriangle.h"

#include "General/Collision/Opcode/Ice/IceRandom.h"
#include "General/Math/FxTrig.h"

namespace OPC {

namespace {

// One random weight, drawn like a random-vector component.
fx32 randomWeight() {
    // Rand() is read as unsigned and scaled by 2^-31, so each draw lies between 0 and about 2.
    // This first draw only chooses the rounding, and it picks +0.5 unless the draw is exactly 0.
    const float pick = static_cast<float>(static_cast<uint32_t>(Rand())) * (1.0f / 2147483648.0f);
    const float value = static_cast<float>(static_cast<uint32_t>(Rand())) * (1.0f / 2147483648.0f);
    // Example: a value of 0.5 becomes 0.5 * 4096 + 0.5 = 2048.5, which truncates to 2048. Each
    // weight therefore lies between 0 and about 8192.
    return FxFromFloat(value, pick > 0.0f);
}

}  // namespace

// Each reference must index into verts, because the three vertices are copied into a Triangle with
// no range check.
Triangle IndexedTriangle::Resolve(const Point* verts) const {
    return Triangle(verts[mRef[0]], verts[mRef[1]], verts[mRef[2]]);
}

// Swapping r1 and r2 reverses the winding, so DenormalizedNormal and the visibility tests change
// sign. r0 and the edge numbering of r0 stay fixed.
void IndexedTriangle::Flip() {
    const uint32_t t = mRef[1];
    mRef[1] = mRef[2];
    mRef[2] = t;
}

void IndexedTriangle::Center(const Point* verts, Point& center) const {
    if (verts) Resolve(verts).Center(center);
}

// The normal is (v2 - v1) x (v0 - v1), built from rounded fixed products. Its length is about
// twice the area, and it is not normalised.
void IndexedTriangle::DenormalizedNormal(const Point* verts, Point& normal) const {
    if (!verts) return;
    const Point& v1 = verts[mRef[1]];
    normal = PointCross(verts[mRef[2]] - v1, verts[mRef[0]] - v1);
}

// A zero normal, or one whose root comes out 0, is returned without normalising, as
// Point::Normalize leaves it.
void IndexedTriangle::Normal(const Point* verts, Point& normal) const {
    if (!verts) return;
    DenormalizedNormal(verts, normal);
    normal.Normalize();
}

// The result is a point one unit off the face along its normal, not a direction.
void IndexedTriangle::CenteredNormal(const Point* verts, Point& normal) const {
    if (!verts) return;
    Point c, n;
    Center(verts, c);
    Normal(verts, n);
    normal = c + n;
}

fx32 IndexedTriangle::Area(const Point* verts) const { return verts ? Resolve(verts).Area() : 0; }
fx32 IndexedTriangle::Perimeter(const Point* verts) const { return verts ? Resolve(verts).Perimeter() : 0; }
fx32 IndexedTriangle::Compacity(const Point* verts) const { return verts ? Resolve(verts).Compacity() : 0; }
fx32 IndexedTriangle::MaxEdgeLength(const Point* verts) const { return verts ? Resolve(verts).MaxEdgeLength() : 0; }
fx32 IndexedTriangle::MinEdgeLength(const Point* verts) const { return verts ? Resolve(verts).MinEdgeLength() : 0; }

// The triangle reports a local corner 0 to 2, which is mapped back to the vertex reference. It is
// asked for that corner only when the caller wants one.
void IndexedTriangle::ComputePoint(const Point* verts, fx32 u, fx32 v, Point& pt, uint32_t* nearest) const {
    if (!verts) return;
    uint32_t which = 0;
    Resolve(verts).ComputePoint(u, v, pt, nearest ? &which : nullptr);
    if (nearest) *nearest = mRef[which];
}

void IndexedTriangle::RandomPoint(const Point* verts, Point& random) const {
    if (!verts) return;
    // The three weights are normalised by one reciprocal. Example: a = b = c = 4096 gives sum
    // 12288 and q = 2^24 / 12288 = 1365, and FxMul(4096, 1365) = 1365. Each coefficient is then
    // about 1/3, and together they sum to 4095 rather than 4096 because of truncation.
    const fx32 a = randomWeight(), b = randomWeight(), c = randomWeight();
    const fx32 sum = FxAdd(FxAdd(a, b), c);
    // All three weights drawn as 0: the centre stands in for the undefined mix.
    if (sum == 0) return Center(verts, random);
    const fx32 q = FxRecip(sum);
    random = verts[mRef[0]] * FxMul(a, q) + verts[mRef[1]] * FxMul(b, q) + verts[mRef[2]] * FxMul(c, q);
}

// source is used as a direction, not as a position: its dot with the unnormalised normal is tested
// against 0. Edge-on (0) counts as visible.
bool IndexedTriangle::IsVisible(const Point* verts, const Point& source) const {
    if (!verts) return false;
    Point n;
    DenormalizedNormal(verts, n);
    return (n | source) >= 0;
}

// Here source is a position, measured from v0. Zero counts as facing, as in IsVisible.
bool IndexedTriangle::BackfaceCulling(const Point* verts, const Point& source) const {
    if (!verts) return false;
    Point n;
    DenormalizedNormal(verts, n);
    return (n | (source - verts[mRef[0]])) >= 0;
}

// The potential is -(area * (n . view)) / d^2, where d is the distance from view to the centre.
// Note that view itself, not view - centre, is dotted with the unit normal.
fx32 IndexedTriangle::ComputeOcclusionPotential(const Point* verts, const Point& view) const {
    if (!verts) return 0;
    Point n, c;
    Normal(verts, n);
    Center(verts, c);
    const fx32 d = (view - c).Magnitude();
    // dd rounds to 0 whenever d <= 45: 45^2 + 2048 = 4073 is below 4096, while 46 gives 1.
    const fx32 dd = FxMul(d, d);
    // A view point at (or next to) the centre has no defined potential.
    if (dd == 0) return 0;
    return FxNeg(FxDiv(FxMul(Area(verts), n | view), dd));
}

// Both triangles are resolved through the same verts array. The dot of their unit normals is
// clamped at +-1.0 before the arccosine index is looked up.
fx32 IndexedTriangle::Angle(const IndexedTriangle& other, const Point* verts) const {
    if (!verts) return 0;
    Point n0, n1;
    Normal(verts, n0);
    other.Normal(verts, n1);
    const fx32 a = n0 | n1;
    if (a > FX32_ONE) return 0;
    if (a < -FX32_ONE) return kPi;
    return AngleIndexToRadians(FX_AcosIdx(a));
}

// Only the first slot holding oldRef is replaced, so a triangle with repeated references keeps the
// others.
bool IndexedTriangle::ReplaceVertex(uint32_t oldRef, uint32_t newRef) {
    for (uint32_t& r : mRef) {
        if (r == oldRef) {
            r = newRef;
            return true;
        }
    }
    return false;
}

// Degeneracy is judged by references only. Distinct references to coincident points do not count.
bool IndexedTriangle::IsDegenerate() const { return mRef[0] == mRef[1] || mRef[1] == mRef[2] || mRef[0] == mRef[2]; }

bool IndexedTriangle::HasVertex(uint32_t ref) const { return mRef[0] == ref || mRef[1] == ref || mRef[2] == ref; }

// pos receives the first matching slot, 0 to 2, and is left untouched when the reference is
// absent.
bool IndexedTriangle::HasVertex(uint32_t ref, uint32_t* pos) const {
    for (uint32_t k = 0; k < 3; ++k) {
        if (mRef[k] == ref) {
            if (pos) *pos = k;
            return true;
        }
    }
    return false;
}

// The order of a and b does not matter. a == b finds an edge only in a triangle with repeated
// references.
uint8_t IndexedTriangle::FindEdge(uint32_t a, uint32_t b) const {
    auto joins = [&](uint32_t x, uint32_t y) { return (x == a && y == b) || (x == b && y == a); };
    if (joins(mRef[0], mRef[1])) return 0;
    if (joins(mRef[0], mRef[2])) return 1;
    if (joins(mRef[1], mRef[2])) return 2;
    return kNoEdge;
}

// The answer is the slot not on the found edge. An absent edge gives kInvalidRef.
uint32_t IndexedTriangle::OppositeVertex(uint32_t a, uint32_t b) const {
    switch (FindEdge(a, b)) {
    case 0: return mRef[2];
    case 1: return mRef[1];
    case 2: return mRef[0];
    default: return kInvalidRef;
    }
}

// The rows of order follow FindEdge's numbering. Any edge above 2, kNoEdge included, leaves all
// three outputs untouched.
void IndexedTriangle::GetVRefs(uint8_t edge, uint32_t& first, uint32_t& second, uint32_t& opposite) const {
    static const int order[3][3] = {{0, 1, 2}, {0, 2, 1}, {1, 2, 0}};
    if (edge > 2) return;
    first = mRef[order[edge][0]];
    second = mRef[order[edge][1]];
    opposite = mRef[order[edge][2]];
}

// The test ignores order and winding, and it only checks that each of other's references appears
// here. For example, (1, 1, 2) against (1, 2, 3) answers true, but not the reverse.
bool IndexedTriangle::Equal(const IndexedTriangle& other) const {
    return HasVertex(other.mRef[0]) && HasVertex(other.mRef[1]) && HasVertex(other.mRef[2]);
}

}  // namespace OPC
