// Triggers placed from trees built with the tools in the ring race's
// collision world, with scripted karts whose boxes the tests set: enter,
// inside and exit messages, the exact test behind the broad phase, entry
// order, disabled triggers, overlapping triggers and refused boxes.
#include <string>
#include <vector>

#include "General/Collision/CollisionManager.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/GamePlay/TrackObject/Trigger/Trigger.h"
#include "tests/RacingEngine/Race/ObjectKit.h"
#include "tests/Support/Services.h"
#include "tests/Support/TestSupport.h"

namespace {

using objkit::kOne;
using objkit::Placed;

constexpr int kTriggerType = 37;
constexpr fx32 kAt = 60 * kOne;  // the trigger's centre (x and z), far off the ring
constexpr fx32 kCos45 = 2896;

// A kart that logs the trigger messages it receives.
class RecordingKart : public racekit::TestKart {
public:
    RecordingKart() : racekit::TestKart(0) {}
    using Car::HandleMsg;
    void HandleMsg(TriggerMsgHandle& trigger, ETriggerMsgType type) override {
        log.push_back(type);
        from.push_back(&trigger);
    }
    std::vector<int> take() {
        std::vector<int> out;
        out.swap(log);
        from.clear();
        return out;
    }
    std::vector<int> log;
    std::vector<TriggerMsgHandle*> from;
};

// A trigger entry: a 4.0 cube at (60, 0, 60), turned about y by 45 degrees
// when asked; raw width when given.
std::string box(bool turned, const char* width = "4.0", int transformValues = 16, int positionValues = 3) {
    const std::string c = turned ? "0.70703125" : "1", s = turned ? "0.70703125" : "0";
    const std::vector<std::string> m = {c, "0", "-" + s, "0", "0", "1", "0", "0", s, "0", c, "0", "0", "0", "0", "1"};
    const std::vector<std::string> transform(m.begin(), m.begin() + transformValues);
    const std::vector<std::string> position = {"60", "0", "60"};
    return std::string("<string name=\"function\">CameraFix</string>") + "<fx32 name=\"volumewidth\">" + width +
           "</fx32><fx32 name=\"volumeheight\">4.0</fx32><fx32 name=\"volumelength\">4.0</fx32>" +
           objkit::arrayXml("worldpos", "fx32",
                            std::vector<std::string>(position.begin(), position.begin() + positionValues)) +
           objkit::arrayXml("transform", "fx32", transform);
}

class TriggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The type numbering of start-up, which the kart test relies on.
        TypeInfoInit::instance();
        for (RecordingKart* k : {&a, &b}) race->mWorld.RegisterCEntity(k);
    }
    void TearDown() override {
        race->objects().release();
        life.stopAll();
    }
    std::string load(const std::vector<Placed>& entries) {
        const auto run = [](const std::string& tool, const std::string& args) {
            return qzk_test::runTool(tool, args) == 0;
        };
        bool mounted = false;
        std::string out = qzk_test::captureStdout([&] {
            mounted = objkit::mountTree(life, folder.path(), objkit::treeXml(objkit::tracksXml({entries})), run);
        });
        EXPECT_TRUE(mounted);
        if (!mounted) return out;
        out += qzk_test::captureStdout([&] { race->loadObjects(0); });
        race->mWorld.InitSweepAndPrune();
        return out;
    }
    Trigger& trigger(int i = 0) { return *static_cast<Trigger*>(race->objects().getTrackObject(i)); }
    // Puts the kart's box (half size 0.25) at offset (dx, dz) units from the
    // trigger's centre and tells the world.
    void put(RecordingKart& k, double dx, double dz) {
        k.mBox.mCenter = OPC::Point(kAt + static_cast<fx32>(dx * kOne), 0, kAt + static_cast<fx32>(dz * kOne));
        k.mBox.mExtents = OPC::Point(kOne / 4, kOne / 4, kOne / 4);
        k.mBox.mRot.Identity();
        k.mBoundVolume.CreateFrom(k.mBox);
        race->mWorld.UpdateCollisionMeta(&k);
    }
    // One pass of the manager over the enabled objects.
    void tick() { race->objects().update(objkit::kFrame); }

    qzk_test::TempFolder folder;
    qzk_test::Services life;  // the tree
    objkit::Ring ring;
    std::unique_ptr<objkit::RingRace> race = std::make_unique<objkit::RingRace>(ring);
    RecordingKart a, b;
};

TEST_F(TriggerTest, EnterInsideAndExitComeOncePerUpdate) {
    load({{kTriggerType, -1, 0, 0, box(false)}});
    ASSERT_EQ(race->objects().getTrackObjectNum(), 1);
    EXPECT_EQ(trigger().getClass(), ECO_Trigger);
    put(a, 10, 0);
    tick();
    EXPECT_TRUE(a.take().empty());
    put(a, 0.5, 0);
    tick();
    ASSERT_EQ(a.log, (std::vector<int>{TRIGGER_MSG_ENTER}));
    EXPECT_EQ(a.from[0], static_cast<TriggerMsgHandle*>(&trigger()));
    a.take();
    for (int i = 0; i < 3; ++i) tick();
    EXPECT_EQ(a.take(), (std::vector<int>{1, 1, 1}));
    put(a, 10, 0);
    tick();
    tick();
    EXPECT_EQ(a.take(), (std::vector<int>{TRIGGER_MSG_EXIT}));
    EXPECT_TRUE(trigger().mInside.empty());
}

