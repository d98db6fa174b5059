// Curve movement: worked positions, directions and lengths, the time table
// in its three modes, the node search, reversal, empty movements, and the
// curve formulas against a 128-bit reference of the rounding rules.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "General/Geometry/RealTimeCurveMovement.h"
#include "General/Math/Constants.h"
#include "tests/General/Math/MathRef.h"
#include "tests/General/Geometry/GeometryTestValues.h"

using Math3D::vec2;

using namespace geomtest;

namespace {

RealTimeCurveMovement withPoints(unsigned type, std::initializer_list<vec2> pts) {
    RealTimeCurveMovement m(type);
    for (const vec2& p : pts) m.add_data(p);
    return m;
}

TrackNode node(int32_t id, vec2 pos, int32_t time, eMotionEvent ev = MOTION_EVENT_NONE) {
    TrackNode n;
    n.animId = id;
    n.pos = pos;
    n.time = R(time);
    n.event = ev;
    return n;
}

// The curve formulas written from their polynomials with 128-bit products
// (each product rounded by (a b + 2048) >> 12, sums wrapping to 32 bits).
struct RefCurve {
    static int32_t m(int64_t a, int64_t b) { return mref::mulRound(a, b); }
    static int32_t w(int64_t v) { return mref::low32(v); }
    static void coeffs(unsigned type, bool dir, int32_t u, int32_t c[4]) {
        const int32_t u2 = m(u, u), u3 = m(u, u2), O = ONE;
        if (type == 1 && !dir) {
            c[0] = w(int64_t(3) * u2 - u3 - int64_t(3) * u + O);
            c[1] = w(int64_t(3) * u3 - int64_t(6) * u2 + 4 * O);
            c[2] = w(-int64_t(3) * u3 + int64_t(3) * u2 + int64_t(3) * u + O);
            c[3] = u3;
        } else if (type == 1) {
            c[0] = w(-(O - int64_t(2) * u + u2));
            c[1] = w(int64_t(3) * u2 - int64_t(4) * u);
            c[2] = w(O + int64_t(2) * u - int64_t(3) * u2);
            c[3] = u2;
        } else if (!dir) {
            c[0] = w(int64_t(2) * u2 - u3 - u);
            c[1] = w(int64_t(3) * u3 - int64_t(5) * u2 + 2 * O);
            c[2] = w(u + int64_t(4) * u2 - int64_t(3) * u3);
            c[3] = w(int64_t(u3) - u2);
        } else {
            c[0] = w(-O + int64_t(4) * u - u2 - int64_t(3) * u3);
            c[1] = w(-int64_t(10) * u + int64_t(3) * u2 + int64_t(9) * u3);
            c[2] = w(O + int64_t(8) * u - int64_t(3) * u2 - int64_t(9) * u3);
            c[3] = w(-int64_t(2) * u + u2 + int64_t(3) * u3);
        }
    }
    static vec2 eval(unsigned type, bool dir, const vec2* P, int32_t u) {
        if (type == 0) {
            if (dir) return vec2(R(w(int64_t(P[1].x.raw()) - P[0].x.raw())), R(w(int64_t(P[1].y.raw()) - P[0].y.raw())));
            return vec2(R(w(P[0].x.raw() + int64_t(m(w(int64_t(P[1].x.raw()) - P[0].x.raw()), u)))),
                        R(w(P[0].y.raw() + int64_t(m(w(int64_t(P[1].y.raw()) - P[0].y.raw()), u)))));
        }
        int32_t c[4];
        coeffs(type, dir, u, c);
        const int32_t factor = (type == 1 && !dir) ? 683 : 2048;
        int64_t sx = 0, sy = 0;
        for (int i = 0; i < 4; ++i) {
            sx += m(c[i], P[i].x.raw());
            sy += m(c[i], P[i].y.raw());
        }
        return vec2(R(m(w(sx), factor)), R(m(w(sy), factor)));
    }
};
}  // namespace

