// Water volumes and the tutorial finish line placed from trees built with
// the tools on the scenario kit's ring: the outline's centre by the
// reciprocal of the point count (worked by hand), outlines without points,
// grazing and inside karts, leaving, the race's frames; the finish line
// reporting the player's kart alone to a tutorial race alone, through a
// recording race mode.
#include <string>
#include <vector>

#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Track/CollisionProcessor.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/GadgetRace.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/TutorialFinishLine.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/WaterVolume.h"
#include "tests/ZogKart/GameObjects/GamePlay/TrackObject/ObstacleFixture.h"

namespace water_test {

using obstacle::fx;
using obstacle::fxXml;
using obstacle::kOne;
using obstacle::P2;
using obstacle::Placed;

constexpr int kWaterType = 38;
constexpr int kFinishType = 36;
constexpr int kSection = 3;

// An outline of section 3: 8.0 across the road, from forward 1 to 9.
std::string pool() {
    return barrier::chainXml({kSection, kSection, kSection, kSection}, {{-4, 1}, {4, 1}, {4, 9}, {-4, 9}});
}

// A race mode of the given type counting the finish notices.
class RecordingRace : public GadgetRace {
public:
    explicit RecordingRace(RaceType type) : mType(type) { GadgetRace::setCurrent(this); }
    ~RecordingRace() override { GadgetRace::withdraw(this); }
    RecordingRace(const RecordingRace&) = delete;
    RecordingRace& operator=(const RecordingRace&) = delete;
    RaceType getRaceType() const override { return mType; }
    GadgetManager* getGadgetManager() const override { return nullptr; }
    GadgetHud* getGadgetHud() const override { return nullptr; }
    void notifyTutorialFinish() override { ++mFinished; }

