// The small rule objects: scene-effect time, conditions and rewards read
// from a tool-built tree, the score tables, the race record and the last
// error.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/GamePlay/Condition.h"
#include "RacingEngine/GamePlay/ErrorInfo.h"
#include "RacingEngine/GamePlay/Record.h"
#include "RacingEngine/GamePlay/Reward.h"
#include "RacingEngine/GamePlay/ScoreSystem.h"
#include "RacingEngine/Race/Scene/SceneEffect.h"
#include "tests/RacingEngine/Common/ResourceTree/TreeFixture.h"
#include "tests/Support/Services.h"

namespace {

// getRealDeltaTime hands back its argument unchanged, even at the int extremes and after a motion
// is started and its parameters set.
TEST(SceneEffect, RealDeltaTimeIsTheArgument) {
    SceneEffect e;
    e.reset();
    e.beginChangeMotion(4096, 2048);
    e.setMotionParameter(1, 2, 3);
    for (fx32 dt : {0, 1, 409, 4096, -7, INT_MAX, INT_MIN}) EXPECT_EQ(e.getRealDeltaTime(dt), dt);
}

class RulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Registers the tree loaded in this set-up to be cleared at teardown.
        life.clearResourceTreeAtEnd();  // the rules' tree, loaded below
        const std::string source = folder.file("tree.xml");
        // One node per case: bling is complete with condition 0, other has condition 1, and each
        // of the last three lacks one member a reward reads.
        ASSERT_TRUE(qzk_test::writeFile(source, R"(<?xml version="1.0" ?>
<resource>
  <resource name="bling"><int32 name="condition">0</int32><int32 name="conditionparam">42</int32>
    <int32 name="action">0</int32><int32 name="actionvalue">5</int32></resource>
  <resource name="other"><int32 name="condition">1</int32><int32 name="action">0</int32>
    <int32 name="actionvalue">5</int32></resource>
  <resource name="nocondition"><int32 name="action">0</int32></resource>
  <resource name="noaction"><int32 name="condition">0</int32></resource>
  <resource name="novalue"><int32 name="condition">0</int32><int32 name="action">2</int32></resource>
  <resource name="score"><array name="positionnum" type="int32"><item>10</item><item>8</item><item>6</item></array>
    <int32 name="bestlapnum">5</int32></resource>
</resource>
)"));
        ASSERT_TRUE(buildWaf(source, folder.path()));
        createIn(folder.path());
        ASSERT_NE(SResources::sResource, nullptr);
    }
    void TearDown() override { life.stopAll(); }
    const SResource* res(const char* name) const { return SResources::sResource->getRoot()->getResource(MemberName(name)); }

    TempFolder folder;
    qzk_test::Services life;
};

TEST_F(RulesTest, ConditionFactoryBuildsOnlyBlingPointConditions) {
    // Condition 0 gives a BlingPointCondition holding conditionparam, and the caller deletes it.
    Condition* c = ConditionFactory::sCreateCondition(res("bling"));
    ASSERT_NE(c, nullptr);
    auto* bling = dynamic_cast<BlingPointCondition*>(c);
    ASSERT_NE(bling, nullptr);
    EXPECT_EQ(bling->mConditionParam, 42);
    EXPECT_FALSE(bool(c->isTrue()));
    delete c;
    // Condition 1 gives null and prints nothing.
    std::string out = qzk_test::captureStdout([&] { EXPECT_EQ(ConditionFactory::sCreateCondition(res("other")), nullptr); });
    EXPECT_EQ(out, "") << "no other member is read";
}