// Two points one unit apart at speed 1.0 make the length and the end time both 4096 raw, so local
// time maps straight to x: 2048 (0.5 s) gives (2048, 0). The direction is the whole segment P1 −
// P0.
TEST(CurveMovement, PolylineOfTwoPoints) {
    RealTimeCurveMovement m = withPoints(0, {V2(0, 0), V2(ONE, 0)});
    ASSERT_TRUE(m.init(0, R(ONE)));
    EXPECT_EQ(m.totalLength, R(ONE));
    ASSERT_EQ(m.timeTable.size(), 2u);
    EXPECT_EQ(m.timeTable[1], R(ONE));
    EXPECT_EQ(m.totalTime, R(ONE));
    EXPECT_EQ(m.lastIndex, 1);
    // Set to true first, so the later false shows that the call wrote it.
    bool finished = true;
    vec2 dir;
    EXPECT_EQ(m.get_local_pos_value(R(2048), &finished, &dir), V2(2048, 0));
    EXPECT_FALSE(finished);
    EXPECT_EQ(dir, V2(ONE, 0));
    EXPECT_EQ(m.get_local_pos_value(R(ONE), &finished, &dir), V2(ONE, 0));
    EXPECT_TRUE(finished);
    EXPECT_EQ(m.get_local_pos_value(R(0), &finished, nullptr), V2(0, 0));
    EXPECT_FALSE(finished);
    // The start time shifts every query.
    m.startTime = R(10 * ONE);
    // Global 10.0 + 1024 raw minus the 10.0 start is local 1024 raw, a quarter of the way along.
    EXPECT_EQ(m.get_pos_value(R(10 * ONE + 1024), nullptr, nullptr), V2(1024, 0));
    // Half the speed doubles the times.
    ASSERT_TRUE(m.init(0, R(ONE / 2)));
    // At speed 0.5 the segment takes 1.0 / 0.5 = 2.0, so local time 1.0 is halfway along, at
    // (2048, 0).
    EXPECT_EQ(m.timeTable[1], R(2 * ONE));
    EXPECT_EQ(m.get_local_pos_value(R(ONE), nullptr, nullptr), V2(2048, 0));
}

// The time table is overwritten to {0, 1.0}, so local time 2048 is u = 2048, the middle of the
// only segment. Traced for type 2: x = 0.5 (2·1 + 2·0.5 + 0 + 0) = 1.5 = 6144, and y = 0.5 (0 +
// 0.5 + 4·0.25 − 3·0.125) = 0.5625 = 2304.
TEST(CurveMovement, CubicWorkedPoints) {
    struct Case { unsigned type; vec2 pos, dir; } cases[] = {
        {2, V2(6144, 2304), V2(4096, 6400)},
        {1, V2(6147, 1964), V2(4096, 2560)},
    };
    for (const Case& c : cases) {
        RealTimeCurveMovement m = withPoints(c.type, {V2(0, 0), V2(ONE, 0), V2(2 * ONE, ONE), V2(3 * ONE, 0)});
        ASSERT_TRUE(m.init(c.type, R(ONE)));
        m.timeTable = {R(0), R(ONE)};
        vec2 dir;
        EXPECT_EQ(m.get_local_pos_value(R(2048), nullptr, &dir), c.pos) << c.type;
        EXPECT_EQ(dir, c.dir) << c.type;
    }
}

