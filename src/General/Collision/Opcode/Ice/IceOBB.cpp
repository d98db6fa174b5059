// Oriented box operations of the collision library.
#include "General/Collision/Opcode/Ice/IceOBB.h"

#include "General/Collision/Opcode/Ice/IceAABB.h"
#include "General/Collision/Opcode/Ice/IceBoxTables.h"
#include "General/Collision/Opcode/Ice/IceMatrix4x4.h"
#include "General/Collision/Opcode/Ice/IcePlane.h"
#include "General/Collision/Opcode/Ice/IceSegment.h"
#include "General/Debug/Assert.h"

namespace OPC {

// The centre goes through the full matrix, translation included. The rotation rows are copied as
// given, so any scale in m stays in mRot while the extents are kept unchanged.
void OBB::Create(const AABB& box, const Matrix4x4& m) {
    mCenter = m.TransformPoint(box.mCenter);
    mExtents = box.mExtents;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) mRot.m[r][c] = m.m[r][c];
}

// pts must hold 8 entries. Bit 2 of k picks the z side and bit 1 the y side, while ((k+1) & 2)
// walks x as -, +, +, -. For example, k = 1 gives +x, -y, -z.
bool OBB::ComputePoints(Point* pts) const {
    if (!pts) return false;
    const Point a0 = mRot.GetRow(0) * mExtents.x;
    const Point a1 = mRot.GetRow(1) * mExtents.y;
    const Point a2 = mRot.GetRow(2) * mExtents.z;
    for (int k = 0; k < 8; ++k) {
        const bool px = ((k + 1) & 2) != 0, py = (k & 2) != 0, pz = (k & 4) != 0;
        Point p = px ? mCenter + a0 : mCenter - a0;
        p = py ? p + a1 : p - a1;
        pts[k] = pz ? p + a2 : p - a2;
    }
    return true;
}

bool OBB::ComputeVertexNormals(Point* pts) const {
    if (!pts) return false;
    // Each table normal is rotated into world space as a row vector times mRot.
    for (int k = 0; k < 8; ++k) pts[k] = gBoxVertexNormals[k] * mRot;
    return true;
}

const uint32_t* OBB::GetEdges() const { return gBoxEdges; }
const Point* OBB::GetLocalEdgeNormals() const { return gBoxEdgeNormals; }

void OBB::ComputeWorldEdgeNormal(unsigned edgeIndex, Point& worldNormal) const {
    QZK_ASSERT_MSG(edgeIndex < 12, "edge_index<12");
    worldNormal = gBoxEdgeNormals[edgeIndex] * mRot;
}

// planes must hold 6 entries. Planes 2k and 2k+1 are the +axis and -axis faces, and each d is
// minus the normal dotted with a point on that face.
bool OBB::ComputePlanes(Plane* planes) const {
    if (!planes) return false;
    for (int k = 0; k < 3; ++k) {
        const Point axis = mRot.GetRow(k);
        const Point reach = axis * mExtents[k];
        planes[2 * k].n = axis;
        planes[2 * k].d = FxNeg(axis | (mCenter + reach));
        planes[2 * k + 1].n = -axis;
        planes[2 * k + 1].d = FxNeg(-axis | (mCenter - reach));
    }
    return true;
}

bool OBB::ContainsPoint(const Point& p) const {
    const Point d = p - mCenter;
    for (int k = 0; k < 3; ++k) {
        const fx32 v = d | mRot.GetRow(k);
        // The comparisons are strict, so a point exactly on a face is outside.
        if (!(FxNeg(mExtents[k]) < v && v < mExtents[k])) return false;
    }
    return true;
}

// Ties keep the lower axis. Example: extents (4096, 12288, 8192) pick axis 1 and radius (4096 +
// 8192) / 2 = 6144. The segment then reaches 6144 each way, so the caps end at the faces.
void OBB::ComputeLSS(LSS& lss) const {
    int k = 0;
    if (mExtents.y > mExtents[k]) k = 1;
    if (mExtents.z > mExtents[k]) k = 2;
    const fx32 others = FxAdd(mExtents[(k + 1) % 3], mExtents[(k + 2) % 3]);
    lss.mRadius = FxMul(others, FX32_ONE / 2);
    const Point reach = mRot.GetRow(k) * FxSub(mExtents[k], lss.mRadius);
    lss.mP0 = mCenter + reach;
    lss.mP1 = mCenter - reach;
}

// This centre is moved into box's frame. On each of box's axes, this box's projected radius r must
// fit: |c_k| <= extent_k - r. When r exceeds the extent, the slack is positive, the range is
// empty, and the answer is false.
bool OBB::IsInside(const OBB& box) const {
    Matrix4x4 pose = static_cast<Matrix4x4>(box.mRot);
    pose.m[3][0] = box.mCenter.x;
    pose.m[3][1] = box.mCenter.y;
    pose.m[3][2] = box.mCenter.z;
    Matrix4x4 inverse;
    InvertPRMatrix(inverse, pose);
    const Point c = inverse.TransformPoint(mCenter);
    for (int k = 0; k < 3; ++k) {
        const Point axis = box.mRot.GetRow(k);
        fx32 r = 0;
        for (int j = 0; j < 3; ++j) r = FxAdd(r, FxMul(FxAbs(mRot.GetRow(j) | axis), mExtents[j]));
        const fx32 slack = FxSub(r, box.mExtents[k]);
        if (!(slack <= c[k] && c[k] <= FxNeg(slack))) return false;
    }
    return true;
}

}  // namespace OPC
