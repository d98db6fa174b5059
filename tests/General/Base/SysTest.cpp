// Tests of the system services over the device stand-in: points clamping,
// badges, path-buffer fit, package access, application switching and clocks.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <fstream>

#include "General/Base/Sys.h"
#include "General/Base/SysApplication.h"
#include "SysTestSupport.h"
#include "Platform/Control/Clock.h"

namespace {

// An application object as the services see it, registered while it lives.
class TestApplication : public sys::IApplication {
public:
    // Registering in the constructor and withdrawing in the destructor ties the services'
    // application to this object's scope.
    TestApplication() { sys::registerApplication(this); }
    ~TestApplication() { sys::withdrawApplication(this); }
    uint32_t getSystemPlayerID() const override { return player; }
    void pushApp(const char* path) override { CAppManager::Instance()->PushApp(path, nullptr); }
    void popApp() override { CAppManager::Instance()->PopApp(); }
    float getTotalTime() const override { return totalTime; }
    float getStepTime() const override { return stepTime; }
    // sys::resetTime reaches this through the registered application and zeroes both clocks.
    void resetTime() override { totalTime = stepTime = 0.0f; }
    float getAbsoluteTime() const override { return 0.0f; }
    void swapBuffers() override {}

    uint32_t player = 0;
    float totalTime = 0.0f;
    float stepTime = 0.0f;
};

class SysTest : public ::testing::Test {
protected:
    void SetUp() override { systest::resetDevice(); }
    void TearDown() override { systest::resetDevice(); }
};

TEST_F(SysTest, PlayerAndCheatSwitchComeFromTheSystem) {
    LTM::CSystem::SetCurrentPlayerID(7);
    LTM::CSystem::SetCheatsEnabled(true);
    EXPECT_EQ(sys::getCurrentPlayerID(), 7u);
    EXPECT_TRUE(sys::isCheatEnable());
    LTM::CSystem::SetCheatsEnabled(false);
    EXPECT_FALSE(sys::isCheatEnable());
}

TEST_F(SysTest, AddBitzClampsAtZeroAndSaves) {
    struct Case {
        int32_t stored, added, saved;
    };
    // The expected save is max(0, max(stored, 0) + added), with no wrap. For example, -7 plus 4
    // saves 4 because -7 counts as 0, and INT32_MAX plus 10 stays at INT32_MAX.
    const Case cases[] = {
        {3, -5, 0},                  // limited below by 0
        {-7, -5, 0},                 // a negative stored value counts as 0
        {-7, 4, 4},
        {3, 4, 7},
        {INT32_MAX, 10, INT32_MAX},  // does not wrap to a negative total
        {0, INT32_MIN, 0},
    };
    const LTM::tPlayerID player = sys::getCurrentPlayerID();
    for (const Case& c : cases) {
        LTM::CPlayerProfile::SetStoredBitz(player, c.stored);
        // The save count is taken before the call, so each row checks that a nonzero add saves
        // exactly once.
        const int saves = LTM::CPlayerProfile::SaveCount(player);
        EXPECT_TRUE(sys::addBitz(c.added));
        EXPECT_EQ(LTM::CPlayerProfile::SavedBitz(player), c.saved) << c.stored << " + " << c.added;
        EXPECT_EQ(LTM::CPlayerProfile::SaveCount(player), saves + 1);
        EXPECT_EQ(sys::getBitz(), c.saved);
    }
}

TEST_F(SysTest, AddZeroBitzChangesNothingAndSetBitzIsInert) {
    const LTM::tPlayerID player = sys::getCurrentPlayerID();
    LTM::CPlayerProfile::SetStoredBitz(player, 12);
    // Adding 0 causes no save, and setBitz(99) changes neither the stored value nor the save
    // count.
    const int saves = LTM::CPlayerProfile::SaveCount(player);
    EXPECT_TRUE(sys::addBitz(0));
    sys::setBitz(99);
    EXPECT_EQ(LTM::CPlayerProfile::SaveCount(player), saves);
    EXPECT_EQ(sys::getBitz(), 12);
    LTM::CPlayerProfile::SetStoredBitz(player, -3);
    // A negative stored value reads back as 0.
    EXPECT_EQ(sys::getBitz(), 0);
}

TEST_F(SysTest, BadgesGoToTheCurrentPlayersProfile) {
    LTM::CSystem::SetCurrentPlayerID(4);
    // Badge 0 is refused and is not counted.
    EXPECT_FALSE(sys::addBadge(0));
    EXPECT_EQ(sys::getBadgeNum(), 0);
    EXPECT_TRUE(sys::addBadge(17));
    EXPECT_EQ(sys::getBadgeNum(), 1);
    EXPECT_TRUE(sys::saveSysPlayerProfile());
    // Saving writes the badge list under player 4, the current player.
    EXPECT_EQ(LTM::CPlayerProfile::SavedBadges(4), std::vector<uint32_t>{17});
    LTM::CSystem::SetCurrentPlayerID(5);
    // Player 5 has a badge list of its own, which is still empty.
    EXPECT_EQ(sys::getBadgeNum(), 0);
}

TEST_F(SysTest, PathsAreCopiedOnlyWhenTheyFitWithTheirTerminator) {
    CSystemData::Instance()->SetMDLsPath("/content/mdl/");
    const std::string mdls = "/content/mdl/";
    char buf[64];
    std::memset(buf, '#', sizeof buf);
    // "/content/mdl/" has 13 characters. A size of 13 leaves no room for the terminator, so the
    // call fails without writing anything; a size of 14 succeeds.
    EXPECT_FALSE(sys::getMicroModsPath(buf, static_cast<int>(mdls.size())));
    EXPECT_EQ(buf[0], '#');  // unchanged
    // A zero size and a null buffer are both refused.
    EXPECT_FALSE(sys::getMicroModsPath(buf, 0));
    EXPECT_FALSE(sys::getMicroModsPath(nullptr, 64));
    EXPECT_TRUE(sys::getMicroModsPath(buf, static_cast<int>(mdls.size()) + 1));
    EXPECT_EQ(std::string(buf), mdls);

    LTM::CSystem::SetCurrentPlayerID(3);
    CSystemData::Instance()->SetDataProfileGamePath(3, "/profiles/three/");
    EXPECT_TRUE(sys::getProfilePath(buf, sizeof buf));
    EXPECT_EQ(std::string(buf), "/profiles/three/");
    std::memset(buf, '#', sizeof buf);
    // "/profiles/three/" has 16 characters and needs a buffer of 17, so a buffer of 16 is refused
    // and left untouched.
    EXPECT_FALSE(sys::getProfilePath(buf, 16));
    EXPECT_EQ(buf[0], '#');
}

TEST_F(SysTest, ProfilePathFollowsTheApplicationsPlayer) {
    // These paths are stored without a trailing separator; getProfilePath returns them with one
    // added, so "/p/nine" becomes "/p/nine/".
    CSystemData::Instance()->SetDataProfileGamePath(9, "/p/nine");
    CSystemData::Instance()->SetDataProfileGamePath(4, "/p/four");
    LTM::CSystem::SetCurrentPlayerID(9);
    char buf[32];
    ASSERT_TRUE(sys::getProfilePath(buf, sizeof buf));  // no application: the device's player
    EXPECT_EQ(std::string(buf), "/p/nine/");
    {
        TestApplication app;
        app.player = 4;
        // While the application is registered, its player 4 chooses the profile over the device's
        // player 9.
        ASSERT_TRUE(sys::getProfilePath(buf, sizeof buf));
        EXPECT_EQ(std::string(buf), "/p/four/");
    }
    ASSERT_TRUE(sys::getProfilePath(buf, sizeof buf));  // withdrawn: the device's again
    EXPECT_EQ(std::string(buf), "/p/nine/");
}

TEST_F(SysTest, OnlyTheRegisteredApplicationCanWithdraw) {
    TestApplication first;
    first.totalTime = 1.5f;
    {
        TestApplication second;  // replaces the first
        second.totalTime = 2.5f;
        EXPECT_EQ(sys::getTime(), 2.5f);
        sys::withdrawApplication(&first);  // not the registered one: no effect
        EXPECT_EQ(sys::getTime(), 2.5f);
    }
    // The second application's destructor withdrew it, and the first one is not put back. No
    // application remains, so the time reads 0.
    EXPECT_EQ(sys::application(), nullptr);
    EXPECT_EQ(sys::getTime(), 0.0f);
}

TEST_F(SysTest, PackageAccessNeedsTheMetaFileAndTheCurrentPlayer) {
    systest::TempDir dir;
    CSystemData::Instance()->SetMDLsPath(dir.folder());
    // index 0 names package 000001
    const std::string package = dir.folder() + "TRD3-0x0018000C-000001";
    // The access list for the first package names players 2 and 5.
    LTM::CMetaInfo::SetProfileAccess(package, {2, 5});
    LTM::CSystem::SetCurrentPlayerID(5);
    EXPECT_FALSE(sys::microModIsOwner(0));  // no meta.inf yet

    std::filesystem::create_directories(package);
    std::ofstream(package + "/meta.inf") << "meta";
    // Once meta.inf exists, listed player 5 owns the package, while player 3 does not.
    EXPECT_TRUE(sys::microModIsOwner(0));
    LTM::CSystem::SetCurrentPlayerID(3);
    EXPECT_FALSE(sys::microModIsOwner(0));
    EXPECT_FALSE(sys::microModIsOwner(1));  // package 000002 is not there

    // Index 11 names package 000012: the suffix is the index plus one, padded to six digits.
    const std::string other = dir.folder() + "TRD3-0x0018000C-000012";
    std::filesystem::create_directories(other);
    std::ofstream(other + "/meta.inf") << "meta";
    EXPECT_FALSE(sys::microModIsOwner(11));  // nobody listed
    // Listing player 3, the current player, is enough to grant ownership.
    LTM::CMetaInfo::SetProfileAccess(other, {3});
    EXPECT_TRUE(sys::microModIsOwner(11));
}

TEST_F(SysTest, PushAndPopApplications) {
    sys::pushApp("Other");  // no application object: nothing to hand it to
    EXPECT_TRUE(CAppManager::Instance()->PushedPaths().empty());
    {
        TestApplication app;
        // pushApp joins the title path and the given name with a separator.
        CSystemData::Instance()->SetCurrentTitlePath("/titles/kart");
        sys::pushApp("Other");
        ASSERT_EQ(CAppManager::Instance()->PushedPaths().size(), 1u);
        EXPECT_EQ(CAppManager::Instance()->PushedPaths()[0], "/titles/kart/Other");
    }
    // The application is already withdrawn here, yet the pop still reaches the app manager, so its
    // count reads 1.
    sys::popApp();
    EXPECT_EQ(CAppManager::Instance()->PopCount(), 1);
}

TEST_F(SysTest, ClocksAndSleep) {
    // With the virtual clock, sleep advances time instead of waiting. Its numbers show that sleep
    // takes milliseconds (2000 gives 2.0 s) and advance takes microseconds (500000 gives 0.5 s).
    Platform::Clock::setVirtual(true);
    const float before = sys::getGlobalTime();
    sys::sleep(2000);
    EXPECT_FLOAT_EQ(sys::getGlobalTime() - before, 2.0f);
    Platform::Clock::advance(500000);
    // A tolerance is used because the float time is formed from the accumulated count.
    EXPECT_NEAR(sys::getGlobalTime() - before, 2.5f, 1e-3f);

    EXPECT_EQ(sys::getTime(), 0.0f);  // no application object
    {
        TestApplication app;
        app.totalTime = 3.5f;
        app.stepTime = 0.25f;
        EXPECT_EQ(sys::getTime(), 3.5f);
        // The elapsed time comes from the application's step time, not from the global clock.
        EXPECT_EQ(sys::getElapsedTime(), 0.25f);
        sys::resetTime();
        EXPECT_EQ(sys::getTime(), 0.0f);
        EXPECT_EQ(sys::getElapsedTime(), 0.0f);
    }
    // The real clock is restored before the next test runs.
    Platform::Clock::setVirtual(false);
}

}  // namespace