// Four evenly spaced points on the x axis make a straight segment from 1.0 to 2.0, yet the length
// is 4000, not 4096, because the samples stop at u = 4000 / 4096 (100 steps of 40). Type 1 reads
// 4002, with ends at 4098 and 8196, because its 683 factor scales everything by 4098 / 4096.
TEST(CurveMovement, CubicLengthsSampleUpTo4000) {
    struct Case { unsigned type; int32_t length; vec2 start, end; } cases[] = {
        {2, 4000, V2(ONE, 0), V2(2 * ONE, 0)},
        {1, 4002, V2(4098, 0), V2(8196, 0)},
    };
    for (const Case& c : cases) {
        RealTimeCurveMovement m = withPoints(c.type, {V2(0, 0), V2(ONE, 0), V2(2 * ONE, 0), V2(3 * ONE, 0)});
        ASSERT_TRUE(m.init(c.type, R(ONE)));
        EXPECT_EQ(m.totalLength, R(c.length)) << c.type;
        ASSERT_EQ(m.timeTable.size(), 2u);
        EXPECT_EQ(m.timeTable[1], R(c.length));
        EXPECT_EQ(m.startPos, c.start);
        EXPECT_EQ(m.endPos, c.end);
        EXPECT_EQ(m.startDir, V2(ONE, 0));
        EXPECT_EQ(m.endDir, V2(ONE, 0));
    }
    // Sample counts: 0 counts as 1, a negative count measures nothing.
    RealTimeCurveMovement m = withPoints(2, {V2(0, 0), V2(ONE, 0), V2(2 * ONE, 0), V2(3 * ONE, 0)});
    // With a count of 0 one step spans the whole segment, from u = 0 to 4096, so the straight
    // segment measures its full 1.0. After the negative count, segmentLengths holds a single entry
    // of 0.
    EXPECT_EQ(m.calu_length(2, 0), R(ONE));  // one sample at u = 4096
    EXPECT_EQ(m.calu_length(2, -5), R(0));
    ASSERT_EQ(m.segmentLengths.size(), 1u);
    EXPECT_EQ(m.segmentLengths[0], R(0));
}

// Covers zero and negative speeds, including one raw unit above −1.0. Every positive local time
// lands on the last point, reports finished, and gives the last segment's direction (3, 0) − (1,
// 1) = (2, −1). A zero speed builds a table holding only the start time.
TEST(CurveMovement, SpeedZeroAndNegativeSpeed) {
    for (int32_t speed : {0, -2 * ONE, -ONE + 1}) {
        RealTimeCurveMovement m = withPoints(0, {V2(0, 0), V2(ONE, ONE), V2(3 * ONE, 0)});
        ASSERT_TRUE(m.init(0, R(speed)));
        if (speed == 0) {
            ASSERT_EQ(m.timeTable.size(), 1u);
            EXPECT_EQ(m.timeTable[0], R(0));
        }
        for (int32_t t : {1, ONE, 100 * ONE}) {
            bool finished = false;
            vec2 dir;
            EXPECT_EQ(m.get_local_pos_value(R(t), &finished, &dir), V2(3 * ONE, 0)) << speed;
            EXPECT_TRUE(finished);
            EXPECT_EQ(dir, V2(2 * ONE, -ONE));
        }
    }
}

// Three points are enough for a polyline but not for either cubic type, and type 3 is refused
// outright. A refused init leaves the defaults in place: speed 1.0, lastIndex 0, empty tables and
// the constructor's curve type.
TEST(CurveMovement, InitRefusals) {
    RealTimeCurveMovement m = withPoints(2, {V2(0, 0), V2(ONE, 0), V2(2 * ONE, 0)});
    EXPECT_FALSE(m.valid(2));
    EXPECT_FALSE(m.init(2, R(ONE)));
    EXPECT_FALSE(m.init(1, R(ONE)));
    EXPECT_FALSE(m.init(3, R(ONE)));
    EXPECT_EQ(m.speed, R(ONE));
    EXPECT_EQ(m.lastIndex, 0);
    EXPECT_TRUE(m.timeTable.empty());
    EXPECT_TRUE(m.segmentLengths.empty());
    EXPECT_EQ(m.curveType, 2u);
    EXPECT_TRUE(m.valid(0));
    EXPECT_FALSE(m.valid(3));
    // A fourth point gives the cubic types their first segment (n − 3 = 1).
    m.add_data(V2(3 * ONE, 0));
    EXPECT_TRUE(m.init(1, R(ONE)));
    EXPECT_EQ(m.segmentLengths.size(), 1u);
    // A refused type does not overwrite curveType, which keeps the 1 from the last successful
    // init.
    EXPECT_FALSE(m.init(7, R(ONE)));
    EXPECT_EQ(m.curveType, 1u);
}

