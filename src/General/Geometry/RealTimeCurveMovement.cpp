// Curve movement: arc-length measurement (single precision, the only
// floating point here), the cumulative time table, and the position,
// direction, animation-id and event queries in 20.12 fixed point.
#include "General/Geometry/RealTimeCurveMovement.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "General/Math/Constants.h"

using Math3D::vec2;

namespace {

// 4096 / 6 is about 682.67, which rounds to 683.
const Fixed kSixth = Fixed::fromRaw(683);  // nearest Q12 value to 1/6
const Fixed kHalf = REAL_0_5;
const Fixed kOne = REAL_ONE;

// An exact integer multiple of a Fixed (wrapping).
Fixed times(int k, Fixed v) { return Fixed::fromRaw(fxa::mul32(k, v.raw())); }

// c0 P0 + c1 P1 + c2 P2 + c3 P3 per coordinate, then times the factor.
vec2 blend(const vec2* P, Fixed c0, Fixed c1, Fixed c2, Fixed c3, Fixed factor) {
    const Fixed x = c0 * P[0].x + c1 * P[1].x + c2 * P[2].x + c3 * P[3].x;
    const Fixed y = c0 * P[0].y + c1 * P[1].y + c2 * P[2].y + c3 * P[3].y;
    // The shared factor (1/6 or 1/2) is applied once, after the weighted sum.
    return vec2(x * factor, y * factor);
}

// Distance through single precision, rounded half away from zero.
Fixed distance(const vec2& a, const vec2& b) {
    const float dx = (b.x - a.x).toFloat(), dy = (b.y - a.y).toFloat();
    return Fixed(std::sqrt(dx * dx + dy * dy));
}

}  // namespace

RealTimeCurveMovement::RealTimeCurveMovement(unsigned type) : curveType(type), speed(REAL_ONE) {}

void RealTimeCurveMovement::add_data(const vec2& p) { points.push_back(p); }

void RealTimeCurveMovement::add_node(const TrackNode& n) {
    // Points, node times, animation ids and events stay parallel, one entry per node; add_data
    // adds only a point, which is why nodeSearch bounds itself by the shorter vector.
    points.push_back(n.pos);
    nodeTimes.push_back(n.time);
    animIds.push_back(n.animId);
    events.push_back(n.event);
}

void RealTimeCurveMovement::clear() {
    points.clear();
    nodeTimes.clear();
    segmentLengths.clear();
    timeTable.clear();
    animIds.clear();
    events.clear();
    totalLength = startTime = totalTime = speed = REAL_ZERO;
}

// A polyline needs 2 points and the cubic types need 4; any other type is rejected.
bool RealTimeCurveMovement::valid(unsigned type) const {
    if (type == kPolyline) return points.size() >= 2;
    if (type == kBSpline || type == kCatmullRom) return points.size() >= 4;
    return false;
}

// Each cubic segment uses four consecutive points. Example: 5 points give 4 polyline segments or 2
// cubic segments.
int RealTimeCurveMovement::segmentCount(uint32_t type) const {
    const int n = static_cast<int>(points.size());
    if (type == kPolyline) return n - 1;
    if (type == kBSpline || type == kCatmullRom) return n - 3;
    return 0;
}

bool RealTimeCurveMovement::init(unsigned type, Fixed newSpeed) {
    if (!valid(type)) return false;
    lastIndex = static_cast<int32_t>(points.size()) - 1;
    curveType = type;
    speed = newSpeed;
    // The lengths must come first, because the time table is built from segmentLengths.
    calu_length(type, 100);
    calu_time_range(newSpeed);
    const int n = lastIndex;
    if (type == kPolyline) {
        startDir = points[1] - points[0];
        endDir = points[n] - points[n - 1];
    } else {
        // The cubic start direction is half the chord from P0 to P2, which is the Catmull-Rom
        // tangent at P1. endDir is the direction at the end of the last segment.
        startDir = (points[2] - points[0]) * kHalf;
        endDir = direction(type, n - 3, kOne);
    }
    return true;
}

vec2 RealTimeCurveMovement::position(uint32_t type, int k, Fixed u) const {
    const vec2* P = &points[k];
    if (type == kPolyline) return P[0] + (P[1] - P[0]) * u;
    const Fixed u2 = u * u, u3 = u * u2;
    if (type == kBSpline)
        return blend(P, times(3, u2) - u3 - times(3, u) + kOne, times(3, u3) - times(6, u2) + times(4, kOne),
                     -times(3, u3) + times(3, u2) + times(3, u) + kOne, u3, kSixth);
    // The Catmull-Rom basis, scaled by 1/2, passes through P1 at u = 0 and through P2 at u = 1.
    return blend(P, times(2, u2) - u3 - u, times(3, u3) - times(5, u2) + times(2, kOne),
                 u + times(4, u2) - times(3, u3), u3 - u2, kHalf);
}

