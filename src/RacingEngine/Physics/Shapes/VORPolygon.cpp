// VORPolygon: vertex editing, the normal, edge tests and the inside test.
#include "RacingEngine/Physics/Shapes/VORPolygon.h"

#include "General/Debug/Assert.h"
#include "RacingEngine/Common/Angle.h"

// Starts empty, with the normal marked not computed so that the first getNormal computes it.
VORPolygon::VORPolygon() : mNormalComputed(False), mCount(0) {}

VORPolygon::VORPolygon(const VORPolygon& other)
    : mNormal(other.mNormal), mNormalComputed(other.mNormalComputed), mCount(other.mCount) {
    // Only the used vertices are copied; slots from the count up to the capacity keep their
    // default values, whereas the defaulted assignment copies the whole array.
    for (unsigned i = 0; i < mCount; ++i) mVertex[i] = other.mVertex[i];
}

Vector3Fx& VORPolygon::getVertex(unsigned i) {
    // The check is against the capacity, not the count, so an index from the count up to 99 passes
    // and returns a slot that is not part of the polygon.
    QZK_ASSERT(i < kMaxVertex);
    return mVertex[i];
}

const Vector3Fx& VORPolygon::getVertex(unsigned i) const {
    QZK_ASSERT(i < kMaxVertex);
    return mVertex[i];
}

bool VORPolygon::insertVertex(const Vector3Fx& v) { return insertVertex(v, mCount); }

bool VORPolygon::insertVertex(const Vector3Fx& v, unsigned i) {
    if (mCount >= kMaxVertex) {
        TRACE("VORPolygon: no room for vertex %u, the polygon already holds %u\n", i, kMaxVertex);
        return false;
    }
    if (i > mCount) {
        TRACE("VORPolygon: vertex %u lies beyond the %u vertices\n", i, mCount);
        return false;
    }
    // Shifts vertices i..count-1 up one slot, working from the top down so that none is
    // overwritten before it moves; e.g. count 3 and i 1: slot 3 takes slot 2, slot 2 takes slot 1,
    // then v goes into slot 1.
    for (unsigned k = mCount; k > i; --k) mVertex[k] = mVertex[k - 1];
    mVertex[i] = v;
    ++mCount;
    return true;
}

bool VORPolygon::setVertex(const Vector3Fx& v, unsigned i) {
    if (i >= mCount) {
        TRACE("VORPolygon: no vertex %u to set, the polygon holds %u\n", i, mCount);
        return false;
    }
    mVertex[i] = v;
    return true;
}

void VORPolygon::deleteVertex(unsigned i) {
    QZK_ASSERT(i < mCount);
    // Shifts the later vertices down one; with a single vertex the loop is empty and only the
    // count drops.
    for (unsigned k = i; k + 1 < mCount; ++k) mVertex[k] = mVertex[k + 1];
    --mCount;
}

void VORPolygon::removeDuplicates() {
    unsigned i = 0;
    // i does not advance after a deletion, so the vertex moved into slot i is compared next;
    // vertices A, A, A shrink to A, A, then to A, whose successor is itself, so the polygon ends
    // empty. An empty polygon skips the loop and never takes a modulo by zero.
    while (i < mCount) {
        if (mVertex[i] == mVertex[(i + 1) % mCount]) deleteVertex(i);
        else ++i;
    }
}

const Vector3Fx& VORPolygon::getNormal() const {
    updateNormal();
    return mNormal;
}

void VORPolygon::updateNormal() const {
    if (mNormalComputed) return;
    // Newell's sum over the triangle of vertices 0, 1 and 2 only, so further vertices do not
    // affect the normal; halving by 2048 before normalize leaves the direction unchanged.
    fx32 nx = 0, ny = 0, nz = 0;
    for (int k = 0; k < 3; ++k) {
        const Vector3Fx& a = mVertex[k];
        const Vector3Fx& b = mVertex[(k + 1) % 3];
        nx = fxa::add32(nx, gMulFx32(fxa::sub32(a.y, b.y), fxa::add32(a.z, b.z)));
        ny = fxa::add32(ny, gMulFx32(fxa::sub32(a.z, b.z), fxa::add32(a.x, b.x)));
        nz = fxa::add32(nz, gMulFx32(fxa::sub32(a.x, b.x), fxa::add32(a.y, b.y)));
    }
    mNormal = Vector3Fx(gMulFx32(nx, 2048), gMulFx32(ny, 2048), gMulFx32(nz, 2048));
    mNormal.normalize();
    mNormalComputed = True;
}