// The first and last points are added twice, so the seven control points give four segments;
// segment k runs from points[k+1] = pts[k] to pts[k+1]. Table entries 1 to 3 are the times of the
// inner points, and the path must sit exactly on them.
TEST(CurveMovement, CatmullRomWithDoubledEndsPassesThroughEveryPoint) {
    const vec2 pts[] = {V2(0, 0), V2(2 * ONE, 3 * ONE), V2(5 * ONE, -ONE), V2(6 * ONE, 4 * ONE), V2(9 * ONE, 0)};
    RealTimeCurveMovement m(2);
    m.add_data(pts[0]);
    for (const vec2& p : pts) m.add_data(p);
    m.add_data(pts[4]);
    ASSERT_TRUE(m.init(2, R(ONE)));
    EXPECT_EQ(m.startPos, pts[0]);
    EXPECT_EQ(m.endPos, pts[4]);
    for (size_t k = 1; k + 1 < m.timeTable.size(); ++k)
        EXPECT_EQ(m.get_local_pos_value(m.timeTable[k], nullptr, nullptr), pts[k]) << k;
    // The measured length against the exact Catmull-Rom curve in double
    // precision, sampled the same way: 100 samples per segment at
    // u = 40 j / 4096, each segment's first step spanning the joint.
    auto cr = [&](int k, double u, int axis) {
        // Reads the coordinate of control point k + i on the chosen axis, as a double.
        auto c = [&](int i) { return (axis == 0 ? m.points[k + i].x : m.points[k + i].y).toFloat(); };
        return 0.5 * ((2 * c(1)) + (-c(0) + c(2)) * u + (2 * c(0) - 5 * c(1) + 4 * c(2) - c(3)) * u * u +
                      (-c(0) + 3 * c(1) - 3 * c(2) + c(3)) * u * u * u);
    };
    // The previous sample starts at the curve start and is carried from one segment to the next.
    // So each later segment's first step runs from u = 4000/4096 of the one before to u = 40/4096
    // of its own.
    double total = 0, px = cr(0, 0, 0), py = cr(0, 0, 1);
    for (int k = 0; k + 3 < static_cast<int>(m.points.size()); ++k) {
        double seg = 0;
        for (int j = 1; j <= 100; ++j) {
            const double x = cr(k, j * 40 / 4096.0, 0), y = cr(k, j * 40 / 4096.0, 1);
            seg += std::hypot(x - px, y - py);
            px = x;
            py = y;
        }
        // The tolerance, 0.2% of the length plus 0.002, absorbs the raw rounding of every sample.
        EXPECT_NEAR(m.segmentLengths[k].toFloat(), seg, 0.002 * seg + 0.002) << k;
        total += seg;
    }
    EXPECT_NEAR(m.totalLength.toFloat(), total, 0.002 * total);
}

// Uses four to eight random control points within ±200.0 and a different speed per trial, starting
// at 3.0. Every position and direction must equal the 128-bit reference exactly.
TEST(CurveMovement, FormulasMatchTheReference) {
    std::mt19937 rng(17);
    std::uniform_int_distribution<int32_t> coord(-200 * ONE, 200 * ONE);
    for (unsigned type : {0u, 1u, 2u}) {
        for (int trial = 0; trial < 40; ++trial) {
            RealTimeCurveMovement m(type);
            const int n = 4 + trial % 5;
            for (int i = 0; i < n; ++i) m.add_data(V2(coord(rng), coord(rng)));
            ASSERT_TRUE(m.init(type, R(3 * ONE + trial * 517)));
            // A polyline of n points has n − 1 segments; a cubic needs four points per segment and
            // has n − 3.
            const int segments = type == 0 ? n - 1 : n - 3;
            ASSERT_EQ(m.timeTable.size(), size_t(segments + 1));
            for (int s = 0; s < 25; ++s) {
                // Times run from 1 raw to one below the last table entry, so each one lies inside
                // the table.
                const int32_t t = std::uniform_int_distribution<int32_t>(1, m.timeTable.back().raw() - 1)(rng);
                // The interval found by an independent linear scan.
                int k = 0;
                while (!(m.timeTable[k].raw() < t && t <= m.timeTable[k + 1].raw())) ++k;
                // Intervals are open at the start and closed at the end, so a time equal to a
                // table entry belongs to the earlier segment. u is the elapsed share in raw units,
                // truncated and computed in 64 bits: a span of 8192 with 2048 elapsed gives u =
                // 1024.
                const int64_t span = int64_t(m.timeTable[k + 1].raw()) - m.timeTable[k].raw();
                const int32_t u = static_cast<int32_t>((int64_t(t) - m.timeTable[k].raw()) * 4096 / span);
                vec2 dir;
                const vec2 pos = m.get_local_pos_value(R(t), nullptr, &dir);
                // &m.points[k] hands the reference the control points starting at the segment's
                // index: four for the cubics, two for type 0.
                EXPECT_EQ(pos, RefCurve::eval(type, false, &m.points[k], u)) << type << " " << t;
                EXPECT_EQ(dir, RefCurve::eval(type, true, &m.points[k], u)) << type << " " << t;
                // get_range must pick the same interval as the linear scan.
                EXPECT_EQ(m.get_range(R(t)), k);
            }
            // Each segment time is its length over the speed, truncated.
            for (int k = 0; k < segments; ++k)
                EXPECT_EQ(m.timeTable[k + 1].raw() - m.timeTable[k].raw(),
                          int32_t(int64_t(m.segmentLengths[k].raw()) * 4096 / m.speed.raw()));
            // Polyline segment lengths must agree with the double-precision distance within one
            // raw unit plus a millionth of the length.
            if (type == 0)
                for (int k = 0; k < segments; ++k) {
                    const double d = std::hypot(double(m.points[k + 1].x.raw() - m.points[k].x.raw()),
                                                double(m.points[k + 1].y.raw() - m.points[k].y.raw()));
                    EXPECT_NEAR(m.segmentLengths[k].raw(), d, 1 + d * 1e-6);
                }
        }
    }
}

