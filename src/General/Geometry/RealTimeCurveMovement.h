// A point moving along a 2D path through key points, at a constant speed or
// on the times of its key frames: a polyline (type 0), a uniform cubic
// B-spline (type 1) or a Catmull-Rom spline (type 2). Setting up measures
// each segment once and builds a table of cumulative segment times; a
// position query is then a binary search plus one polynomial evaluation.
// Key frames may also carry animation ids and events, read back by time.
#pragma once
#include <cstdint>
#include <vector>

#include "General/Math/Math3D.h"

enum eMotionEvent : int32_t {
    MOTION_EVENT_NONE = 0,
    MOTION_EVENT_CHANGE_DIRECTION = 1,  // "ChangeDirection" in motion files
};

struct TrackNode {
    int32_t animId = 0;
    Math3D::vec2 pos;
    Fixed time;
    eMotionEvent event = MOTION_EVENT_NONE;
};

class RealTimeCurveMovement {
public:
    static constexpr uint32_t kPolyline = 0;
    static constexpr uint32_t kBSpline = 1;
    static constexpr uint32_t kCatmullRom = 2;
    // The speed that selects node-time mode: the node times drive the path.
    static constexpr int32_t kNodeTimeSpeed = -4096;
    // Marks, as the first entry of the events or animation ids, a movement without them.
    static constexpr int32_t kNone = -1;

    explicit RealTimeCurveMovement(unsigned type);

    void add_data(const Math3D::vec2& p);
    void add_node(const TrackNode& n);
    // Empties all lists; total length, start time, total time and speed become 0.
    void clear();

    bool valid(unsigned type) const;
    // Measures and times the path; false (nothing changed) for an unknown
    // type or too few points (2 for a polyline, 4 for the cubic types).
    bool init(unsigned type, Fixed speed);
    Fixed calu_length(unsigned type, int samples);
    void calu_time_range(Fixed speed);

    // Position at t - start time; finished and direction may be null.
    Math3D::vec2 get_pos_value(Fixed t, bool* finished, Math3D::vec2* direction) const;
    // Position at local time t: the start position up to the first table
    // time, the end position (finished) from the last one on; between them
    // the start position when the type has no segment to evaluate. A
    // movement without a time table or points gives (0, 0) and finished.
    Math3D::vec2 get_local_pos_value(Fixed t, bool* finished, Math3D::vec2* direction) const;

    // The animation id or event of the node interval holding t - start time;
    // -1 for a movement without them (no nodes, or -1 as the first entry).
    int get_animID_value(Fixed t, bool* unused) const;
    int get_event_value(Fixed t, bool* unused) const;
    // Node search over node indices lo..hi (clamped to the nodes present):
    // the value of the node opening the interval (time[lo], time[lo + 1]]
    // that holds t; one node gives its own value, none gives -1.
    int get_local_animID_value(const Fixed& t, int lo, int hi) const;
    int get_local_event_value(const Fixed& t, int lo, int hi) const;

    // 1 for "ChangeDirection" (exact case), 0 for anything else.
    static eMotionEvent getEventFormString(const char* s);

    // Index of the time-table interval holding t.
    int get_range(Fixed t) const;
    void compute_aabb(Math3D::vec2* min, Math3D::vec2* max) const;
    // Runs the path backwards; the directions are swapped, not negated. A
    // movement without points is left unchanged.
    void reverse();

    std::vector<Math3D::vec2> points;
    std::vector<Fixed> nodeTimes;
    std::vector<Fixed> segmentLengths;
    std::vector<Fixed> timeTable;
    std::vector<int32_t> animIds;
    std::vector<eMotionEvent> events;
    uint32_t curveType;
    Fixed speed;
    int32_t lastIndex = 0;
    Fixed totalLength;
    Fixed startTime;  // written by the owner: subtracted from every query time
    Fixed totalTime;
    Math3D::vec2 startPos, endPos;
    Math3D::vec2 startDir, endDir;

private:
    int segmentCount(uint32_t type) const;
    // Which segment serves table interval k (node-time cubic paths shift by one).
    int segmentForInterval(int k) const;
    Math3D::vec2 position(uint32_t type, int segment, Fixed u) const;
    Math3D::vec2 direction(uint32_t type, int segment, Fixed u) const;
    template <class T>
    int nodeSearch(const std::vector<T>& values, const Fixed& t, int lo, int hi) const;
};