vec2 RealTimeCurveMovement::direction(uint32_t type, int k, Fixed u) const {
    const vec2* P = &points[k];
    if (type == kPolyline) return P[1] - P[0];
    const Fixed u2 = u * u, u3 = u * u2;
    if (type == kBSpline)
        return blend(P, -(kOne - times(2, u) + u2), times(3, u2) - times(4, u), kOne + times(2, u) - times(3, u2), u2,
                     kHalf);
    return blend(P, -kOne + times(4, u) - u2 - times(3, u3), -times(10, u) + times(3, u2) + times(9, u3),
                 kOne + times(8, u) - times(3, u2) - times(9, u3), -times(2, u) + u2 + times(3, u3), kHalf);
}

Fixed RealTimeCurveMovement::calu_length(unsigned type, int samples) {
    segmentLengths.clear();
    totalLength = REAL_ZERO;
    // A sample count of 0 becomes 1, so the step below is never a division by zero.
    if (samples == 0) samples = 1;
    const int segments = segmentCount(type);
    if (segments < 1) return totalLength;
    const int n = static_cast<int>(points.size()) - 1;
    if (type == kPolyline) {
        startPos = points[0];
        endPos = points[n];
        for (int k = 0; k < segments; ++k) {
            // Polyline lengths are exact chord lengths.
            const Fixed len = distance(points[k], points[k + 1]);
            segmentLengths.push_back(len);
            totalLength += len;
        }
        return totalLength;
    }
    const Fixed step = REAL_ONE / Fixed(samples);
    if (type == kBSpline) {
        startPos = (points[0] + vec2(times(4, points[1].x), times(4, points[1].y)) + points[2]) * kSixth;
        endPos = position(type, n - 3, kOne);
    } else {
        // Catmull-Rom starts at P1 and ends at P[n-1], matching position at u = 0 of segment 0 and
        // at u = 1 of the last segment.
        startPos = (points[1] + points[1]) * kHalf;
        endPos = (points[n - 1] + points[n - 1]) * kHalf;
    }
    // previous carries across segments, and sampling starts at j = 1. Each segment's u = 0 point
    // equals the end of the one before, so it is not measured twice.
    vec2 previous = startPos;
    for (int k = 0; k < segments; ++k) {
        Fixed len;
        for (int j = 1; j <= samples; ++j) {
            const vec2 p = position(type, k, Fixed::fromRaw(fxa::mul32(j, step.raw())));
            len += distance(previous, p);
            previous = p;
        }
        segmentLengths.push_back(len);
        totalLength += len;
    }
    return totalLength;
}

void RealTimeCurveMovement::calu_time_range(Fixed newSpeed) {
    timeTable.clear();
    // A zero speed gives the one-entry table {0}: any time after 0 counts as finished at endPos.
    if (newSpeed == REAL_ZERO) {
        timeTable.push_back(REAL_ZERO);
        return;
    }
    if (newSpeed.raw() == kNodeTimeSpeed) {
        timeTable = nodeTimes;
        return;
    }
    timeTable.push_back(REAL_ZERO);
    totalTime = REAL_ZERO;
    for (Fixed len : segmentLengths) {
        // Time is length over speed in 20.12, computed in 64 bits so the product cannot overflow.
        // Example: length 10.0 (raw 40960) at speed 2.0 (raw 8192) gives raw 20480, which is 5.0.
        const int64_t dt = (static_cast<int64_t>(len.raw()) * 4096) / newSpeed.raw();
        const Fixed step = Fixed::fromRaw(fxa::low32(dt));
        totalTime += step;
        // Entry k is the start time of segment k, so the table holds one entry more than there are
        // segments.
        timeTable.push_back(timeTable.back() + step);
    }
}

vec2 RealTimeCurveMovement::get_pos_value(Fixed t, bool* finished, vec2* dir) const {
    return get_local_pos_value(t - startTime, finished, dir);
}

int RealTimeCurveMovement::segmentForInterval(int k) const {
    int segment = k;
    // In node-time mode a cubic path has a node time per point: interval k
    // runs from node k to node k + 1, which segment k - 1 joins (its inner
    // points are k and k + 1), so the path passes each key frame on time.
    if (speed.raw() == kNodeTimeSpeed && curveType != kPolyline) segment = k - 1;
    // Clamping keeps the segment index inside the points for any interval.
    return std::clamp(segment, 0, segmentCount(curveType) - 1);
}

