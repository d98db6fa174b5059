// Axis-aligned box operations of the collision library.
#include "General/Collision/Opcode/Ice/IceAABB.h"

#include "General/Collision/Opcode/Ice/IceBoxTables.h"
#include "General/Collision/Opcode/Ice/IceMatrix4x4.h"
#include "General/Collision/Opcode/Ice/IceOBB.h"

namespace OPC {

namespace {

// Corner k picks max on x for 1, 2, 5, 6; on y for 2, 3, 6, 7; on z for 4 to 7.
inline bool cornerPlusX(int k) { return ((k + 1) & 2) != 0; }
inline bool cornerPlusY(int k) { return (k & 2) != 0; }
inline bool cornerPlusZ(int k) { return (k & 4) != 0; }

}  // namespace

// Each axis takes the half-sum and half-difference. With min 0 and max 3 raw units, both centre
// and extent become 1, so GetMax answers 2, one unit short of the given max.
void AABB::SetMinMax(const Point& min, const Point& max) {
    for (int k = 0; k < 3; ++k) {
        mCenter[k] = FxHalf(FxAdd(min[k], max[k]));
        mExtents[k] = FxHalf(FxSub(max[k], min[k]));
    }
}

// min and max start at corner 0, so no sentinel value is needed. The other seven corners widen
// them axis by axis.
void AABB::CreateFrom(const OBB& box) {
    Point pts[8];
    box.ComputePoints(pts);
    Point min = pts[0], max = pts[0];
    for (int i = 1; i < 8; ++i) {
        for (int k = 0; k < 3; ++k) {
            if (pts[i][k] < min[k]) min[k] = pts[i][k];
            if (pts[i][k] > max[k]) max[k] = pts[i][k];
        }
    }
    SetMinMax(min, max);
}

// Corner k takes min or max per axis as cornerPlusX, cornerPlusY and cornerPlusZ choose.
// ComputeBoxArea indexes this numbering with gIndexList entries.
bool AABB::ComputePoints(Point* pts) const {
    if (!pts) return false;
    const Point min = GetMin(), max = GetMax();
    for (int k = 0; k < 8; ++k)
        pts[k] = Point(cornerPlusX(k) ? max.x : min.x, cornerPlusY(k) ? max.y : min.y, cornerPlusZ(k) ? max.z : min.z);
    return true;
}

// The three table getters return shared constants that do not depend on this box.
const Point* AABB::GetVertexNormals() const { return gBoxVertexNormals; }
const uint32_t* AABB::GetEdges() const { return gBoxEdges; }
const Point* AABB::GetEdgeNormals() const { return gBoxEdgeNormals; }

// This is true when this box lies within box on every axis, with shared faces allowed. The first
// failing axis answers false.
bool AABB::IsInside(const AABB& box) const {
    for (int k = 0; k < 3; ++k)
        if (GetMin(k) < box.GetMin(k)) return false;
    for (int k = 0; k < 3; ++k)
        if (box.GetMax(k) < GetMax(k)) return false;
    return true;
}

// The cube keeps the centre and sets every half-size to the largest one, so extents (1, 3, 2)
// become (3, 3, 3).
void AABB::MakeCube(AABB& cube) const {
    fx32 e = mExtents.x;
    if (mExtents.y > e) e = mExtents.y;
    if (mExtents.z > e) e = mExtents.z;
    cube.mCenter = mCenter;
    cube.mExtents = Point(e, e, e);
}

// The union takes the smallest min and largest max per axis, then goes back through SetMinMax, so
// the halving rule applies.
void AABB::Add(const AABB& b) {
    Point min, max;
    for (int k = 0; k < 3; ++k) {
        min[k] = b.GetMin(k) < GetMin(k) ? b.GetMin(k) : GetMin(k);
        max[k] = b.GetMax(k) > GetMax(k) ? b.GetMax(k) : GetMax(k);
    }
    SetMinMax(min, max);
}

// An eye below min x and above max y gives code 1 | 8 = 9, a row with six corners. An eye inside
// gives code 0, whose count is 0, so the result is null.
const uint8_t* AABB::ComputeOutline(const Point& eye, int& n) const {
    const Point min = GetMin(), max = GetMax();
    const int code = (eye.x < min.x ? 1 : 0) | (eye.x > max.x ? 2 : 0) | (eye.y < min.y ? 4 : 0) |
                     (eye.y > max.y ? 8 : 0) | (eye.z < min.z ? 16 : 0) | (eye.z > max.z ? 32 : 0);
    n = gIndexList[code][7];
    return n ? gIndexList[code] : nullptr;
}

// Only the n outline corners are projected, in outline order, so screen[i] belongs to outline[i].
fx32 AABB::ComputeBoxArea(const Point& eye, const Matrix4x4& m, fx32 width, fx32 height, int& n) const {
    const uint8_t* outline = ComputeOutline(eye, n);
    if (!outline) return -FX32_ONE;
    Point corners[8];
    ComputePoints(corners);
    HPoint screen[8];
    for (int i = 0; i < n; ++i) corners[outline[i]].ProjectToScreen(width, height, m, screen[i]);
    // Shoelace sum over the closed outline, in fixed products so that the
    // area stays in fx32 units.
    fx32 sum = 0;
    // Each edge runs from the previous vertex to the current one, with i = 0 wrapping to n - 1.
    // The sign of the total follows the outline's winding on screen.
    for (int i = 0; i < n; ++i) {
        const HPoint& a = screen[i == 0 ? n - 1 : i - 1];
        const HPoint& b = screen[i];
        sum = FxAdd(sum, FxMul(FxSub(a.x, b.x), FxAdd(a.y, b.y)));
    }
    // Halving is done as a fixed multiply by half of FX32_ONE.
    return FxMul(sum, FX32_ONE / 2);
}

}  // namespace OPC
