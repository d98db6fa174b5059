// The jellyfish path walker's advance rules.
#include "ZogKart/GameObjects/GamePlay/Track/JellyFishPathInfo.h"

#include "General/Debug/Assert.h"
#include "RacingEngine/Common/SR_Random.h"

// Keeps only the pointer to groups and copies nothing, so the caller's group array must outlive
// the walker, since every advance and target lookup reads through it.
JellyFishPathInfo::JellyFishPathInfo(int pathId, int groupCount, const JellyFishPathPointGroup* groups)
    : mPathId(pathId), mGroupCount(groupCount), mGroups(groups) {}

bool JellyFishPathInfo::isUsable(const JellyFishPath& path) {
    if (path.mGroups.empty()) return false;
    for (const JellyFishPathPointGroup& g : path.mGroups)
        if (g.mPoints.empty() || g.mPathId != path.mPathId) return false;
    return true;
}

int JellyFishPathInfo::selectTargetPointInPointGroup(int group) const {
    // The group's point count is the bound of the draw; isUsable rules out a count of zero.
    return static_cast<int>(Random::sGetUInt32(static_cast<uint32_t>(mGroups[group].mPoints.size())));
}

void JellyFishPathInfo::advance() {
    // nextGroup wraps around, so with 3 groups the walk goes 0, 1, 2, 0, and a fresh random point
    // is drawn each time.
    mCurrentGroup = nextGroup();
    mTargetPointIdxInGroup = selectTargetPointInPointGroup(mCurrentGroup);
}

void JellyFishPathInfo::initTargetPointBySection(int sectionId) {
    // No break: when several groups share sectionId, the last one stays current; when none does,
    // the walker keeps its state.
    for (int g = 0; g < mGroupCount; ++g) {
        if (mGroups[g].mSectionId != sectionId) continue;
        mCurrentGroup = g;
        mTargetPointIdxInGroup = selectTargetPointInPointGroup(g);
    }
}

void JellyFishPathInfo::locateNextTargetPointByForwardDisInSection(int sectionId, fx32 forward, bool reversed) {
    // Nothing happens until the kart reaches the section that the next group belongs to.
    if (mGroups[nextGroup()].mSectionId != sectionId) return;
    const JellyFishPathPoint& target = getTargetPathPoint();
    if (target.mSectionId != sectionId) {
        advance();
        return;
    }
    // Entry 1 of the point is its forward distance. Reversed, forward shrinks, so the point counts
    // as passed once forward drops to it or below.
    const fx32 pointForward = target.mTarget[1];
    if (reversed ? forward <= pointForward : forward >= pointForward) advance();
}

void JellyFishPathInfo::locateNextTargetPointBySection(int sectionId) {
    if (mGroups[nextGroup()].mSectionId == sectionId) advance();
}

void JellyFishPathInfo::locateNextTargetpointByDistance(int sectionId, const Vector2Fx& position) {
    const JellyFishPathPoint& target = getTargetPathPoint();
    if (target.mSectionId != sectionId) return;
    // 4096 is 1.0 in fx32.
    if (Vector2Fx(target.mTarget[0], target.mTarget[1]).distance(position) < 4096) advance();
}

const JellyFishPathPoint& JellyFishPathInfo::getTargetPathPoint() const {
    const JellyFishPathPointGroup& pathPointGroup = mGroups[mCurrentGroup];
    QZK_ASSERT(pathPointGroup.mPointsNum > mTargetPointIdxInGroup);
    return pathPointGroup.mPoints[static_cast<size_t>(mTargetPointIdxInGroup)];
}