vec2 RealTimeCurveMovement::get_local_pos_value(Fixed t, bool* finished, vec2* dir) const {
    if (finished != nullptr) *finished = false;
    if (dir != nullptr) *dir = vec2();
    if (timeTable.empty() || points.empty()) {
        if (finished != nullptr) *finished = true;
        return vec2();
    }
    if (t <= timeTable.front()) {
        if (dir != nullptr) *dir = startDir;
        return startPos;
    }
    if (t >= timeTable.back()) {
        if (finished != nullptr) *finished = true;
        if (dir != nullptr) *dir = endDir;
        return endPos;
    }
    // The search keeps timeTable[lo] < t <= timeTable[hi]. The checks above make this hold at the
    // start with lo = 0 and the last index.
    int lo = 0, hi = static_cast<int>(timeTable.size()) - 1, mid = hi >> 1;
    while (lo != mid) {
        if (timeTable[mid] < t)
            lo = mid;
        else
            hi = mid;
        mid = (lo + hi) >> 1;
    }
    const int k = lo;
    const int64_t span = static_cast<int64_t>(timeTable[k + 1].raw()) - timeTable[k].raw();
    const int64_t into = static_cast<int64_t>(t.raw()) - timeTable[k].raw();
    // u is the fraction of the interval as a 20.12 value. Example: entries 2.0 and 4.0 with t =
    // 3.0 give into 4096 and span 8192, so u = 2048, which is 0.5. The search guarantees span > 0.
    const Fixed u = Fixed::fromRaw(fxa::low32((into * 4096) / span));
    // An unknown curve type, or a table set up without enough points for
    // the type, has no segment to evaluate.
    if (curveType > kCatmullRom || segmentCount(curveType) < 1) {
        if (dir != nullptr) *dir = startDir;
        return startPos;
    }
    const int segment = segmentForInterval(k);
    if (dir != nullptr) *dir = direction(curveType, segment, u);
    return position(curveType, segment, u);
}

template <class T>
int RealTimeCurveMovement::nodeSearch(const std::vector<T>& values, const Fixed& t, int lo, int hi) const {
    const int count = static_cast<int>(std::min(values.size(), nodeTimes.size()));
    if (count == 0) return kNone;
    // Both bounds are clamped into the nodes that exist, so out-of-range lo or hi cannot read past
    // the vectors.
    hi = std::clamp(hi, 0, count - 1);
    lo = std::clamp(lo, 0, hi);
    if (hi - lo < 1) return static_cast<int>(values[lo]);
    while (lo != hi - 1) {
        const int mid = (lo + hi) / 2;
        if (t > nodeTimes[mid])
            lo = mid;
        else
            hi = mid;
    }
    return static_cast<int>(values[lo]);
}

int RealTimeCurveMovement::get_local_animID_value(const Fixed& t, int lo, int hi) const {
    return nodeSearch(animIds, t, lo, hi);
}

int RealTimeCurveMovement::get_local_event_value(const Fixed& t, int lo, int hi) const {
    return nodeSearch(events, t, lo, hi);
}

int RealTimeCurveMovement::get_animID_value(Fixed t, bool*) const {
    // A first entry of kNone switches the whole path off; the search runs over nodes 0 to
    // lastIndex, in path-local time.
    if (animIds.empty() || animIds.front() == kNone) return kNone;
    return get_local_animID_value(t - startTime, 0, lastIndex);
}

int RealTimeCurveMovement::get_event_value(Fixed t, bool*) const {
    if (events.empty() || events.front() == kNone) return kNone;
    return get_local_event_value(t - startTime, 0, lastIndex);
}

eMotionEvent RealTimeCurveMovement::getEventFormString(const char* s) {
    // "ChangeDirection" is the only name recognised; any other string, or null, gives
    // MOTION_EVENT_NONE.
    if (s != nullptr && std::strcmp(s, "ChangeDirection") == 0) return MOTION_EVENT_CHANGE_DIRECTION;
    return MOTION_EVENT_NONE;
}

int RealTimeCurveMovement::get_range(Fixed t) const {
    if (timeTable.empty()) return 0;
    // The same interval search as get_local_pos_value. Tables of up to two entries return 0, and a
    // t past the last entry returns the last interval.
    int hi = static_cast<int>(timeTable.size()) - 1, mid = hi >> 1;
    if (mid == 0) return 0;
    int lo = 0;
    while (lo != mid) {
        if (timeTable[mid] < t)
            lo = mid;
        else
            hi = mid;
        mid = (lo + hi) >> 1;
    }
    return lo;
}

void RealTimeCurveMovement::compute_aabb(vec2* min, vec2* max) const {
    // The box covers only the points. A B-spline stays inside the convex hull of its control
    // points and so inside this box; a Catmull-Rom curve can pass outside it. With no points the
    // start values come back.
    vec2 lo(REAL_MAX, REAL_MAX), hi(REAL_MIN, REAL_MIN);
    for (const vec2& p : points) {
        lo.x = std::min(lo.x, p.x);
        lo.y = std::min(lo.y, p.y);
        hi.x = std::max(hi.x, p.x);
        hi.y = std::max(hi.y, p.y);
    }
    if (min != nullptr) *min = lo;
    if (max != nullptr) *max = hi;
}

void RealTimeCurveMovement::reverse() {
    if (points.empty()) return;
    std::reverse(points.begin(), points.end());
    std::reverse(segmentLengths.begin(), segmentLengths.end());
    std::swap(startPos, endPos);
    // The time table is rebuilt from the reversed lengths, so with a real speed segment k in the
    // new order again starts at timeTable[k].
    calu_time_range(speed);
    std::swap(startDir, endDir);
}
