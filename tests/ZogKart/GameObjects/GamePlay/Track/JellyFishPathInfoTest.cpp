// The jellyfish path walker: which paths it accepts, the first target by
// section, and the advance rules (wrapping after the last group, a random
// point of each new group).
#include <gtest/gtest.h>

#include <vector>

#include "RacingEngine/Common/SR_Random.h"
#include "ZogKart/GameObjects/GamePlay/Track/JellyFishPathInfo.h"

namespace {

constexpr fx32 ONE = 4096;

// Draws come from this list in turn (then 0).
std::vector<int> gDraws;
size_t gNext = 0;
int nextDraw() { return gNext < gDraws.size() ? gDraws[gNext++] : 0; }
void noSeed(unsigned) {}
const Random::Source kScripted{&nextDraw, &noSeed};

class JellyFishPathInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        gDraws.clear();
        gNext = 0;
        Random::sSetSource(&kScripted);
    }
    void TearDown() override { Random::sSetSource(nullptr); }

    static JellyFishPathPoint point(int section, double side, double forward) {
        return {section, {static_cast<fx32>(side * ONE), static_cast<fx32>(forward * ONE), 0}};
    }
    // Path 3: group 0 in section 1 (three points), group 1 in section 2
    // (one point, measured in section 2), group 2 in section 4 (two points,
    // the first measured in section 5).
    JellyFishPath path{3,
                       {{3, 1, 3, {point(1, -2, 4), point(1, 0, 5), point(1, 2, 6)}},
                        {3, 2, 1, {point(2, 1, 8)}},
                        {3, 4, 2, {point(5, 0, 3), point(4, 1, 9)}}}};
    JellyFishPathInfo walker() const {
        return JellyFishPathInfo(path.mPathId, static_cast<int>(path.mGroups.size()), path.mGroups.data());
    }
};

TEST_F(JellyFishPathInfoTest, OnlyPathsWithGroupsOfPointsOfTheirOwnIdAreUsable) {
    EXPECT_TRUE(JellyFishPathInfo::isUsable(path));
    JellyFishPath noGroups{3, {}};
    JellyFishPath emptyGroup = path;
    emptyGroup.mGroups[1].mPoints.clear();
    JellyFishPath foreignGroup = path;
    foreignGroup.mGroups[2].mPathId = 4;
    for (const JellyFishPath* bad : {&noGroups, &emptyGroup, &foreignGroup})
        EXPECT_FALSE(JellyFishPathInfo::isUsable(*bad));
}

TEST_F(JellyFishPathInfoTest, TheFirstTargetIsADrawnPointOfTheLastGroupOfTheSection) {
    // Two groups in section 1: the second one wins, each drawing a point.
    path.mGroups[2].mSectionId = 1;
    gDraws = {7, 5};
    JellyFishPathInfo info = walker();
    info.initTargetPointBySection(1);
    EXPECT_EQ(gNext, 2u);
    EXPECT_EQ(info.getCurrentGroup(), 2);
    EXPECT_EQ(info.getTargetPointIndex(), 1);  // 5 mod 2
    EXPECT_EQ(info.getTargetPathPoint().mTarget[1], 9 * ONE);
    // A section without a group leaves the walker where it was, drawing nothing.
    info.initTargetPointBySection(3);
    EXPECT_EQ(info.getCurrentGroup(), 2);
    EXPECT_EQ(gNext, 2u);
}

TEST_F(JellyFishPathInfoTest, TheForwardRuleAdvancesPastTheTargetOnlyInTheNextGroupsSection) {
    gDraws = {4, 0, 1};
    JellyFishPathInfo info = walker();
    info.initTargetPointBySection(1);  // group 0, point 1 (4 mod 3): forward 5.0 in section 1
    ASSERT_EQ(info.getTargetPointIndex(), 1);
    // The next group lies in section 2: nothing happens in section 1.
    info.locateNextTargetPointByForwardDisInSection(1, 9 * ONE, false);
    EXPECT_EQ(info.getCurrentGroup(), 0);
    // In section 2 the target point (section 1) lies in another section: at once.
    info.locateNextTargetPointByForwardDisInSection(2, 0, false);
    EXPECT_EQ(info.getCurrentGroup(), 1);
    EXPECT_EQ(info.getTargetPointIndex(), 0);
    // Group 2 lies in section 4; the target (8.0 in section 2) is in section 2,
    // so section 4 advances at once, section 2 does not count.
    info.locateNextTargetPointByForwardDisInSection(2, 9 * ONE, false);
    EXPECT_EQ(info.getCurrentGroup(), 1);
    info.locateNextTargetPointByForwardDisInSection(4, 0, false);
    EXPECT_EQ(info.getCurrentGroup(), 2);
    EXPECT_EQ(info.getTargetPointIndex(), 1);  // 1 mod 2: forward 9.0 in section 4
    // After the last group comes group 0 (section 1); its target (section 4)
    // lies elsewhere, so section 1 advances at once with a new draw.
    info.locateNextTargetPointByForwardDisInSection(1, 0, false);
    EXPECT_EQ(info.getCurrentGroup(), 0);
}

TEST_F(JellyFishPathInfoTest, InTheTargetsOwnSectionTheForwardDistanceDecidesByDirection) {
    // One section for two groups: the target's section is the next group's.
    JellyFishPath same{5, {{5, 2, 1, {point(2, 0, 6)}}, {5, 2, 1, {point(2, 0, 3)}}}};
    struct Case {
        bool reversed;
        double forward;
        bool advances;
    } cases[] = {{false, 5.99, false}, {false, 6.0, true}, {false, 7.0, true},
                 {true, 6.01, false},  {true, 6.0, true},  {true, 2.0, true}};
    for (const Case& c : cases) {
        JellyFishPathInfo info(same.mPathId, 2, same.mGroups.data());
        info.locateNextTargetPointByForwardDisInSection(2, static_cast<fx32>(c.forward * ONE), c.reversed);
        EXPECT_EQ(info.getCurrentGroup(), c.advances ? 1 : 0) << c.reversed << " " << c.forward;
    }
}

TEST_F(JellyFishPathInfoTest, TheSectionAndDistanceRules) {
    JellyFishPathInfo info = walker();
    info.locateNextTargetPointBySection(4);  // the next group is section 2's
    EXPECT_EQ(info.getCurrentGroup(), 0);
    info.locateNextTargetPointBySection(2);
    EXPECT_EQ(info.getCurrentGroup(), 1);
    // Target (1.0, 8.0) of section 2: within 1.0 advances, not at 1.0 or in another section.
    info.locateNextTargetpointByDistance(2, Vector2Fx(2 * ONE, 8 * ONE));
    EXPECT_EQ(info.getCurrentGroup(), 1);
    info.locateNextTargetpointByDistance(3, Vector2Fx(1 * ONE, 8 * ONE));
    EXPECT_EQ(info.getCurrentGroup(), 1);
    info.locateNextTargetpointByDistance(2, Vector2Fx(ONE + ONE / 2, 8 * ONE));
    EXPECT_EQ(info.getCurrentGroup(), 2);
}

}  // namespace
