// The game-manager services a profile needs, built for each test: a player
// folder, a settings archive packed by qzk_waf with the unlock settings
// below, the device's content packs through the platform's download list, a
// recording learning log and the badge queue with its popup page in a user-
// interface archive packed by qzk_waf.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "General/Base/Singleton.h"
#include "General/External/waf/wafexp.h"
#include "General/XGUI/UIArchive.h"
#include "Platform/Control/Reset.h"
#include "Platform/LTM.h"
#include "Platform/SystemData.h"
#include "ZogKart/GameObjects/Badges/BadgeManager.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/LoggingHelpers.h"
#include "ZogKart/GameObjects/GameServices.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"
#include "ZogKart/GameObjects/PlayerProfile/WnMicroMod.h"
#include "tests/Support/PackArchive.h"
#include "tests/Support/Services.h"
#include "tests/Support/TestSupport.h"
#include "tests/ZogKart/GameObjects/PlayerProfile/RecordingLogging.h"

namespace profile_test {

// One data line per kart (7) and per track (17); states 0 0 0 1 3 4 5 and
// 0 0 0 0 1 2 3 2 0 1 0 0 4 4 5 0 0 with no expansion pack.
inline const char* const kKartUnlock =
    "# price, cup, expansion\n"
    "0\n0\n0\n150\n200,2\n0,0,1\n300,0,1\n";
inline const char* const kTrackUnlock =
    "# tracks 0 to 16\r\n"
    "0\r\n0\r\n0\r\n0\r\n100\r\n0,1\r\n50,2\r\n0,3\r\n\r\n"
    "0\r\n120\r\n0\r\n0\r\n0,0,1\r\n0,0,1\r\n80,0,1\r\n0\r\n0\r\n";

class ProfileEnv : public qzk_test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        services.clearAtEnd<BadgeManager>();  // made by a badge awarded
        Platform::Control::resetAll();
        LTM::CSystem::SetCurrentPlayerID(1);
        CSystemData::Instance()->SetDataProfileRoot(path("profiles"));
        std::filesystem::create_directories(playerFolder());
        setPacks({MICROMOD_BACKGROUND_MUSIC_1, MICROMOD_BACKGROUND_MUSIC_3});
        packSettings(kKartUnlock, kTrackUnlock);
        packPopupPage();
        GetGameServices().logging = &log;
        GetGameServices().logAchievement = LogAchievement;
    }

    void TearDown() override {
        profile.reset();
        GameServices& s = GetGameServices();
        s.playerProfile = nullptr;
        s.logging = nullptr;
        s.logAchievement = nullptr;
        s.microMod = nullptr;
        s.miscArchive = nullptr;
        microMod.reset();
        if (archive != nullptr) waf_archive_close(archive);
        services.stopAll();
        XGUI::SetUIArchive(nullptr);
        if (uiArchive != nullptr) waf_archive_close(uiArchive);
        uiArchive = nullptr;
        Platform::Control::resetAll();
        TempFolderTest::TearDown();
    }

    std::string playerFolder() const { return path("profiles/1"); }
    std::string savePath() const { return path("profiles/1/savedata"); }
    std::string badPath() const { return path("profiles/1/savedata.bad"); }

    // The packs the current player has downloaded; takes effect with the
    // next content-pack object.
    void setPacks(const std::vector<MICROMOD_TYPE>& types) {
        std::vector<std::string> ids;
        for (MICROMOD_TYPE t : types) {
            std::string id = "/mdl/pack" + std::to_string(static_cast<int>(t));
            LTM::CMetaInfo::SetPackageName(id, WnMicroMod::packageName(t));
            ids.push_back(id);
        }
        LTM::CMicroDownloads::SetDownloads(1, ids);
        microMod = std::make_unique<WnMicroMod>();
        GetGameServices().microMod = microMod.get();
    }

    // Packs the two unlock settings into the settings archive with qzk_waf.
    void packSettings(const std::string& karts, const std::string& tracks) {
        if (archive != nullptr) waf_archive_close(archive);
        archive = nullptr;
        ASSERT_TRUE(qzk_test::writeFile(dir / "misc" / "KartUnlock", karts));
        ASSERT_TRUE(qzk_test::writeFile(dir / "misc" / "TrackUnlock", tracks));
        archive = qzk_test::packArchive(dir / "misc", path("misc.waf"));
        ASSERT_NE(archive, nullptr);
        GetGameServices().miscArchive = archive;
    }

    // The badge popup's page, a label that "in" shows for 0.5 s.
    void packPopupPage() {
        ASSERT_TRUE(qzk_test::writeFile(
            dir / "ui" / "Page" / BadgeMenu::kPageName,
            R"(<Page><Label Name="Instruction" Id="0" x="60" y="100" Width="200" Height="40" Content="" AnimSetNum="1">)"
            R"(<AnimationSet Name="in" KeyFrameNum="2"><KeyFrame Time="0" Opacity="1"/><KeyFrame Time="0.5" Opacity="1"/>)"
            R"(</AnimationSet></Label></Page>)"));
        uiArchive = qzk_test::packArchive(dir / "ui", path("ui.waf"));
        ASSERT_NE(uiArchive, nullptr);
        XGUI::SetUIArchive(uiArchive);
    }

    // A new profile held by the game manager (the previous one is deleted).
    PlayerProfile& newProfile() {
        GetGameServices().playerProfile = nullptr;
        profile.reset();
        profile = std::make_unique<PlayerProfile>();
        GetGameServices().playerProfile = profile.get();
        return *profile;
    }

    // A new profile loaded from the save file; what the load printed.
    std::string loadNew() {
        PlayerProfile& p = newProfile();
        return qzk_test::captureStdout([&] { p.load(); });
    }
    std::string saveNow() {
        return qzk_test::captureStdout([&] { profile->save(); });
    }

    static std::vector<unsigned char> golden(const std::string& name) {
        return qzk_test::readBytes(qzk_test::sourceDir() + "/tests/ZogKart/GameObjects/PlayerProfile/golden/" + name);
    }

    template <class T>
    T& rec() {
        T* r = profile->getRecord<T>();
        EXPECT_NE(r, nullptr);
        return *r;
    }

    BadgeManager& badges() { return *Singleton<BadgeManager, Tag_Singleton_Manual>::instance(); }

    // The game's services a test uses, deleted in reverse at the end (the
    // badge manager after every later one).
    qzk_test::Services services;
    RecordingLogging log;
    std::unique_ptr<WnMicroMod> microMod;
    waf_archive* archive = nullptr;
    waf_archive* uiArchive = nullptr;
    std::unique_ptr<PlayerProfile> profile;
};

}  // namespace profile_test
