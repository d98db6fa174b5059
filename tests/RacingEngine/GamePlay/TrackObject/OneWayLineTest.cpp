// One-way lines and sound markers placed from trees built with the tools on
// the scenario kit's ring: the line and its refusals, karts from the open
// and the blocked side, the slow-down before the line, the range of the
// test, a line of no length; the markers' cue, range and loop flag.
#include <string>
#include <vector>

#include "RacingEngine/GamePlay/TrackObject/VOR_OneWayLine.h"
#include "RacingEngine/GamePlay/TrackObject/VOR_SoundPlayer.h"
#include "RacingEngine/System/SR_AllocAndFree.h"
#include "tests/RacingEngine/GamePlay/TrackObject/BarrierFixture.h"

namespace {

using barrier::fx;
using barrier::kOne;
using barrier::P2;
using barrier::Placed;
using barrier::units;

constexpr int kLineType = 21;
constexpr int kSoundType = 20;
constexpr int kLineSection = 6;

// A line across the road of section 6 at forward 5.0, from side -half to half.
std::string lineXml(double half, int trackSection = kLineSection) {
    return "<int32 name=\"tracksectionindex\">" + std::to_string(trackSection) + "</int32>" +
           barrier::chainXml({kLineSection, kLineSection}, {{-half, 5.0}, {half, 5.0}});
}

class OneWayLineTest : public barrier::BarrierTest {
protected:
    void loadLine(double half = 3.0) {
        load({{kLineType, -1, 0, 0, lineXml(half)}});
        ASSERT_EQ(count(), 1);
    }
    VOR_OneWayLine& line() { return object<VOR_OneWayLine>(); }
    P2 start() { return {units(line().mStart.x), units(line().mStart.y)}; }
    P2 end() { return {units(line().mEnd.x), units(line().mEnd.y)}; }
    P2 mid() { return (start() + end()) * 0.5; }
    // The side the line holds karts on (the left of start to end).
    P2 held() { return (end() - start()).unit().left(); }
    double offLine(const P2& p) { return (p - start()).dot(held()); }
    // Kart 0 at `off` from the line's middle on the held side (negative:
    // beyond it), having moved by step, heading along heading at speed.
    Car& at(double off, double step, double speed, double heading = -1.0) {
        const P2 dir = held() * heading;
        Car& car = pose(0, kLineSection, mid() + held() * off, dir * step, dir);
        const Vector3Fx d3(fx(dir.x), 0, fx(dir.z));
        car.mBehavior.mVelocityDir = d3;
        car.mBehavior.mSlideDir = d3;
        car.mBehavior.mSpeed = fx(speed);
        return car;
    }
};

TEST_F(OneWayLineTest, TheLineJoinsItsFirstTwoGroundPoints) {
    load({{kLineType, -1, 0, 0,
           "<int32 name=\"tracksectionindex\">6</int32>" + barrier::chainXml({6, 6, 7}, {{-3, 5}, {3, 5.5}, {0, 2}})}});
    ASSERT_EQ(count(), 1);
    VOR_OneWayLine& l = line();
    EXPECT_EQ(l.getClass(), ECO_OneWayLine);
    EXPECT_EQ(l.mKind, 0);
    EXPECT_EQ(l.mTrackSectionIndex, 6);
    const Vector3Fx a = ground(6, -3, 5), b = ground(6, 3, 5.5);
    EXPECT_EQ(l.mStart, Vector2Fx(a.x, a.z));
    EXPECT_EQ(l.mEnd, Vector2Fx(b.x, b.z));
    EXPECT_NEAR(units(l.mLength), (barrier::flat(b) - barrier::flat(a)).length(), 2.0 / kOne);
    EXPECT_EQ(l.mSubSpaceIndex, 3);
    race->ready();
    EXPECT_EQ(l.mSubSpaceIndex, 3);
}

TEST_F(OneWayLineTest, BadLinesAreRefusedWithATrace) {
    const std::string section = "<int32 name=\"tracksectionindex\">6</int32>";
    const std::string ids = objkit::arrayXml("sectionid", "int32", {"6", "6"});
    const struct {
        const char* what;
        std::string entry;
    } cases[] = {
        {"one point", section + barrier::chainXml({6}, {{0, 5}})},
        {"no arrays", section},
        {"short forward distances", section + ids + objkit::countingFx32Array("sidedistance", 2) +
                                        objkit::countingFx32Array("forwarddistance", 1) +
                                        objkit::countingFx32Array("height", 2)},
        {"a point's section outside", section + barrier::chainXml({6, 40}, {{0, 5}, {1, 5}})},
        {"the line's section outside", lineXml(3.0, 12)},
    };
    for (const auto& c : cases) {
        const std::string out = load({{kLineType, -1, 0, 0, c.entry}});
        EXPECT_EQ(count(), 0) << c.what;
        EXPECT_NE(out.find("placement refused"), std::string::npos) << c.what << out;
    }
}

TEST_F(OneWayLineTest, KartsFromTheOpenSideCrossFreely) {
    loadLine();
    for (double off : {-0.5, 0.0, 0.5}) {
        Car& car = at(off, 1.0, 20.0, 1.0);
        const CollideResult r = line().collide(&car);
        EXPECT_FALSE(bool(r.mHit)) << off;
        EXPECT_EQ(car.mBehavior.mSpeed, fx(20.0)) << off;
    }
}

TEST_F(OneWayLineTest, AKartStandingOnTheHeldSideIsPushedOffAlongTheNormal) {
    loadLine();
    // Standing 0.5 off, facing the line, the footprint (radius 0.8) over it.
    Car& car = at(0.5, 0.0, 0.0);
    const CollideResult r = line().collide(&car);
    ASSERT_TRUE(bool(r.mHit));
    EXPECT_EQ(r.mReceiver, &line());
    EXPECT_EQ(r.mOther, &car);
    ASSERT_EQ(r.mDataSize, 8);
    // The data moves the kart to radius + 0.4 = 1.2 off the line.
    const Vector2Fx d = *static_cast<const Vector2Fx*>(r.mData);
    const P2 pos = barrier::flat(car.mBehavior.getPosition());
    EXPECT_NEAR(offLine(pos + P2{units(d.x), units(d.y)}), 1.2, 3.0 / kOne);
    react(r);
    EXPECT_NEAR(offLine(barrier::flat(car.mBehavior.getPosition())), 1.2, 0.005);
    // Beyond its reach it is left alone.
    Car& far = at(2.5, 0.0, 0.0);
    EXPECT_FALSE(bool(line().collide(&far).mHit));
}

TEST_F(OneWayLineTest, AKartCrossingFromTheHeldSideIsHeldAndSlowed) {
    loadLine();
    const struct {
        const char* what;
        double off, step, speed, slide;
        bool hit;
        double speedAfter, slideAfter;
    } cases[] = {
        // The look-ahead of 8.0 reaches the line: down to 15.0, no touch yet.
        {"fast, 5.0 off", 5.0, 0.5, 20.0, 18.0, false, 15.0, 15.0},
        {"slow, 5.0 off", 5.0, 0.5, 12.0, 11.0, false, 12.0, 11.0},
        // Beyond the look-ahead: nothing.
        {"fast, 9.5 off", 9.5, 0.5, 20.0, 18.0, false, 20.0, 18.0},
        // Stepped over the line in one frame: held, lowered, then clamped.
        {"stepped over it", -0.5, 2.0, 20.0, 18.0, true, 10.0, 15.0},
        {"touching it at 12.0", 0.5, 0.5, 12.0, 0.0, true, 10.0, 0.0},
        {"touching it backwards", 0.5, 0.5, -12.0, 0.0, true, -10.0, 0.0},
    };
    for (const auto& c : cases) {
        Car& car = at(c.off, c.step, c.speed, c.speed < 0 ? 1.0 : -1.0);
        car.mBehavior.mSlideSpeed = fx(c.slide);
        const CollideResult r = line().collide(&car);
        EXPECT_EQ(bool(r.mHit), c.hit) << c.what;
        EXPECT_EQ(car.mBehavior.mSpeed, fx(c.speedAfter)) << c.what;
        EXPECT_EQ(car.mBehavior.mSlideSpeed, fx(c.slideAfter)) << c.what;
        gMemFree(r.mData);
    }
}

TEST_F(OneWayLineTest, KartsTwiceTheLengthFromTheStartAreNotTested) {
    // A line 2.0 long: tested within 4.0 of its start. The look-ahead
    // reaches the line from both places.
    loadLine(1.0);
    const auto speedAfter = [&](double off) {
        Car& car = at(off, 0.5, 20.0);
        const double fromStart = (barrier::flat(car.mBehavior.getPosition()) - start()).length();
        EXPECT_NEAR(fromStart, std::sqrt(1.0 + off * off), 0.01);
        const CollideResult r = line().collide(&car);
        EXPECT_FALSE(bool(r.mHit)) << off;
        return units(car.mBehavior.mSpeed);
    };
    EXPECT_EQ(speedAfter(3.8), 15.0);
    EXPECT_EQ(speedAfter(4.0), 20.0);
}

TEST_F(OneWayLineTest, ALineOfNoLengthHoldsNothing) {
    load({{kLineType, -1, 0, 0,
           "<int32 name=\"tracksectionindex\">6</int32>" + barrier::chainXml({6, 6}, {{0, 5}, {0, 5}})}});
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(line().mLength, 0);
    Car& car = pose(0, kLineSection, barrier::flat(ground(6, 0, 5)), P2{0, 0.5}, P2{0, 1});
    car.mBehavior.mSpeed = fx(20);
    const CollideResult r = line().collide(&car);
    EXPECT_FALSE(bool(r.mHit));
    EXPECT_EQ(r.mData, nullptr);
    EXPECT_EQ(car.mBehavior.mSpeed, fx(20));
}

TEST_F(OneWayLineTest, OnlyKartsAreTested) {
    load({{kLineType, -1, 0, 0, lineXml(3.0)}, {kLineType, -1, 0, 0, lineXml(3.0)}});
    ASSERT_EQ(count(), 2);
    EXPECT_FALSE(bool(line().collide(race->objects().getTrackObject(1)).mHit));
}

TEST_F(OneWayLineTest, SoundMarkersReadTheirCueRangeAndLoop) {
    const struct {
        int sound;
        const char* cue;
    } cases[] = {{0, "imp_metal"}, {1, "imp_scrape"}, {2, ""}, {-1, ""}};
    std::vector<Placed> markers;
    for (const auto& c : cases)
        markers.push_back({kSoundType, 3, 1.0, 4.0,
                           "<int32 name=\"soundid\">" + std::to_string(c.sound) +
                               "</int32><int32 name=\"range\">7</int32><bool8 name=\"loop\">" +
                               (c.sound == 1 ? "true" : "false") + "</bool8><fx32 name=\"height\">2</fx32>"});
    markers.push_back({kSoundType, 3, 0, 0});
    load(markers);
    ASSERT_EQ(count(), 5);
    for (size_t i = 0; i < 4; ++i) {
        const VOR_SoundPlayer& s = object<VOR_SoundPlayer>(static_cast<int>(i));
        EXPECT_EQ(s.getClass(), ECO_SoundPlayer);
        EXPECT_EQ(s.mCueName, cases[i].cue) << cases[i].sound;
        EXPECT_EQ(s.mRange, 7 * kOne);
        EXPECT_EQ(s.mLoop, cases[i].sound == 1 ? 1 : 0);
        EXPECT_EQ(s.mPosition, ground(3, 1.0, 4.0));
    }
    // Without the members: sound 0, range 0, no loop.
    EXPECT_EQ(object<VOR_SoundPlayer>(4).mCueName, "imp_metal");
    EXPECT_EQ(object<VOR_SoundPlayer>(4).mRange, 0);
    // Never filed, never hit.
    race->ready();
    Car& car = pose(0, 3, barrier::flat(ground(3, 1.0, 4.0)), P2{0, 0.5}, P2{0, 1});
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(object<VOR_SoundPlayer>(i).mSubSpaceIndex, -1);
        EXPECT_FALSE(bool(object<VOR_SoundPlayer>(i).collide(&car).mHit));
    }
    // Outside the track: refused.
    const std::string out = load({{kSoundType, 12, 0, 0}});
    EXPECT_EQ(count(), 0);
    EXPECT_NE(out.find("placement refused"), std::string::npos) << out;
}

TEST(SoundPlayerTest, AFreshMarkerHasNoCueAndARangeOfThirty) {
    VOR_SoundPlayer s;
    EXPECT_EQ(s.mCueName, "");
    EXPECT_EQ(s.mRange, 30 * kOne);
    EXPECT_EQ(s.mLoop, 0);
}

}  // namespace
