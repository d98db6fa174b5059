// Shortcut gates placed from trees built with the tools on the scenario
// kit's ring: the angle and footprint worked by hand (negative and
// many-turn angles too), the open-wait-close cycle step by step with karts
// posed near and far, the closed gate stopping a kart and the open one
// letting it through, and the big-object registration.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "RacingEngine/Display/TextureManager.h"
#include "RacingEngine/System/SR_AllocAndFree.h"
#include "RacingEngine/Track/CollisionProcessor.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/WordBuilderGate.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/WordGameTrackObjects.h"
#include "tests/RacingEngine/GamePlay/TrackObject/BarrierFixture.h"

namespace {

using barrier::fx;
using barrier::kOne;
using barrier::P2;
using barrier::Placed;

constexpr int kGateType = 29;
constexpr int kGateSection = 3;
constexpr fx32 kDt = 128;

std::string fxXml(const char* name, const std::string& value) {
    return std::string("<fx32 name=\"") + name + "\">" + value + "</fx32>";
}

// Speed 2.0, opening 1.0 s, open 3.0 s, closing distance 4.0.
const std::string kConfig = "<resource name=\"wordbuildergate\">" + fxXml("thickness", "0.5") +
                            fxXml("openclosespeed", "2.0") + fxXml("openingtime", "1.0") + fxXml("openedtime", "3.0") +
                            fxXml("mindistancetoclose", "4.0") + "</resource>";

// roateangle is written raw (fx32 radians x 4096) so the rounding shows.
std::string gateXml(int rawRadians, double width = 10.0, double length = 1.0, int group = 7) {
    return "<int32 name=\"groupid\">" + std::to_string(group) + "</int32><int32 name=\"gatemodelid\">2</int32>" +
           fxXml("roateangle", std::to_string(rawRadians / 4096.0)) + fxXml("width", std::to_string(width)) +
           fxXml("length", std::to_string(length));
}

class WordBuilderGateTest : public barrier::BarrierTest {
protected:
    void SetUp() override { WordGameTrackObjects::Register(); }
    void TearDown() override {
        barrier::BarrierTest::TearDown();
        WordGameTrackObjects::Withdraw();
    }
    std::string loadGates(const std::vector<Placed>& entries) {
        const auto run = [](const std::string& tool, const std::string& args) {
            return qzk_test::runTool(tool, args) == 0;
        };
        bool mounted = false;
        std::string out = qzk_test::captureStdout([&] {
            mounted = objkit::mountTree(
                life, folder.path(), objkit::treeXml(objkit::withObjectConfig(objkit::tracksXml({entries}), kConfig)),
                run);
        });
        EXPECT_TRUE(mounted) << out;
        // The kinds' shared resources are made only with a texture manager;
        // no GL is needed while the configuration holds no model.
        return out + qzk_test::captureStdout([&] { race->loadObjects(0, &textures); });
    }
    WordBuilderGate& gate(int i = 0) { return object<WordBuilderGate>(i); }
    // Every kart far from the gate's section.
    void clearKarts() {
        for (int k = 0; k < 6; ++k) race->placeKart(k, 8 + (k % 3), 5.0, 0.0, 0.0);
    }
    // Kart k standing at the world point `at`, counted in section.
    Car& standAt(int k, int section, P2 at) {
        race->placeKart(k, section, 5.0, 0.0, 0.0);
        Car& car = race->kart(k);
        car.getTrackPosition()->mLane.mSection = ring.section(section);
        car.mBehavior.mPosition = Vector3Fx(fx(at.x), gate().mPosition.y, fx(at.z));
        return car;
    }

    TextureManager textures;
    P2 centre() { return barrier::flat(gate().mPosition); }
    P2 corner(int i) { return barrier::flat(gate().getFootprint().getVertex(static_cast<unsigned>(i))) - centre(); }
};

TEST_F(WordBuilderGateTest, AngleAndFootprintFromTheEntryWorkedByHand) {
    // -(raw x 180 / pi) rounded: 6434 -> -368640.93 -> -368641; a quarter
    // turn the other way; 32170 (2.5 pi) is -450 degrees, one turn past.
    const struct {
        int raw;
        fx32 angle;
        std::vector<P2> corners;  // relative to the position, units
        double tolerance;
    } cases[] = {
        {6434, -368641, {{-0.5, -5}, {-0.5, 5}, {0.5, 5}, {0.5, -5}}, 0.0},
        {-6434, 368641, {{0.5, 5}, {0.5, -5}, {-0.5, -5}, {-0.5, 5}}, 0.0},
        {0, 0, {{5, -0.5}, {-5, -0.5}, {-5, 0.5}, {5, 0.5}}, 0.0},
        {32170, -1843205, {{-0.5, -5}, {-0.5, 5}, {0.5, 5}, {0.5, -5}}, 2.0 / kOne},
    };
    for (const auto& c : cases) {
        loadGates({{kGateType, kGateSection, 1.0, 5.0, gateXml(c.raw)}});
        ASSERT_EQ(count(), 1) << c.raw;
        WordBuilderGate& g = gate();
        EXPECT_EQ(g.mAngle, c.angle) << c.raw;
        EXPECT_EQ(g.mPosition, ground(kGateSection, 1.0, 5.0)) << c.raw;
        EXPECT_EQ(g.mGroupId, 7);
        EXPECT_EQ(g.mGateModelId, 2u);
        EXPECT_EQ(g.mHalfWidth, 5 * kOne);
        EXPECT_EQ(g.mHalfLength, kOne / 2);
        ASSERT_EQ(g.getFootprint().getVertexCount(), 4u);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(corner(i).x, c.corners[i].x, c.tolerance) << c.raw << " corner " << i;
            EXPECT_NEAR(corner(i).z, c.corners[i].z, c.tolerance) << c.raw << " corner " << i;
            EXPECT_EQ(g.getFootprint().getVertex(static_cast<unsigned>(i)).y, g.mPosition.y);
        }
    }
}

