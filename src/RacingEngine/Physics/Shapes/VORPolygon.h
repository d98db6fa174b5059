// VORPolygon: a polygon of at most 100 points in space used as the footprint
// of large track objects: capsule-against-edge tests (resting and swept) on
// the ground plane and an angle-sum inside test.
#pragma once
#include <cstdint>

#include "General/Math/Boolean.h"
#include "RacingEngine/Common/Vector3Fx.h"
#include "RacingEngine/Physics/Shapes/Capsule2D.h"

class VORPolygon {
public:
    static constexpr unsigned kMaxVertex = 100;

    VORPolygon();
    VORPolygon(const VORPolygon& other);
    VORPolygon& operator=(const VORPolygon& other) = default;
    ~VORPolygon() = default;

    // Count := 0; the normal and its flag stay.
    void reset() { mCount = 0; }
    unsigned getVertexCount() const { return mCount; }
    // Vertex i (asserted below the capacity).
    Vector3Fx& getVertex(unsigned i);
    const Vector3Fx& getVertex(unsigned i) const;
    // Appends v; a full polygon refuses it (with a trace) and answers false.
    bool insertVertex(const Vector3Fx& v);
    // Inserts v at i (0..count); refused when full or i beyond the count.
    bool insertVertex(const Vector3Fx& v, unsigned i);
    // Overwrites vertex i (below the count); false when there is none.
    bool setVertex(const Vector3Fx& v, unsigned i);
    // Removes vertex i (asserted below the count).
    void deleteVertex(unsigned i);
    // Removes every vertex equal to its successor (the last one's successor is vertex 0).
    void removeDuplicates();
    const Vector3Fx& getNormal() const;
    // Computes the normal from the first three vertices, once.
    void updateNormal() const;
    // Same non-zero count and the other's vertices are this one's rotated,
    // the rotation starting at the other's first vertex equal to this
    // vertex 0 (with repeated vertices the answer depends on the order of
    // the operands).
    bool operator==(const VORPolygon& other) const;

    // 1 and the push-out vector when the capsule touches an edge, else 0.
    int collideWidth(const Capsule2D& capsule, Vector2Fx& push);
    // Swept edge test of a capsule moving by move from origin along path;
    // correction moves origin to just outside the first edge hit.
    Boolean collideWith(const Capsule2D& capsule, const Vector2Fx& move, const Segment2D& path, Vector2Fx& correction,
                        const Vector2Fx& origin);
    // Angle-sum test: the angles that the edges subtend from p add to a full turn.
    Boolean isPointInside(const Vector3Fx& p) const;

private:
    Segment2D edge(unsigned i) const;

    Vector3Fx mVertex[kMaxVertex];
    mutable Vector3Fx mNormal;
    mutable Boolean mNormalComputed;
    unsigned mCount;
};
