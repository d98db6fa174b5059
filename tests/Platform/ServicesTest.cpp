// The stand-in application manager, system data and learning-title services.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Platform/AppManager.h"
#include "Platform/Control/Device.h"
#include "Platform/LTM.h"
#include "Platform/LogFile.h"
#include "Platform/Milestones.h"
#include "Platform/SystemData.h"

// CAppManager records pop and push requests and the exit code instead of acting on them, and
// Instance hands back the same object on every call.
TEST(AppManagerTest, RecordsRequestsAndKeepsTheExitCode) {
    CAppManager* m = CAppManager::Instance();
    // The manager is one shared instance, so it is reset first to drop pops or pushes that earlier
    // tests left on it.
    m->Reset();
    EXPECT_EQ(m, CAppManager::Instance());
    m->PopApp();
    m->PushApp(Glib::ustring("/titles/Other/"), nullptr);
    m->SetExitCode(-3);
    EXPECT_EQ(m->PopCount(), 1);
    // The pushed path is kept as given, trailing separator included.
    EXPECT_EQ(m->PushedPaths(), std::vector<std::string>{"/titles/Other/"});
    EXPECT_EQ(m->GetExitCode(), -3);
    m->Reset();
    EXPECT_EQ(m->PopCount(), 0);
}

// A folder set without a trailing slash comes back with one ("/t/Game" reads "/t/Game/"), and one
// that already has it is not doubled.
TEST(SystemDataTest, FoldersEndWithASeparator) {
    CSystemData* d = CSystemData::Instance();
    d->SetCurrentTitlePath("/t/Game");
    d->SetMDLsPath("/t/mdl/");
    d->SetDataProfileRoot("/p");
    d->SetDataProfileGamePath(9, "/special");
    EXPECT_EQ(d->GetCurrentTitlePath().raw(), "/t/Game/");
    EXPECT_EQ(d->GetMDLsPath().raw(), "/t/mdl/");
    // A player with no game path of its own gets root, id and a slash: root "/p" and player 3 give
    // "/p/3/", while player 9, set to "/special", gives "/special/".
    EXPECT_EQ(d->GetDataProfileGamePath(3).raw(), "/p/3/");
    EXPECT_EQ(d->GetDataProfileGamePath(9).raw(), "/special/");
    d->Reset();
    // After Reset, only the trailing slash is checked, so the test does not rest on the default
    // path's value.
    EXPECT_EQ(d->GetCurrentTitlePath().raw().back(), '/');
}

TEST(LtmTest, SystemValuesAreSettable) {
    // The setters are static, so values set before the CSystem exists show through it, and
    // ResetAll clears them for an instance that already exists.
    LTM::CSystem::SetCurrentPlayerID(4);
    LTM::CSystem::SetCheatsEnabled(true);
    LTM::CSystem s;
    EXPECT_EQ(s.GetCurrentPlayerID(), 4u);
    EXPECT_TRUE(s.AreCheatsEnabled());
    LTM::CSystem::ResetAll();
    EXPECT_FALSE(s.AreCheatsEnabled());
}

TEST(LtmTest, ProfilesArePerPlayerAndSaveCopiesTheRecord) {
    LTM::CPlayerProfile::ResetAll();
    // The stored value is seeded before the profile is built, and -7 shows a negative count is
    // kept.
    LTM::CPlayerProfile::SetStoredBitz(1, -7);
    {
        LTM::CPlayerProfile p(1);
        EXPECT_EQ(p.GetBitz(), -7);
        EXPECT_TRUE(p.AddBadge(12));
        EXPECT_FALSE(p.AddBadge(12));
        p.SetBitz(40);
    }
    // The profile made in the scope above is gone; a new one for player 1 sees its badge and 40
    // bitz, yet the saved record still holds -7 until Save copies them, and player 2 shares
    // nothing.
    LTM::CPlayerProfile again(1), other(2);
    EXPECT_EQ(again.GetBadges(), 1);
    EXPECT_EQ(again.GetBitz(), 40);
    EXPECT_EQ(other.GetBadges(), 0);
    EXPECT_EQ(LTM::CPlayerProfile::SavedBitz(1), -7);
    EXPECT_TRUE(again.Save());
    EXPECT_EQ(LTM::CPlayerProfile::SavedBitz(1), 40);
    EXPECT_EQ(LTM::CPlayerProfile::SavedBadges(1), std::vector<uint32_t>{12});
    EXPECT_EQ(LTM::CPlayerProfile::SaveCount(1), 1);
    EXPECT_EQ(LTM::CPlayerProfile::SaveCount(2), 0);
    LTM::CPlayerProfile::ResetAll();
}

