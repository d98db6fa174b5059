// The generator's data for computer karts: hop markers (none elsewhere),
// AI path masks, way points on paths 1 to 4 with speed limits, and a fork
// that leaves the ring and rejoins it, and the jellyfish paths' groups and
// points, as the loader takes them in.
#include <cmath>

#include <gtest/gtest.h>

#include "tests/RacingEngine/Track/TrackFixture.h"
#include "tests/Support/TestSupport.h"

namespace trk {
namespace {

TEST(TrackGeneratorPaths, HopMarkersPathsAndAForkLoad) {
    Images images = runGenerator("--sections 10 --radius 40 --hop 2:0,3:-3,7:5 --ai-paths --fork 4");
    LoadedTrack track(std::move(images));
    ASSERT_TRUE(track.loaded);
    ASSERT_EQ(track.info.getNumSections(), 12);  // the ring and two branch sections
    for (int i = 0; i < 12; ++i) {
        const int16_t expected = i == 2 ? 0 : i == 3 ? -3 : i == 7 ? 5 : TrackSection::kNoHopMarker;
        EXPECT_EQ(track.section(i)->mHopMarker, expected) << i;
    }
    // Paths 1 and 2 keep to the ring at sections 4 and 5, 3 and 4 take the branch.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(track.section(i)->mAIPathMask, i == 4 || i == 5 ? 0x3 : 0xF) << i;
    const TrackSection* b0 = track.section(10);
    const TrackSection* b1 = track.section(11);
    EXPECT_EQ(b0->mAIPathMask, 0xC);
    EXPECT_EQ(b1->mAIPathMask, 0xC);
    // The fork: section 3 leads to 4 or the branch, section 6 is reached
    // from 5 or the branch.
    const TrackSection* s3 = track.section(3);
    const TrackSection* s6 = track.section(6);
    EXPECT_TRUE(s3->hasFlag(TrackSection::EF_AIFork));
    EXPECT_EQ(s3->mNextLeft, track.section(4));
    EXPECT_EQ(s3->mNextRight, b0);
    EXPECT_EQ(b0->getPrev(), s3);
    EXPECT_EQ(b0->getNext(), b1);
    EXPECT_EQ(b1->getNext(), s6);
    EXPECT_EQ(s6->mPrevLeft, track.section(5));
    EXPECT_EQ(s6->mPrevRight, b1);
    EXPECT_TRUE(s6->hasFlag(0x200));
    for (int i : {0, 1, 2, 4, 5, 7, 8, 9}) EXPECT_FALSE(track.section(i)->hasFlag(0x300)) << i;
    // The branch takes the race distances of the ring sections beside it.
    EXPECT_EQ(b0->mStartDistance, track.section(4)->mStartDistance);
    EXPECT_EQ(b1->mStartDistance, track.section(5)->mStartDistance);
    // The branch runs outside the ring and ends where section 6 starts.
    auto radius = [](const TrackSection* s) {
        const Vector3Fx& c = s->mStartShape->getCenterVertex();
        return std::hypot(c.x / 4096.0, c.z / 4096.0);
    };
    EXPECT_NEAR(radius(b1), radius(track.section(5)) + 24.0, 0.01);  // pushed out by 3 half widths
    EXPECT_EQ(b1->mEndShape, s6->mStartShape);

    // Ten way points per path, paths 1 to 4 in turn, side by side at
    // -0.6, -0.2, 0.2 and 0.6 of the half width (8.0), the third ones in
    // sections 4 and 5 on the branch; speed-limit state i % 3 with 10.0 x (i + 1).
    ASSERT_EQ(track.info.getWayPointCount(), 40);
    const WayPoint* w = track.info.getWayPoints();
    const double sides[4] = {-4.8, -1.6, 1.6, 4.8};
    for (int path = 1; path <= 4; ++path) {
        for (int i = 0; i < 10; ++i) {
            const WayPoint& p = w[(path - 1) * 10 + i];
            EXPECT_EQ(p.mPathId, static_cast<uint32_t>(path));
            const int section = path >= 3 && (i == 4 || i == 5) ? 10 + (i - 4) : i;
            EXPECT_EQ(p.mSectionId, section) << path << " " << i;
            EXPECT_EQ(p.mSideDistance, fx(sides[path - 1])) << path;
            EXPECT_EQ(p.mForwardDistance, track.section(section)->mLength / 2) << path << " " << i;
            EXPECT_EQ(p.mSpeedLimitState, i % 3);
            EXPECT_EQ(p.mSpeedLimit, fx(10.0 * (i + 1)));
        }
    }
}

TEST(TrackGeneratorPaths, TheBranchHasTheBordersAndTheFallOfTheRingBesideIt) {
    // Without them a kart that took the branch drove off sideways into
    // nothing: no border stopped it and it never fell to be respawned.
    struct Case {
        const char* args;
        uint32_t flags;
    };
    const Case cases[] = {{"--borders", 0x30}, {"--can-fall 4,5", 0x1000}, {"", 0}};
    for (const Case& c : cases) {
        LoadedTrack track(runGenerator(std::string("--sections 10 --fork 4 ") + c.args));
        ASSERT_TRUE(track.loaded) << c.args;
        for (int i : {10, 11}) {
            EXPECT_EQ(track.section(i)->mFlags & 0x1030u, c.flags) << c.args << " " << i;
            // Neither the start line nor a respawn point moves onto the branch.
            EXPECT_FALSE(track.section(i)->hasFlag(0xC0)) << c.args << " " << i;
        }
    }
    // The branch's first section beside ring section 4 takes its fall only.
    LoadedTrack one(runGenerator("--sections 10 --fork 4 --can-fall 4"));
    ASSERT_TRUE(one.loaded);
    EXPECT_TRUE(one.section(10)->hasFlag(0x1000));
    EXPECT_FALSE(one.section(11)->hasFlag(0x1000));
}

TEST(TrackGeneratorPaths, TheLimitStepScalesTheSpeedLimits) {
    LoadedTrack track(runGenerator("--sections 6 --ai-paths --limit-step 40"));
    ASSERT_TRUE(track.loaded);
    ASSERT_EQ(track.info.getWayPointCount(), 24);
    for (int i = 0; i < 24; ++i) EXPECT_EQ(track.info.getWayPoints()[i].mSpeedLimit, fx(40.0 * (i % 6 + 1))) << i;
}

TEST(TrackGeneratorPaths, WithoutOptionsPathTwoAloneAndNoHops) {
    LoadedTrack track(generate(trackgen::Options{}));
    ASSERT_TRUE(track.loaded);
    for (int i = 0; i < track.info.getNumSections(); ++i) {
        EXPECT_EQ(track.section(i)->mHopMarker, TrackSection::kNoHopMarker) << i;
        EXPECT_EQ(track.section(i)->mAIPathMask, 0x2) << i;
    }
    EXPECT_EQ(track.info.getWayPointCount(), 8);
}

TEST(TrackGeneratorPaths, RefusesForksAndMarkersItCannotPlace) {
    qzk_test::TempFolder folder;
    const std::string files = " " + folder.file("c") + " " + folder.file("g");
    for (const char* args : {"--fork 0", "--fork 6", "--straight 10 --sections 8 --fork 2", "--hop 8:0",
                             "--hop 2:40000", "--hop 2", "--hop :1", "--hop 1:", "--limit-step 0"})
        EXPECT_NE(qzk_test::runTool("qzk_trackgen", std::string("--sections 8 ") + args + files), 0) << args;
    EXPECT_EQ(qzk_test::runTool("qzk_trackgen", "--sections 8 --fork 5 --hop 7:-2" + files), 0);
    const std::string help = folder.file("help");
    EXPECT_EQ(qzk_test::runTool("qzk_trackgen", "--help", help), 0);
    for (const char* option : {"--hop", "--ai-paths", "--fork", "--limit-step"})
        EXPECT_NE(qzk_test::readFile(help).find(option), std::string::npos) << option;
}

TEST(TrackGeneratorPaths, JellyFishPathsLoadWithTheirGroupsAndPoints) {
    // Path 4: a group in section 1 of two points, one in section 3 of one
    // point (measured in section 4); path 7 without groups, path 9 with an
    // empty group in section 5, both written as they stand.
    LoadedTrack track(
        runGenerator("--sections 8 --jellyfish-path 4 1@1:-2.5:5,1:2:7.25/3@4:0:1.5 --jellyfish-path 7 \"\" "
                     "--jellyfish-path 9 5@"));
    ASSERT_TRUE(track.loaded);
    const std::vector<JellyFishPath>& paths = track.info.getJellyFishPaths();
    ASSERT_EQ(paths.size(), 3u);
    EXPECT_EQ(paths[0].mPathId, 4);
    ASSERT_EQ(paths[0].mGroups.size(), 2u);
    const JellyFishPathPointGroup& g0 = paths[0].mGroups[0];
    EXPECT_EQ(g0.mPathId, 4);
    EXPECT_EQ(g0.mSectionId, 1);
    ASSERT_EQ(g0.mPoints.size(), 2u);
    EXPECT_EQ(g0.mPointsNum, 2);
    EXPECT_EQ(g0.mPoints[0].mSectionId, 1);
    EXPECT_EQ(g0.mPoints[0].mTarget[0], -10240);  // -2.5
    EXPECT_EQ(g0.mPoints[0].mTarget[1], 20480);   // 5.0
    EXPECT_EQ(g0.mPoints[1].mTarget[0], 8192);
    EXPECT_EQ(g0.mPoints[1].mTarget[1], 29696);  // 7.25
    const JellyFishPathPointGroup& g1 = paths[0].mGroups[1];
    EXPECT_EQ(g1.mSectionId, 3);
    ASSERT_EQ(g1.mPoints.size(), 1u);
    EXPECT_EQ(g1.mPointsNum, 1);
    EXPECT_EQ(g1.mPoints[0].mSectionId, 4);
    EXPECT_EQ(g1.mPoints[0].mTarget[0], 0);
    EXPECT_EQ(g1.mPoints[0].mTarget[1], 6144);
    EXPECT_EQ(paths[1].mPathId, 7);
    EXPECT_TRUE(paths[1].mGroups.empty());
    EXPECT_EQ(paths[2].mPathId, 9);
    ASSERT_EQ(paths[2].mGroups.size(), 1u);
    EXPECT_EQ(paths[2].mGroups[0].mSectionId, 5);
    EXPECT_TRUE(paths[2].mGroups[0].mPoints.empty());
    EXPECT_EQ(paths[2].mGroups[0].mPointsNum, 0);
    // The rest of the image still loads as before: way points and sub-spaces.
    EXPECT_EQ(track.info.getWayPointCount(), 8);
}

TEST(TrackGeneratorPaths, AGroupMayCarryAnotherPathsId) {
    trackgen::Options o;
    o.jellyFishPaths = {{1, {{2, {{2, 0, 3}}, 6}}}};
    LoadedTrack track(generate(o));
    ASSERT_TRUE(track.loaded);
    ASSERT_EQ(track.info.getJellyFishPaths().size(), 1u);
    EXPECT_EQ(track.info.getJellyFishPaths()[0].mPathId, 1);
    EXPECT_EQ(track.info.getJellyFishPaths()[0].mGroups.at(0).mPathId, 6);
}

TEST(TrackGeneratorPaths, RefusesJellyFishPathsItCannotPlace) {
    qzk_test::TempFolder folder;
    const std::string files = " " + folder.file("c") + " " + folder.file("g");
    for (const char* args :
         {"--jellyfish-path 1 8@1:0:1", "--jellyfish-path 1 1@9:0:1", "--jellyfish-path 1 @1:0:1",
          "--jellyfish-path 1 1@1:0", "--jellyfish-path 1 1@1:0:x", "--jellyfish-path 1 1:0:1", "--jellyfish-path 1"})
        EXPECT_NE(qzk_test::runTool("qzk_trackgen", std::string("--sections 8 ") + args + files), 0) << args;
    EXPECT_EQ(qzk_test::runTool("qzk_trackgen", "--sections 8 --jellyfish-path 1 7@7:0:1" + files), 0);
    const std::string help = folder.file("help");
    EXPECT_EQ(qzk_test::runTool("qzk_trackgen", "--help", help), 0);
    EXPECT_NE(qzk_test::readFile(help).find("--jellyfish-path ID GROUPS"), std::string::npos);
}

}  // namespace
}  // namespace trk