    RaceType mType;
    int mFinished = 0;
};

class WaterVolumeTest : public obstacle::ObstacleTest {
protected:
    WaterVolume& water(int i = 0) { return object<WaterVolume>(i); }
};

TEST_F(WaterVolumeTest, CentreIsTheMeanByTheReciprocalOfTheCount) {
    WaterVolume square;
    for (P2 p : {P2{0, 0}, P2{4, 0}, P2{4, 4}, P2{0, 4}}) square.mPolygon.insertVertex(Vector3Fx(fx(p.x), 0, fx(p.z)));
    ASSERT_TRUE(square.placeAtCentre());
    EXPECT_EQ(square.mPosition, Vector3Fx(fx(2.0), 0, fx(2.0)));
    // Three points: 1/3 is 1365 raw; 3.0 x 1365 = (12288 x 1365 + 2048) >> 12
    // = 4095, one raw unit short of the exact mean 1.0.
    WaterVolume triangle;
    for (P2 p : {P2{0, 0}, P2{3, 0}, P2{0, 3}}) triangle.mPolygon.insertVertex(Vector3Fx(fx(p.x), fx(3.0), fx(p.z)));
    ASSERT_TRUE(triangle.placeAtCentre());
    EXPECT_EQ(triangle.mPosition, Vector3Fx(4095, 12285, 4095));
}

TEST_F(WaterVolumeTest, AnOutlineWithoutPointsIsRefusedInsteadOfDividingByZero) {
    WaterVolume empty;
    empty.mPosition = Vector3Fx(7, 8, 9);
    std::string out = qzk_test::captureStdout([&] { EXPECT_FALSE(empty.placeAtCentre()); });
    EXPECT_NE(out.find("Water volume refused: its outline has no points"), std::string::npos) << out;
    EXPECT_EQ(empty.mPosition, Vector3Fx(7, 8, 9));
    // Without points no kart is in it.
    clearKarts();
    EXPECT_FALSE(empty.collide(&race->kart(0)).mHit);
    // An entry without points (or a single one) makes no water volume.
    out = loadWith({Placed(kWaterType, -1, 0, 0, barrier::chainXml({}, {})),
                    Placed(kWaterType, -1, 0, 0, barrier::chainXml({kSection}, {{0, 1}}))});
    EXPECT_EQ(count(), 0) << out;
}

TEST_F(WaterVolumeTest, GrazingOrInsideKartsAreInTheWaterAndLeaveIt) {
    const std::string out = loadWith({Placed(kWaterType, -1, 0, 0, pool())});
    ASSERT_EQ(count(), 1) << out;
    clearKarts();
    WaterVolume& w = water();
    EXPECT_EQ(w.getClass(), ECO_WaterVolume);
    const P2 centre = barrier::flat(w.mPosition);
    const P2 across = barrier::flat(ground(kSection, 4, 5)) - barrier::flat(ground(kSection, -4, 5));
    const P2 along = barrier::flat(ground(kSection, 0, 9)) - barrier::flat(ground(kSection, 0, 1));
    // The centre lies halfway along and across the outline.
    EXPECT_NEAR((centre - barrier::flat(ground(kSection, 0, 5))).length(), 0.0, 0.01);
    // Inside with no edge near; grazing the side edge; well outside.
    Car& inside = pose(1, kSection, centre, along.unit() * 0.1, along);
    Car& grazing = pose(2, kSection, centre + across.unit() * 4.7, along.unit() * 0.1, along);
    Car& outside = pose(3, kSection, centre + across.unit() * 7.0, along.unit() * 0.1, along);
    for (Car* k : {&inside, &grazing}) {
        const CollideResult r = w.collide(k);
        ASSERT_TRUE(r.mHit);
        EXPECT_EQ(r.mReceiver, &w);
        EXPECT_EQ(r.mOther, k);
        react(r);
        EXPECT_EQ(k->mWaterVolume, &w);
    }
    EXPECT_FALSE(w.collide(&outside).mHit);
    EXPECT_EQ(outside.mWaterVolume, nullptr);
    // Moved out: the next test clears it; a kart in another volume keeps it.
    WaterVolume other;
    outside.mWaterVolume = &other;
    EXPECT_FALSE(w.collide(&outside).mHit);
    EXPECT_EQ(outside.mWaterVolume, &other);
    pose(1, kSection, centre + across.unit() * 7.0, along.unit() * 0.1, along);
    EXPECT_FALSE(w.collide(&inside).mHit);
    EXPECT_EQ(inside.mWaterVolume, nullptr);
    outside.mWaterVolume = nullptr;
}

TEST_F(WaterVolumeTest, TheRaceFramesSetAndClearTheKartsVolume) {
    loadWith({Placed(kWaterType, -1, 0, 0, pool())});
    ASSERT_EQ(count(), 1);
    WaterVolume& w = water();
    race->objects().reset(-1);
    clearKarts();
    race->placeKart(4, kSection, 5.0, 0.0, 0.0);
    race->frame();
    race->frame();
    EXPECT_EQ(race->kart(4).mWaterVolume, &w);
    for (int k : {0, 1, 2, 3, 5}) EXPECT_EQ(race->kart(k).mWaterVolume, nullptr) << k;
    w.update(objkit::kFrame);
    EXPECT_TRUE(w.mIsVisible);
    race->placeKart(4, kSection + 3, 5.0, 0.0, 0.0);
    race->frame();
    race->frame();
    EXPECT_EQ(race->kart(4).mWaterVolume, nullptr);
}

class FinishLineTest : public obstacle::ObstacleTest {
protected:
    TutorialFinishLine& line() { return object<TutorialFinishLine>(0); }
    void loadLine() {
        loadWith({{kFinishType, kSection, 1.5, 4.0}});
        ASSERT_EQ(count(), 1);
        race->objects().reset(-1);
        clearKarts();
    }
};

TEST_F(FinishLineTest, PlacementFromTheEntry) {
    loadLine();
    EXPECT_EQ(line().mTrackSectionIndex, kSection);
    EXPECT_EQ(line().mSideDistance, fx(1.5));
    EXPECT_EQ(line().mForwardDistance, fx(4.0));
    EXPECT_EQ(line().mPosition, ground(kSection, 1.5, 4.0));
    EXPECT_EQ(line().getClass(), ECO_TutorialFinishLine);
    // A section outside the track is refused.
    loadWith({{kFinishType, 500, 0, 1}});
    EXPECT_EQ(count(), 0);
}

TEST_F(FinishLineTest, ThePlayersKartInItsSectionEndsTheTutorialEveryFrame) {
    loadLine();
    RecordingRace tutorial(RT_TUTORIAL);
    ASSERT_EQ(race->kart(0).mType, Car::TYPE_PLAYER);
    // A computer kart in the section does nothing.
    race->placeKart(1, kSection, 5.0, 0.0, 0.0);
    race->frame();
    EXPECT_EQ(tutorial.mFinished, 0);
    EXPECT_FALSE(line().collide(&race->kart(1)).mHit);
    race->placeKart(0, kSection, 5.0, 0.0, 0.0);
    for (int n = 1; n <= 3; ++n) {
        race->frame();
        EXPECT_EQ(tutorial.mFinished, n);
    }
    const CollideResult r = line().collide(&race->kart(0));
    EXPECT_TRUE(r.mHit);
    EXPECT_EQ(r.mReceiver, &line());
    EXPECT_EQ(r.mOther, &race->kart(0));
    // In the next section, nothing.
    race->placeKart(0, kSection + 1, 2.0, 0.0, 0.0);
    race->frame();
    EXPECT_EQ(tutorial.mFinished, 3);
}

TEST_F(FinishLineTest, OtherRacesAreNotTold) {
    loadLine();
    race->placeKart(0, kSection, 5.0, 0.0, 0.0);
    for (RaceType type : {RT_TARGET_WORD, RT_JELLYFISH, RT_WORD_BUILDER}) {
        RecordingRace other(type);
        race->frame();
        EXPECT_EQ(other.mFinished, 0) << type;
    }
    // Without a registered race mode the frame passes quietly.
    ASSERT_EQ(GadgetRace::current(), nullptr);
    race->frame();
    CollideInfo info;
    info.mCollideObject = &race->kart(0);
    line().onCollide(info);
}

}  // namespace water_test
