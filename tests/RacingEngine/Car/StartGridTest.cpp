// The start grid on a square ring of 10.0-long sections with the grid
// offsets forward 2.0, side 1.5 and origin -3.0: each place as (section,
// forward, side), forwards and reversed; the walk along an open road and
// round a ring of zero-length sections ends; placing from a section; the
// offsets of the configuration.
#include <gtest/gtest.h>

#include "KartFixture.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/Layout/TrackSection.h"

namespace {

using kartfix::KartTest;

struct Place {
    int section;
    fx32 forward, side;
};

// The kart stands where a track position placed at (section, forward,
// side) stands. The lane measures its forward distance along the lane of
// its side, which on the mitred corners of the ring is shorter or longer
// than the section, so a place near a section's end may be held as a place
// in the next section: both track positions must agree on all of it.
::testing::AssertionResult placedAt(const Car& k, const Place& p) {
    CarOnTrack reference;
    reference.setPosition(gTrackInfo->getTrackSection(p.section), p.forward, p.side, True, False);
    const LaneOnTrack& want = reference.mLane;
    const LaneOnTrack& got = k.getTrackPosition()->mLane;
    if (got.mSection == want.mSection && got.mForwardDistance == want.mForwardDistance &&
        got.mSideDistance == want.mSideDistance && got.mGroundPosition == want.mGroundPosition)
        return ::testing::AssertionSuccess();
    auto id = [](const TrackSection* s) { return s != nullptr ? s->mId : -1; };
    return ::testing::AssertionFailure() << "placed at section " << id(got.mSection) << " forward "
                                         << got.mForwardDistance << " side " << got.mSideDistance
                                         << ", a track position at (" << p.section << ", " << p.forward << ", "
                                         << p.side << ") is at section " << id(want.mSection) << " forward "
                                         << want.mForwardDistance << " side " << want.mSideDistance;
}

class StartGridTest : public KartTest {
protected:
    void SetUp() override {
        KartTest::SetUp();
        ASSERT_TRUE(loadTree());
    }
    // Section ids of the ring: the start, the one before and the one after.
    void expectPlaces(const std::vector<std::pair<int, Place>>& want) {
        Car& k = kart(1, Car::TYPE_CPU);
        for (const auto& [rank, place] : want) {
            k.reset(6, rank, True);
            EXPECT_TRUE(placedAt(k, place)) << "rank " << rank;
        }
    }
    void reverse(bool on) { GameLogicData::sm_instance->getRaceSettings().mReverse = on ? 1 : 0; }
};

TEST_F(StartGridTest, TheConfigurationGivesTheOffsets) {
    EXPECT_EQ(Car::StartLineAlignForwardOffset, 8192);
    EXPECT_EQ(Car::StartLineAlignSideOffset, 6144);
    EXPECT_EQ(Car::StartLineOrignOffset, -12288);
}

TEST_F(StartGridTest, SixPlacesForwards) {
    loadTrack(squareRing());
    ASSERT_EQ(track->section(0)->mLength, 40960);
    ASSERT_EQ(track->info.getStartSectionIndex(), 0);
    const int start = 0, previous = 3;
    // Rows of 2.0: ranks 1 and 2 at row 2 (4.0 - 3.0 = 1.0, the odd one 0.1
    // ahead), 3 and 4 at row 1 (-1.0: 9.0 into the previous section), 5
    // and 6 at row 0 (-3.0: 7.0 into it).
    expectPlaces({{1, {start, 4505, 6144}},
                  {2, {start, 4096, -6144}},
                  {3, {previous, 37273, 6144}},
                  {4, {previous, 36864, -6144}},
                  {5, {previous, 29081, 6144}},
                  {6, {previous, 28672, -6144}}});
}

TEST_F(StartGridTest, SixPlacesReversed) {
    reverse(true);
    loadTrack(squareRing());
    const int start = 0, next = 1;
    // From the start section's end: 10.0 - 2 x 2.0 + 3.0 (- 0.1 when odd),
    // beyond the section's length into the next one.
    expectPlaces({{1, {start, 36455, 6144}},
                  {2, {start, 36864, -6144}},
                  {3, {next, 3687, 6144}},
                  {4, {next, 4096, -6144}},
                  {5, {next, 11879, 6144}},
                  {6, {next, 12288, -6144}}});
}

TEST_F(StartGridTest, AnOpenRoadEndsTheWalkAtItsFirstOrLastSection) {
    loadTrack(trk::straight(3));
    // Forwards: before section 0 there is none; the place is its start.
    expectPlaces({{6, {0, 0, -6144}}, {1, {0, 4505, 6144}}});
    // Reversed from the start section 0 (length 10.0): rank 6 at 13.0 runs
    // into section 1, which has a next one; a longer reach stops at the
    // road's end.
    reverse(true);
    expectPlaces({{6, {1, 12288, -6144}}});
    Car& k = *karts.back();
    k.setStartPosition(track->section(1), 100 * 4096, 0, False);
    EXPECT_TRUE(placedAt(k, {2, 40960, 0}));
}

TEST_F(StartGridTest, ARingOfZeroLengthSectionsEndsTheWalkAfterOnePass) {
    loadTrack(squareRing());
    for (int i = 0; i < 4; ++i) track->edit(i)->mLength = 0;
    Car& k = kart(1, Car::TYPE_CPU);
    // Forward -3.0 never grows and 13.0 never shrinks: one pass round the
    // ring ends where it began, at the start of the start section.
    k.reset(6, 6, True);
    EXPECT_TRUE(placedAt(k, {0, 0, -6144}));
    reverse(true);
    k.reset(6, 5, True);
    EXPECT_TRUE(placedAt(k, {0, 0, 6144}));
}

TEST_F(StartGridTest, PlacingFromASectionWalksInTheRaceDirection) {
    loadTrack(squareRing());
    Car& k = kart(1, Car::TYPE_CPU);
    struct Case {
        bool reversed;
        int section;
        fx32 forward;
        Place want;
    } cases[] = {
        {false, 2, -4096, {1, 36864, 2048}},   // 1.0 before section 2
        {false, 2, 4096, {2, 4096, 2048}},     // inside
        {false, 2, 45056, {2, 40960, 2048}},   // beyond the end: clamped, not walked
        {true, 2, 45056, {3, 4096, 2048}},     // reversed: on into section 3
        {true, 2, -4096, {2, 0, 2048}},        // reversed, before the start: clamped
        {false, 0, -49152, {2, 32768, 2048}},  // two sections back
    };
    for (const Case& c : cases) {
        reverse(c.reversed);
        k.setStartPosition(track->section(c.section), c.forward, 2048, False);
        EXPECT_TRUE(placedAt(k, c.want)) << c.section << " " << c.forward;
    }
}

TEST_F(KartTest, AMissingGridOffsetRepeatsTheValueBeforeIt) {
    kartfix::GridOffsets o;
    o.side = nullptr;
    ASSERT_TRUE(loadTree(1, 2, 2, o));
    EXPECT_EQ(Car::StartLineAlignForwardOffset, 8192);
    EXPECT_EQ(Car::StartLineAlignSideOffset, 8192);
    EXPECT_EQ(Car::StartLineOrignOffset, -12288);
    o.forward = nullptr;
    o.side = "0.00006";    // rounds half away from zero: 0.24576 -> 0
    o.origin = "-0.0002";  // -0.8192 -> -1
    ASSERT_TRUE(kartfix::useGridOffsets(o));
    Car::sInitCommonParameters();
    EXPECT_EQ(Car::StartLineAlignForwardOffset, 0);
    EXPECT_EQ(Car::StartLineAlignSideOffset, 0);
    EXPECT_EQ(Car::StartLineOrignOffset, -1);
}

// Each formula on its own keeps the walk of the race's direction: the
// reversed formula in a forward race measures back from the section's end
// and is held at that end instead of moving on; the forward formula in a
// reversed race is held at the section's start.
TEST_F(StartGridTest, EachFormulaWalksInTheRaceDirection) {
    loadTrack(squareRing());
    const int start = 0, previous = 3, next = 1;
    Car& k = kart(1, Car::TYPE_CPU);
    k.reset(6, 1, False);
    struct Case {
        bool reversed;
        bool reverseFormula;
        int rank;
        Place want;
    } cases[] = {
        {false, false, 1, {start, 4505, 6144}},                                               // 4.0 - 3.0 + 0.1
        {false, false, 6, {previous, 28672, -6144}}, {false, true, 1, {start, 36455, 6144}},  // 10.0 - 4.0 + 3.0 - 0.1
        {false, true, 6, {start, 40960, -6144}},                                              // 13.0 held at 10.0
        {true, true, 6, {next, 12288, -6144}},  // 13.0 - 10.0 into the next
        {true, false, 6, {start, 0, -6144}},    // -3.0 held at 0
    };
    for (const Case& c : cases) {
        reverse(c.reversed);
        if (c.reverseFormula) k.putCarOnStartLineSectionReverse(6, c.rank);
        else k.putCarOnStartLineSection(6, c.rank);
        EXPECT_TRUE(placedAt(k, c.want)) << "reversed " << c.reversed << " formula " << c.reverseFormula << " rank "
                                         << c.rank;
        // The behaviour is reset onto the new place.
        EXPECT_EQ(k.mBehavior.getPosition(), k.getTrackPosition()->mLane.mGroundPosition);
    }
}

}  // namespace
