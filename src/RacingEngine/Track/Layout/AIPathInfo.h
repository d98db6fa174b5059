// AIPathInfo: the cursor of a computer driver on the track's AI way points.
// A path is the run of consecutive way points carrying the same id; path 0
// stands for all way points and never advances.
#pragma once
#include <cstdint>

#include "RacingEngine/Common/Vector3Fx.h"
#include "RacingEngine/Track/Layout/TrackPaths.h"

class TrackSection;

enum SpeedLimitState : int32_t { SLS_None = 0, SLS_Set = 1, SLS_Clear = 2 };

class AIPathInfo {
public:
    // Binds the way points and selects the largest path id not above pathId
    // that a way point carries, else the largest of all. Without way points
    // the cursor stays inert.
    void init(uint32_t count, const WayPoint* points, uint32_t pathId);
    // Selects another path and, within it, the first way point of the section.
    void changeAIPath(uint32_t pathId, uint32_t sectionId);
    // Advances the target when the kart reached the next way point's section
    // and reports its speed limit.
    void locateNextTargetWayPoint(uint32_t sectionId, const VecFx32& position, SpeedLimitState& state, fx32& value);
    // The first way point of the current path met walking the next links
    // from the section; none when a whole round of the track holds none.
    void setTargetWayPointByTrackSection(const TrackSection* section);
    void setCurrentAIPath(uint32_t pathId);

    uint32_t mDefaultPathId = 0;
    uint32_t mPathId = 0;
    const WayPoint* mTarget = nullptr;
    const WayPoint* mPathFirst = nullptr;
    uint32_t mWayPointCount = 0;
    const WayPoint* mWayPoints = nullptr;
    const WayPoint* mPathLast = nullptr;

private:
    uint32_t searchPath(uint32_t pathId) const;
    bool onPath(const WayPoint& w) const;
    const WayPoint* wayPointIn(const TrackSection& section) const;
    static const TrackSection* nextOf(const TrackSection& section);
    void selectPathRange(uint32_t pathId);
};