// Nodes sit at 0, 1.0, 2.0 and 3.0 with ids 10 to 13, and only the third carries an event. The
// cases show that a time in (t_i, t_i+1] reads node i, times at or before 0 read node 0, and times
// past the end read node 12, never 13. The direction event reads as 1.
TEST(CurveMovement, NodeSearchAndEventWords) {
    RealTimeCurveMovement m(0);
    const int32_t times[] = {0, ONE, 2 * ONE, 3 * ONE};
    for (int i = 0; i < 4; ++i)
        m.add_node(node(10 + i, V2(i * ONE, 0), times[i], i == 2 ? MOTION_EVENT_CHANGE_DIRECTION : MOTION_EVENT_NONE));
    ASSERT_TRUE(m.init(0, R(ONE)));
    struct Case { int32_t t; int id; int event; } cases[] = {
        {-ONE, 10, 0}, {0, 10, 0}, {ONE, 10, 0}, {ONE + 1, 11, 0}, {2 * ONE, 11, 0},
        {2 * ONE + 1, 12, 1}, {3 * ONE, 12, 1}, {50 * ONE, 12, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(m.get_animID_value(R(c.t), nullptr), c.id) << c.t;
        EXPECT_EQ(m.get_event_value(R(c.t), nullptr), c.event) << c.t;
    }
    // With startTime 1.0, global 2.0 + 1 raw becomes local 1.0 + 1 raw, which falls in the
    // interval of id 11.
    m.startTime = R(ONE);
    EXPECT_EQ(m.get_animID_value(R(2 * ONE + 1), nullptr), 11);
    // The -1 mark in the first entry.
    m.events[0] = static_cast<eMotionEvent>(-1);
    m.animIds[0] = -1;
    for (int32_t t : {0, ONE * 2, 99 * ONE}) {
        EXPECT_EQ(m.get_event_value(R(t), nullptr), -1);
        EXPECT_EQ(m.get_animID_value(R(t), nullptr), -1);
    }
    // One node gives its own value; none gives -1.
    RealTimeCurveMovement one(0);
    one.add_node(node(7, V2(0, 0), ONE, MOTION_EVENT_CHANGE_DIRECTION));
    EXPECT_EQ(one.get_animID_value(R(5 * ONE), nullptr), 7);
    EXPECT_EQ(one.get_event_value(R(0), nullptr), 1);
    EXPECT_EQ(one.get_local_animID_value(R(0), 0, 5), 7);
    // With no nodes, every query returns -1.
    RealTimeCurveMovement none(0);
    EXPECT_EQ(none.get_animID_value(R(0), nullptr), -1);
    EXPECT_EQ(none.get_event_value(R(0), nullptr), -1);
    EXPECT_EQ(none.get_local_event_value(R(0), 0, 3), -1);

    // Only the exact mixed-case word matches; other casing, a trailing space, an empty text and a
    // null pointer all give MOTION_EVENT_NONE.
    struct Word { const char* text; eMotionEvent ev; } words[] = {
        {"ChangeDirection", MOTION_EVENT_CHANGE_DIRECTION}, {"changedirection", MOTION_EVENT_NONE},
        {"CHANGEDIRECTION", MOTION_EVENT_NONE}, {"", MOTION_EVENT_NONE}, {"ChangeDirection ", MOTION_EVENT_NONE},
        {nullptr, MOTION_EVENT_NONE},
    };
    for (const Word& w : words) EXPECT_EQ(RealTimeCurveMovement::getEventFormString(w.text), w.ev);
}

TEST(CurveMovement, NodeTimeCubicPassesKeyFramesOnTime) {
    // Key frames doubled at both ends as the motion files do, no speed: the
    // table holds one time per point and the path meets each key frame at
    // its own time; no query reaches past the point list.
    const vec2 keys[] = {V2(0, 0), V2(3 * ONE, 2 * ONE), V2(6 * ONE, -ONE), V2(8 * ONE, 5 * ONE)};
    const int32_t times[] = {0, 2 * ONE, 3 * ONE, 7 * ONE};
    for (unsigned type : {1u, 2u}) {
        RealTimeCurveMovement m(type);
        m.add_node(node(0, keys[0], times[0]));
        for (int i = 0; i < 4; ++i) m.add_node(node(i, keys[i], times[i]));
        m.add_node(node(3, keys[3], times[3]));
        // Passing kNodeTimeSpeed as the speed fills the table from the node times instead of from
        // lengths over speed: six entries here, one per point.
        ASSERT_TRUE(m.init(type, R(RealTimeCurveMovement::kNodeTimeSpeed)));
        EXPECT_EQ(m.timeTable.size(), 6u);
        EXPECT_EQ(m.totalTime, R(0));  // not computed in this mode
        // Sweeps times before, across and after the table in steps of 97 raw; the results are not
        // checked, only that each call returns.
        for (int32_t t = -ONE; t <= 8 * ONE; t += 97) m.get_local_pos_value(R(t), nullptr, nullptr);
        if (type == 2) {
            // Only type 2 meets the inner key frames exactly at their times.
            for (int i = 1; i < 4; ++i) EXPECT_EQ(m.get_local_pos_value(R(times[i]), nullptr, nullptr), keys[i]) << i;
        }
        // Between two key times the path runs along the segment joining them.
        const vec2 mid = m.get_local_pos_value(R(5 * ONE), nullptr, nullptr);
        // 5.0 is halfway between the key times 3.0 and 7.0, so u = 2048. The segment's control
        // points start at points[2]: keys[1], keys[2], keys[3] and the doubled keys[3].
        EXPECT_EQ(mid, RefCurve::eval(type, false, &m.points[2], 2048)) << type;
    }
    // Node-time polylines: interval k is segment k.
    RealTimeCurveMovement line(0);
    for (int i = 0; i < 4; ++i) line.add_node(node(i, keys[i], times[i]));
    ASSERT_TRUE(line.init(0, R(RealTimeCurveMovement::kNodeTimeSpeed)));
    // 5.0 is halfway through segment 2, from (6, −1) to (8, 5), which gives (7, 2).
    EXPECT_EQ(line.get_local_pos_value(R(5 * ONE), nullptr, nullptr), V2(7 * ONE, 2 * ONE));
}

TEST(CurveMovement, ReverseAndBoundingBox) {
    RealTimeCurveMovement m = withPoints(0, {V2(0, 0), V2(3 * ONE, 0), V2(3 * ONE, 4 * ONE)});
    ASSERT_TRUE(m.init(0, R(ONE)));
    const vec2 oldStartDir = m.startDir, oldEndDir = m.endDir;
    m.reverse();
    bool finished = true;
    EXPECT_EQ(m.get_local_pos_value(R(0), &finished, nullptr), V2(3 * ONE, 4 * ONE));
    EXPECT_FALSE(finished);
    EXPECT_EQ(m.startDir, oldEndDir);
    EXPECT_EQ(m.endDir, oldStartDir);
    EXPECT_EQ(m.get_local_pos_value(R(2 * ONE), nullptr, nullptr), V2(3 * ONE, 2 * ONE));
    EXPECT_EQ(m.get_local_pos_value(R(7 * ONE), &finished, nullptr), V2(0, 0));
    EXPECT_TRUE(finished);
    ASSERT_EQ(m.timeTable.size(), 3u);
    EXPECT_EQ(m.timeTable[1], R(4 * ONE));

    vec2 lo, hi;
    // The box spans the control points, from (0, 0) to (3, 4).
    m.compute_aabb(&lo, &hi);
    EXPECT_EQ(lo, V2(0, 0));
    EXPECT_EQ(hi, V2(3 * ONE, 4 * ONE));
    // Either output pointer may be null.
    m.compute_aabb(nullptr, &hi);
    RealTimeCurveMovement none(0);
    // With no points the box stays inverted, with the low corner at REAL_MAX and the high corner
    // at REAL_MIN.
    none.compute_aabb(&lo, &hi);
    EXPECT_EQ(lo, vec2(REAL_MAX, REAL_MAX));
    EXPECT_EQ(hi, vec2(REAL_MIN, REAL_MIN));
}

TEST(CurveMovement, EmptyMovementsAreDefined) {
    RealTimeCurveMovement m(2);
    bool finished = false;
    vec2 dir(R(5), R(5));
    // A movement with no points answers (0, 0) with finished set, and writes a zero direction over
    // the 5s set before.
    EXPECT_EQ(m.get_local_pos_value(R(ONE), &finished, &dir), V2(0, 0));
    EXPECT_TRUE(finished);
    EXPECT_EQ(dir, V2(0, 0));
    EXPECT_EQ(m.get_range(R(ONE)), 0);
    // Reversing an empty movement leaves its table empty and its speed at the default 1.0.
    m.reverse();
    EXPECT_TRUE(m.timeTable.empty());
    EXPECT_EQ(m.speed, R(ONE));
    // Points without init: no table, the same answer.
    m.add_data(V2(ONE, ONE));
    m.add_data(V2(2 * ONE, ONE));
    EXPECT_EQ(m.get_pos_value(R(0), &finished, nullptr), V2(0, 0));
    EXPECT_TRUE(finished);
    // A table built without a usable type or enough points: between its
    // ends the start position and direction.
    for (unsigned type : {5u, 2u}) {
        // calu_time_range fills the table straight from the node times, without init: once for
        // type 5 and once for type 2 with only three points. Inside the table the query returns
        // whatever startPos and startDir hold, and finished stays false.
        RealTimeCurveMovement odd(type);
        odd.add_node(node(1, V2(ONE, 0), 0));
        odd.add_node(node(2, V2(2 * ONE, 0), ONE));
        odd.add_node(node(3, V2(3 * ONE, 0), 2 * ONE));
        odd.calu_time_range(R(RealTimeCurveMovement::kNodeTimeSpeed));
        odd.startPos = V2(7, 8);
        odd.startDir = V2(9, 10);
        vec2 d;
        EXPECT_EQ(odd.get_local_pos_value(R(ONE / 2), &finished, &d), V2(7, 8)) << type;
        EXPECT_FALSE(finished);
        EXPECT_EQ(d, V2(9, 10));
    }
    // After clear everything is empty again and the speed is 0.
    ASSERT_TRUE(m.init(0, R(ONE)));
    // clear drops the points and sets the speed to 0, not back to the default 1.0; queries then
    // answer like the empty movement.
    m.clear();
    EXPECT_EQ(m.speed, R(0));
    EXPECT_TRUE(m.points.empty());
    EXPECT_EQ(m.get_local_pos_value(R(1), &finished, nullptr), V2(0, 0));
    EXPECT_TRUE(finished);
}