// A gate placed far out to the side with a wide footprint: its corners'
// sums pass the 32-bit range and wrap as the device's registers do
// (worked in 64 bits and wrapped here), with no undefined arithmetic.
TEST_F(WordBuilderGateTest, AFootprintPastTheNumberRangeWrapsLikeTheDevice) {
    loadGates({{kGateType, kGateSection, 1.0, 520000.0, gateXml(0, 60000.0, 2.0)}});
    ASSERT_EQ(count(), 1);
    const WordBuilderGate& g = gate();
    const auto wrap = [](int64_t v) { return static_cast<fx32>(static_cast<uint32_t>(static_cast<uint64_t>(v))); };
    const int64_t x = g.mPosition.x, z = g.mPosition.z, w = g.mHalfWidth, l = g.mHalfLength;
    ASSERT_GT(std::llabs(x) + w, int64_t{INT32_MAX}) << "the case must pass the range";
    // At angle 0 the sine is 0 and the cosine exactly 1.
    const fx32 xs[4] = {wrap(x + w), wrap(x - w), wrap(x - w), wrap(x + w)};
    const fx32 zs[4] = {wrap(z - l), wrap(z - l), wrap(z + l), wrap(z + l)};
    for (unsigned i = 0; i < 4; ++i) {
        EXPECT_EQ(g.getFootprint().getVertex(i).x, xs[i]) << i;
        EXPECT_EQ(g.getFootprint().getVertex(i).z, zs[i]) << i;
    }
}

TEST_F(WordBuilderGateTest, AnglesOfAnySignOrTurnReachTheTableWithinOneTurn) {
    const fx32 turn = 360 * kOne;
    const struct {
        fx32 degrees;
        uint16_t index;
    } cases[] = {
        {0, 0},
        {90 * kOne, 16384},
        {-90 * kOne, 49152},
        {-1, 0},  // 65535.99996 rounds to a whole turn
        {-2 * turn - 90 * kOne, 49152},
        {3 * turn + 180 * kOne, 32768},
        {45 * kOne, 8192},
        {-(turn / 65536 / 2) - 2, 65535},  // just below zero, past the rounding point
    };
    for (const auto& c : cases) EXPECT_EQ(WordBuilderGate::angleToTableIndex(c.degrees), c.index) << c.degrees;
}

TEST_F(WordBuilderGateTest, OpensWaitsForTheKartsInItsSectionAndCloses) {
    loadGates({{kGateType, kGateSection, 0.0, 5.0, gateXml(0)}});
    ASSERT_EQ(count(), 1);
    clearKarts();
    WordBuilderGate& g = gate();
    EXPECT_EQ(g.getState(), WordBuilderGate::Closed);
    g.open();
    // 2.0 x 128 = 256 a step; the timer reaches 1.0 at update 32.
    for (int n = 1; n <= 32; ++n) {
        g.update(kDt);
        EXPECT_EQ(g.mOffset.y, 256 * n) << n;
        EXPECT_EQ(g.getState(), n < 32 ? WordBuilderGate::Opening : WordBuilderGate::Opened) << n;
    }
    EXPECT_EQ(g.mTimer, 0);
    // A kart of the gate's section 3.9 off on x stands in it.
    Car& inside = standAt(1, kGateSection, centre() + P2{3.9, 0});
    ASSERT_EQ(inside.getTrackSectionIndex(), kGateSection);
    for (int n = 1; n <= 96; ++n) {
        g.update(kDt);
        EXPECT_EQ(g.getState(), n < 96 ? WordBuilderGate::Opened : WordBuilderGate::WaitingToClose) << n;
        EXPECT_EQ(g.mOffset.y, 8192);
    }
    for (int n = 0; n < 50; ++n) g.update(kDt);
    EXPECT_EQ(g.getState(), WordBuilderGate::WaitingToClose);
    EXPECT_FALSE(g.checkCanClose());
    // The same place seen from the next section does not count.
    standAt(1, kGateSection + 1, centre() + P2{3.9, 0});
    EXPECT_TRUE(g.checkCanClose());
    // Exactly 4.0 off on z is not within the distance.
    standAt(1, kGateSection, centre() + P2{0, 4.0});
    EXPECT_TRUE(g.checkCanClose());
    standAt(1, kGateSection, centre() + P2{-3.9, 3.9});
    EXPECT_FALSE(g.checkCanClose());
    race->placeKart(1, 9, 5.0, 0.0, 0.0);
    g.update(kDt);
    EXPECT_EQ(g.getState(), WordBuilderGate::Closing);
    EXPECT_EQ(g.mOffset.y, 8192);
    for (int n = 1; n <= 32; ++n) {
        g.update(kDt);
        EXPECT_EQ(g.getState(), n < 32 ? WordBuilderGate::Closing : WordBuilderGate::Closed) << n;
        EXPECT_EQ(g.mOffset.y, n < 32 ? 8192 - 256 * n : 0) << n;
    }
    // Opening again from half height restarts the timer, not the height.
    g.open();
    for (int n = 0; n < 16; ++n) g.update(kDt);
    g.open();
    EXPECT_EQ(g.mTimer, 0);
    g.update(kDt);
    EXPECT_EQ(g.mOffset.y, 17 * 256);
    // A reset closes it at once.
    g.reset();
    EXPECT_EQ(g.getState(), WordBuilderGate::Closed);
    EXPECT_EQ(g.mOffset, Vector3Fx(0, 0, 0));
}