bool VORPolygon::operator==(const VORPolygon& other) const {
    // An empty polygon equals nothing, not even another empty one.
    if (mCount == 0 || mCount != other.mCount) return false;
    // The rotation starts at the other's first vertex equal to this vertex 0;
    // only that one start is tried.
    for (unsigned start = 0; start < mCount; ++start) {
        if (!(other.mVertex[start] == mVertex[0])) continue;
        for (unsigned k = 0; k < mCount; ++k)
            if (!(other.mVertex[(start + k) % mCount] == mVertex[k])) return false;
        return true;
    }
    return false;
}

Segment2D VORPolygon::edge(unsigned i) const {
    // Projects the edge from vertex i to the next onto the x/z plane, with z becoming the
    // segment's y; the last vertex wraps to vertex 0, and the count must be non-zero for the
    // modulo.
    const Vector3Fx& a = mVertex[i];
    const Vector3Fx& b = mVertex[(i + 1) % mCount];
    return Segment2D(Vector2Fx(a.x, a.z), Vector2Fx(b.x, b.z));
}

int VORPolygon::collideWidth(const Capsule2D& capsule, Vector2Fx& push) {
    for (unsigned i = 0; i < mCount; ++i) {
        Segment2D e = edge(i);
        Boolean frontOrCentre = False;
        int32_t t = 0;
        // Only the first edge the capsule touches counts; push is left as it was when no edge is
        // touched.
        if (!capsule.segmentIntersection(e, frontOrCentre, t)) continue;
        fx32 d = e.distance(frontOrCentre ? capsule.mFront : capsule.mBack, t);
        // Overlap depth plus a margin of 410, applied along the edge's left normal (-dy, dx); e.g.
        // radius 8192, distance 4096 and direction (4096, 0) give push (0, 4506).
        fx32 c = fxa::add32(fxa::sub32(capsule.mRadius, d), 410);
        push = Vector2Fx(gMulFx32(fxa::neg32(e.mDirection.y), c), gMulFx32(e.mDirection.x, c));
        return 1;
    }
    return 0;
}

Boolean VORPolygon::collideWith(const Capsule2D& capsule, const Vector2Fx& move, const Segment2D& path,
                                Vector2Fx& correction, const Vector2Fx& origin) {
    Vector2Fx ahead = move;
    if (ahead != Vector2Fx::ZERO) ahead.normalize();
    // A probe point 204800 ahead of origin along the unit move; a zero move leaves the probe at
    // origin.
    Vector2Fx far = origin + Vector2Fx(gMulFx32(ahead.x, 204800), gMulFx32(ahead.y, 204800));
    for (unsigned i = 0; i < mCount; ++i) {
        Segment2D e = edge(i);
        Line2D line(e.mStart, e.mDirection);
        // Edges that face away from the way ahead cannot be run into.
        if (line.getPointOrientation(far) > 0) continue;
        Boolean frontOrCentre = False;
        int32_t t = 0;
        // An edge counts as hit when the capsule overlaps it now or when the path crosses it.
        if (!capsule.segmentIntersection(e, frontOrCentre, t) && !path.checkIntersection(e)) continue;
        // Takes the point on the edge's line nearest the destination and moves it out by radius
        // plus 410 along the left normal; subtracting origin turns this into the offset that
        // carries origin there.
        Vector2Fx q = line.getClosestPoint(origin + move);
        fx32 k = fxa::add32(capsule.mRadius, 410);
        correction = q + Vector2Fx(gMulFx32(fxa::neg32(e.mDirection.y), k), gMulFx32(e.mDirection.x, k)) - origin;
        return True;
    }
    return False;
}

Boolean VORPolygon::isPointInside(const Vector3Fx& p) const {
    if (mCount == 0) return False;
    fx32 sum = 0;
    // Sums, in degrees, the angles the edges subtend at p, each found from the cosine
    // dot/(|a||b|).
    for (unsigned i = 0; i < mCount; ++i) {
        Vector3Fx a = mVertex[i] - p;
        Vector3Fx b = mVertex[(i + 1) % mCount] - p;
        fx32 m = gMulFx32(VEC_Mag(&a), VEC_Mag(&b));
        // p on a vertex (or a product beyond the range below zero).
        if (m == INT32_MIN || (m >= -4 && m <= 4)) return True;
        fx32 c = FX_DivAsync(a.dotProduct(b), m);
        sum = fxa::add32(sum, Angle::indexToDegrees(gAcosIdx(c)));
    }
    // 1474560 is 360 × 4096, so p is inside when the sum is within one degree of a full turn; a
    // point outside the polygon, or off its plane, sums to less.
    fx32 off = fxa::sub32(sum, 1474560);
    return Boolean(off > -4096 && off < 4096);
}
