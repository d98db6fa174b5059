// JellyFishPathInfo: a jellyfish's walk along one of the track's jellyfish
// paths: the current group of target points (each group tied to a track
// section) and the target point drawn at random within it. It reads the
// track's path records and owns none of them.
#pragma once
#include "RacingEngine/Common/Vector2Fx.h"
#include "RacingEngine/Track/Layout/TrackPaths.h"

class JellyFishPathInfo {
public:
    // A walker over groupCount groups of path pathId; both indices start at 0.
    // The path must be usable (isUsable).
    JellyFishPathInfo(int pathId, int groupCount, const JellyFishPathPointGroup* groups);

    // A path a jellyfish can walk: at least one group, every group with at
    // least one point and carrying the path's own id. Any other path would
    // leave the point draw without points or walk into a foreign group.
    static bool isUsable(const JellyFishPath& path);

    // Every group of sectionId becomes current in turn (the last one wins),
    // each time with a random target point.
    void initTargetPointBySection(int sectionId);
    // When the next group belongs to sectionId: advance once the target
    // point of that section is passed (forward at or beyond the point's
    // forward distance, at or below it when reversed), at once when the
    // target point lies in another section.
    void locateNextTargetPointByForwardDisInSection(int sectionId, fx32 forward, bool reversed);
    // Advance when the next group belongs to sectionId.
    void locateNextTargetPointBySection(int sectionId);
    // Advance when the target point lies in sectionId and position (side,
    // forward) is closer to it than 1.0.
    void locateNextTargetpointByDistance(int sectionId, const Vector2Fx& position);
    // A random point index of group group.
    int selectTargetPointInPointGroup(int group) const;
    const JellyFishPathPoint& getTargetPathPoint() const;

    int getPathId() const { return mPathId; }
    int getCurrentGroup() const { return mCurrentGroup; }
    int getTargetPointIndex() const { return mTargetPointIdxInGroup; }

private:
    int nextGroup() const { return mCurrentGroup + 1 < mGroupCount ? mCurrentGroup + 1 : 0; }
    void advance();

    int mPathId;
    int mGroupCount;
    const JellyFishPathPointGroup* mGroups;
    int mCurrentGroup = 0;
    int mTargetPointIdxInGroup = 0;
};