TEST_F(WordBuilderGateTest, TheClosedGateStopsAKartAndClampsItsSpeed) {
    // Angle 0: the width (10.0) lies along x, the length (1.0) along z.
    loadGates({{kGateType, kGateSection, 0.0, 5.0, gateXml(0)}});
    ASSERT_EQ(count(), 1);
    clearKarts();
    WordBuilderGate& g = gate();
    const struct { double speed, expect; } cases[] = {{15, 10}, {-15, -10}, {4, 4}, {10, 10}};
    for (const auto& c : cases) {
        // From 1.5 before the gate's middle line to 0.2 past it.
        Car& car = pose(0, kGateSection, centre() + P2{1.0, -0.3}, P2{0, 1.5}, P2{0, 1}, 0.5, 0.5);
        car.mBehavior.mSpeed = fx(c.speed);
        const Vector3Fx prev = car.mBehavior.getPrevPosition();
        const CollideResult r = g.collide(&car);
        ASSERT_TRUE(bool(r.mHit)) << c.speed;
        EXPECT_EQ(r.mReceiver, &g);
        EXPECT_EQ(r.mOther, &car);
        ASSERT_EQ(r.mDataSize, 8);
        EXPECT_EQ(car.mBehavior.mSpeed, fx(c.expect)) << c.speed;
        react(r);
        // Sent back before the gate's near face (z - 0.5) with the capsule.
        const P2 after = barrier::flat(car.mBehavior.getPosition());
        EXPECT_LT(after.z, centre().z - 0.5) << c.speed;
        EXPECT_GE(after.z, barrier::flat(prev).z - 1.0) << c.speed;
    }
    // Rising, open, waiting or closing: karts drive through.
    for (WordBuilderGate::EState s : {WordBuilderGate::Opening, WordBuilderGate::Opened,
                                      WordBuilderGate::WaitingToClose, WordBuilderGate::Closing}) {
        g.mState = s;
        Car& car = pose(0, kGateSection, centre() + P2{1.0, -0.3}, P2{0, 1.5}, P2{0, 1}, 0.5, 0.5);
        car.mBehavior.mSpeed = fx(15);
        const CollideResult r = g.collide(&car);
        EXPECT_FALSE(bool(r.mHit)) << s;
        EXPECT_EQ(car.mBehavior.mSpeed, fx(15)) << s;
    }
    g.mState = WordBuilderGate::Closed;
    // A kart well beside it, and an object that is not a kart, pass.
    Car& beside = pose(0, kGateSection, centre() + P2{-8.0, -0.3}, P2{0, 1.5}, P2{0, 1}, 0.5, 0.5);
    EXPECT_FALSE(bool(g.collide(&beside).mHit));
    EXPECT_FALSE(bool(g.collide(&g).mHit));
}

TEST_F(WordBuilderGateTest, EachGateIsABigObjectOnceAndLeavesTheListWhenDeleted) {
    loadGates({{kGateType, kGateSection, 0.0, 5.0, gateXml(0)}, {kGateType, 6, 0.0, 5.0, gateXml(0, 10, 1, 8)}});
    ASSERT_EQ(count(), 2);
    race->ready();
    race->ready();
    const std::vector<CollideObject*>& big = CollisionProcessor::sGetInstance()->getBigObjects();
    ASSERT_EQ(big.size(), 2u);
    EXPECT_EQ(big[0], &gate(0));
    EXPECT_EQ(big[1], &gate(1));
    race->objects().release();
    EXPECT_TRUE(CollisionProcessor::sGetInstance()->getBigObjects().empty());
}

TEST_F(WordBuilderGateTest, AGateOutsideTheTrackIsRefused) {
    const std::string out = loadGates({{kGateType, 40, 0.0, 5.0, gateXml(0)}});
    EXPECT_EQ(count(), 0) << out;
    EXPECT_NE(out.find("placement refused"), std::string::npos) << out;
}

}  // namespace