TEST(LtmTest, ProfileAccessListIsFreedByTheCaller) {
    LTM::CMetaInfo::ResetAll();
    // Access is set under a path with a trailing slash and read back without one.
    LTM::CMetaInfo::SetProfileAccess("/mdl/TRD3-0x0018000C-000001/", {3, 5});
    LTM::tPlayerID* list = nullptr;
    LTM::CMetaInfo info(Glib::ustring("/mdl/TRD3-0x0018000C-000001"));
    // GetProfileAccess returns the count and hands out an array the caller frees with std::free.
    ASSERT_EQ(info.GetProfileAccess(list), 2);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list[0], 3u);
    EXPECT_EQ(list[1], 5u);
    std::free(list);

    LTM::CMetaInfo none(Glib::ustring("/mdl/unknown"));
    // The list starts as a non-null pointer, so the check proves an unknown path sets it to
    // nullptr.
    list = reinterpret_cast<LTM::tPlayerID*>(&info);
    EXPECT_EQ(none.GetProfileAccess(list), 0);
    EXPECT_EQ(list, nullptr);
    std::free(list);
    LTM::CMetaInfo::ResetAll();
}

// CSystemData takes the current player from LTM::CSystem: player 1 has no path of its own and gets
// "/p/1/", player 2 gets "/kid2/".
TEST(SystemDataTest, LocalDataPathFollowsTheCurrentPlayer) {
    CSystemData* d = CSystemData::Instance();
    d->SetDataProfileRoot("/p");
    d->SetDataProfileGamePath(2, "/kid2");
    LTM::CSystem::SetCurrentPlayerID(1);
    EXPECT_EQ(d->GetCurrentPlayerID(), 1u);
    EXPECT_EQ(d->GetLocalDataPath().raw(), "/p/1/");
    LTM::CSystem::SetCurrentPlayerID(2);
    EXPECT_EQ(d->GetCurrentPlayerID(), 2u);
    EXPECT_EQ(d->GetLocalDataPath().raw(), "/kid2/");
    LTM::CSystem::ResetAll();
    d->Reset();
}

TEST(LtmTest, DownloadsArePerPlayerAndNamedByTheirMetaInfo) {
    LTM::CMicroDownloads::ResetAll();
    LTM::CMetaInfo::ResetAll();
    LTM::CMicroDownloads::SetDownloads(2, {"/mdl/a/", "/mdl/b"});
    LTM::CMetaInfo::SetPackageName("/mdl/a", "BACKGROUND_MUSIC_1");
    LTM::CMicroDownloads list;
    EXPECT_EQ(list.get(2), (std::vector<std::string>{"/mdl/a/", "/mdl/b"}));
    EXPECT_TRUE(list.get(1).empty());
    EXPECT_EQ(LTM::CMetaInfo(Glib::ustring("/mdl/a/")).GetPackageName().raw(), "BACKGROUND_MUSIC_1");
    EXPECT_EQ(LTM::CMetaInfo(Glib::ustring("/mdl/b")).GetPackageName().raw(), "");
    LTM::CMicroDownloads::ResetAll();
    LTM::CMetaInfo::ResetAll();
    // The list made before ResetAll sees the cleared downloads, so get reads the shared state at
    // each call.
    EXPECT_TRUE(list.get(2).empty());
    EXPECT_EQ(LTM::CMetaInfo(Glib::ustring("/mdl/a")).GetPackageName().raw(), "");
}

// The device's services exist from the device's start (the stand-in's load)
// to its stop; a use without them stops naming the service. Each case runs
// in a death test's child, so this program's services stay.
TEST(DeviceServicesTest, AUseBeforeTheDeviceStartsThemStopsNamingTheService) {
    using Platform::Control::stopDevice;
    // In each death test's child, stopDevice runs first, and the Instance call after it must abort
    // with a message naming its class.
    EXPECT_DEATH((stopDevice(), CSystemData::Instance()), "CSystemData used before the device started it");
    EXPECT_DEATH((stopDevice(), CAppManager::Instance()), "CAppManager used before the device started it");
    EXPECT_DEATH((stopDevice(), CLogFile::Instance()), "CLogFile used before the device started it");
    EXPECT_DEATH((stopDevice(), CMilestones::Instance()), "CMilestones used before the device started it");
}

TEST(DeviceServicesTest, AStartKeepsRunningServicesAndARestartMakesFreshOnes) {
    // A start while the device runs keeps the same instance; a stop and a start give a fresh
    // CMilestones with no trace of "Reader".
    CSystemData* running = CSystemData::Instance();
    Platform::Control::startDevice();
    EXPECT_EQ(CSystemData::Instance(), running);
    CMilestones::Instance()->Add("Reader");
    Platform::Control::stopDevice();
    Platform::Control::startDevice();
    EXPECT_TRUE(CMilestones::Instance()->Get().empty());
    EXPECT_TRUE(CMilestones::Instance()->Added().empty());
}