TEST_F(TriggerTest, OverlappingOnlyTheBoundingBoxGivesNothing) {
    load({{kTriggerType, -1, 0, 0, box(true)}});
    // The turned cube's bounding box reaches 2.83 along x and z; at (2.6,
    // 2.6) the kart is inside it but 3.68 along the diagonal from the centre.
    put(a, 2.6, 2.6);
    for (int i = 0; i < 3; ++i) tick();
    EXPECT_TRUE(a.take().empty());
    EXPECT_TRUE(trigger().mInside.empty());
}

TEST_F(TriggerTest, FailingTheExactTestInsideTheBroadPhaseExitsAndMayEnterAgain) {
    load({{kTriggerType, -1, 0, 0, box(true)}});
    put(a, 0, 0);
    tick();
    put(a, 2.6, 2.6);
    tick();
    tick();
    put(a, 0.5, 0.5);
    tick();
    EXPECT_EQ(a.take(), (std::vector<int>{0, 2, 0}));
}

TEST_F(TriggerTest, TwoKartsKeepTheirOrderOfEntry) {
    load({{kTriggerType, -1, 0, 0, box(false)}});
    put(a, 10, 0);
    put(b, 0.5, 0);
    tick();
    put(a, -0.5, 0);
    tick();
    ASSERT_EQ(trigger().mInside.size(), 2u);
    EXPECT_EQ(trigger().mInside.front(), static_cast<TriggerMsgHandle*>(&b));
    EXPECT_EQ(trigger().mInside.back(), static_cast<TriggerMsgHandle*>(&a));
    EXPECT_EQ(b.take(), (std::vector<int>{0, 1}));
    EXPECT_EQ(a.take(), (std::vector<int>{0}));
    put(b, 10, 0);
    tick();
    EXPECT_EQ(b.take(), (std::vector<int>{2}));
    EXPECT_EQ(a.take(), (std::vector<int>{1}));
}

TEST_F(TriggerTest, ADisabledTriggerSendsNothingUntilEnabled) {
    load({{kTriggerType, -1, 0, 0, box(false)}});
    put(a, 0, 0);
    tick();
    a.take();
    trigger().mEnabled = False;
    tick();
    put(a, 10, 0);
    tick();
    EXPECT_TRUE(a.take().empty());
    trigger().mEnabled = True;
    tick();
    EXPECT_EQ(a.take(), (std::vector<int>{2}));
}

TEST_F(TriggerTest, OverlappingTriggersPassOverEachOtherWhileAKartIsInside) {
    load({{kTriggerType, -1, 0, 0, box(false)}, {kTriggerType, -1, 0, 0, box(true)}});
    ASSERT_EQ(race->objects().getTrackObjectNum(), 2);
    put(a, 0, 0);
    tick();
    tick();
    EXPECT_EQ(a.take(), (std::vector<int>{0, 0, 1, 1}));
    put(a, 10, 0);
    tick();
    EXPECT_EQ(a.take(), (std::vector<int>{2, 2}));
}

TEST_F(TriggerTest, TheBoxHalvesRawExtentsTowardZero) {
    // A raw width of 5 (5 / 4096 units) gives a half width of 2 raw.
    load({{kTriggerType, -1, 0, 0, box(false, "0.001220703125")}});
    ASSERT_EQ(race->objects().getTrackObjectNum(), 1);
    EXPECT_EQ(trigger().mBox.mExtents.x, 2);
    EXPECT_EQ(trigger().mBox.mExtents.y, 2 * kOne);
    EXPECT_EQ(trigger().mBox.mCenter.x, kAt);
    EXPECT_EQ(trigger().mBox.mRot.m[0][0], kOne);
    // The bounding box of the turned cube: 2 x (cos + sin) about each axis.
    load({{kTriggerType, -1, 0, 0, box(true)}});
    OPC::AABB bound;
    trigger().GetBoundVolume(&bound);
    EXPECT_NEAR(bound.mExtents.x, 2 * 2 * kCos45, 4);
    EXPECT_EQ(bound.mExtents.y, 2 * kOne);
    EXPECT_EQ(trigger().GetBoundVolume()->mCenter.z, kAt);
}

TEST_F(TriggerTest, BadBoxesAreRefusedBeforeJoiningTheWorld) {
    const uint32_t before = race->mWorld.GetEntities().GetNbEntries();
    for (const std::string& entry : {box(false, "4.0", 15), box(false, "4.0", 16, 2), box(false, "4.0", 0)}) {
        const std::string out = load({{kTriggerType, -1, 0, 0, entry}});
        EXPECT_EQ(race->objects().getTrackObjectNum(), 0);
        EXPECT_NE(out.find("placement refused"), std::string::npos) << out;
        EXPECT_EQ(race->mWorld.GetEntities().GetNbEntries(), before);
    }
    // A good one joins, and leaves the world when released.
    load({{kTriggerType, -1, 0, 0, box(false)}});
    EXPECT_EQ(race->mWorld.GetEntities().GetNbEntries(), before + 1);
    const int32_t slot = trigger().mIndex;
    race->objects().release();
    EXPECT_EQ(race->mWorld.GetEntities()[static_cast<uint32_t>(slot)], nullptr);
}

}  // namespace
