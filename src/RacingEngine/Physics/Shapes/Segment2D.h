// Segment2D: a bounded segment on the track plane with its unit direction:
// nearest points, distances, crossings and the nearest pair of two segments.
#pragma once
#include "General/Math/Boolean.h"
#include "RacingEngine/Common/Vector2Fx.h"

class Segment2D {
public:
    Segment2D() : mStart(0, 0), mEnd(0, 0), mDirection(0, 4096) {}
    Segment2D(const Vector2Fx& start, const Vector2Fx& end) : mStart(start), mEnd(end) { calculate(); }
    Segment2D(const Segment2D& other) : mStart(other.mStart), mEnd(other.mEnd) { calculate(); }
    // Copies the ends and recomputes the direction.
    Segment2D& operator=(const Segment2D& other);
    bool operator==(const Segment2D& other) const;
    bool operator!=(const Segment2D& other) const { return !(*this == other); }

    // Direction := unit vector from start to end; coincident ends give (0, 0).
    void calculate();
    int32_t length() const;

    // The point of the segment nearest to p and its position on the segment
    // (0 = start, 4096 = end).
    int32_t findNearestPoint(const Vector2Fx& p, Vector2Fx& nearest) const;
    int32_t distance(const Vector2Fx& p, int32_t& t, Vector2Fx& nearest) const;
    int32_t distance(const Vector2Fx& p, int32_t& t) const;
    // Whether the segments cross; an end on the other's line counts.
    Boolean checkIntersection(const Segment2D& other) const;
    // The crossing point; never reported against a segment whose direction
    // has no y component, nor for parallel segments.
    Boolean computeIntersection(const Segment2D& other, Vector2Fx& point) const;
    // The nearest pair of points of the two segments.
    void closestPoint(const Segment2D& other, Vector2Fx& onOther, Vector2Fx& onThis) const;
    // p = start + t (end - start).
    void computePointByTime(int32_t t, Vector2Fx& p) const;
    // Crossing of the two segments from their slopes and intercepts.
    Boolean intersect(const Segment2D& other, Vector2Fx& point) const;

    // Diagnostic: traces the distances and positions of five fixed points
    // against the segment (0, 0)-(5, 5) and its crossings with two segments.
    static void doUnitTest();

    Vector2Fx mStart;
    Vector2Fx mEnd;
    Vector2Fx mDirection;
};