// Before init, executeReward is false. After init, the action and value are read, yet nothing is
// granted and no unlock flag is set; resetDefault turns mEnabled back on.
TEST_F(RulesTest, RewardsAreReadButNeverGranted) {
    Reward r;
    EXPECT_FALSE(bool(r.executeReward())) << "no condition";
    ASSERT_TRUE(bool(r.init(res("bling"))));
    EXPECT_EQ(r.mAction, 0);
    EXPECT_EQ(r.mActionValue, 5);
    EXPECT_FALSE(bool(r.executeReward()));
    EXPECT_FALSE(bool(r.mGranted));
    EXPECT_FALSE(bool(Reward::sHasUnLocked));
    r.mEnabled = Boolean(false);
    r.resetDefault();
    EXPECT_TRUE(bool(r.mEnabled));
}

TEST_F(RulesTest, RewardRefusalsNameTheMissingMember) {
    struct Case {
        const char* resource;
        const char* message;
    };
    // Each missing member prints its own line. other has every member but still fails, because its
    // condition 1 builds no condition and mCondition stays null.
    const Case cases[] = {{"nocondition", "The reward missed condition!"},
                          {"noaction", "The reward missed action!"},
                          {"novalue", "The reward missed action value!"},
                          {"other", nullptr}};
    for (const Case& c : cases) {
        Reward r;
        std::string out = qzk_test::captureStdout([&] { EXPECT_FALSE(bool(r.init(res(c.resource)))) << c.resource; });
        if (c.message != nullptr) EXPECT_NE(out.find(c.message), std::string::npos) << c.resource << ": " << out;
        else EXPECT_EQ(r.mCondition, nullptr);
    }
    Reward r;
    // A null resource is refused too.
    EXPECT_FALSE(bool(r.init(nullptr)));
}

TEST_F(RulesTest, ScoreTablesLoad) {
    ScoreSystem::sLoad(res("score"));
    ASSERT_EQ(ScoreSystem::smPositionNum.getLength(), 3);
    EXPECT_EQ(ScoreSystem::smPositionNum[1], 8);
    EXPECT_EQ(ScoreSystem::smBestLapNum, 5);
    // The comparator gives 0 for two nulls, and createScore asserts.
    EXPECT_EQ(gCompareCarRankByMogo(nullptr, nullptr), 0);
    EXPECT_DEATH(ScoreSystem::createScore(nullptr, 0), "0");
    // The static table outlives the test, so it is emptied to keep this tree's scores from later
    // tests.
    ScoreSystem::smPositionNum = SArray<int32_t>();
}

TEST(RaceRecord, DefaultsAndReset) {
    RaceRecord r;
    EXPECT_EQ(r.mFirst, -1);
    EXPECT_EQ(r.mByte0, 5);
    EXPECT_EQ(r.mByte1, 1);
    r.mByte0 = 9;
    r.mByte2 = 3;
    r.mByte3 = 4;
    r.mSecond = 8;
    // After resetDefault, mByte1 reads 3 rather than the constructor's 1, while mByte0 returns to
    // 5 and mByte3 and mSecond go to 0.
    r.resetDefault();
    EXPECT_EQ(r.mByte0, 5);
    EXPECT_EQ(r.mByte1, 3);
    EXPECT_EQ(r.mByte3, 0);
    EXPECT_EQ(r.mSecond, 0);
    // Both save and load report success with a null argument.
    EXPECT_TRUE(bool(r.save(nullptr)));
    EXPECT_TRUE(bool(r.load(nullptr)));
}

TEST(ErrorInfoTest, StoresAndResets) {
    ErrorInfo::sSetLastError(ErrorInfo::ErrorType(4), 77u);
    EXPECT_EQ(ErrorInfo::sGetLastErrorType(), 4);
    EXPECT_EQ(ErrorInfo::sGetLastErrorParam(), 77u);
    // sReset clears the type, the parameter and the location id together.
    ErrorInfo::sReset();
    EXPECT_EQ(ErrorInfo::sGetLastErrorType(), 0);
    EXPECT_EQ(ErrorInfo::sGetLastErrorParam(), 0u);
    EXPECT_EQ(ErrorInfo::sGetLastErrorLocId(), 0);
}

}  // namespace
