// The music packs page on the menu bench with pack 0 absent, pack 1 present
// and off and pack 2 in use: the pictures by state, selection and its
// voices, the three popups and their answers, badge 29, the entry voices by
// visit and new download, the faults (OK without a selection, a state out
// of range), what a save keeps, and the main menu's button.
#include <string>
#include <vector>

#include "General/Audio/AudioDevice.h"
#include "General/Base/Singleton.h"
#include "ZogKart/GameObjects/Badges/BadgeID.h"
#include "ZogKart/GameObjects/Badges/BadgeManager.h"
#include "ZogKart/GameObjects/PlayerProfile/BadgeRecord.h"
#include "ZogKart/GameObjects/PlayerProfile/PageVisitRec.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"
#include "ZogKart/GameObjects/PlayerProfile/UnlockManager.h"
#include "ZogKart/GameProcess/MainMenuState/MicroMods/MenuMicroModsMenu.h"
#include "tests/ZogKart/GameProcess/MainMenuState/OptionPagesFixture.h"

namespace menu_test {
namespace {

using Names = std::vector<std::string>;
using qzk_test::Rgba;
using XGUI::MenuMicroModsMenu;

const char kFirstVisit[] = "h_BN_MicromodsArSpclBnssFrYrGm_3";
const char kNewDownload[] = "h_BN_YouveGotNewMicromods_5";
const char kNotDownloaded[] = "h_BN_YouDntHvThsMcrmdYtAskPrnt_3";
const char* const kPackVoice[3] = {"h_BN_AroundTheBlockMusicRemix_3", "h_BN_SeagrassGroveRemix_3",
                                   "h_BN_JellyfishRemix_3"};

class MicroModsPageTest : public OptionPagesBench {
protected:
    void SetUp() override {
        OptionPagesBench::SetUp();
        life.clearAtEnd<BadgeManager>();  // made by a badge awarded
    }
    // Packs 1 and 2 on the device, pack 2 in use; the main menu page entered.
    void startWithPacks() {
        extraUiFiles.emplace_back("Page/menu_badges_popup.xml", "<Page></Page>");
        packs.music[1] = packs.music[2] = true;
        start();
        unlock()->UnlockMusic(2, true);
    }
    // Opens the page (visitedBefore: the player has been here already;
    // newsChecked: this run's check for new downloads is done).
    void open(bool visitedBefore = true, bool newsChecked = true) {
        if (state == nullptr) startWithPacks();
        if (newsChecked) MenuMicroModsMenu::sCheckNewDownload = false;
        if (visitedBefore) profile->getRecord<PageVisitRec>()->visit(PageVisitRec::VISIT_MICROMODS);
        Platform::Audio::clearLog();
        state->PushScene(EMMS_MICROMODS, RA_NONE, nullptr, nullptr);
        frames(2);
    }
    MenuMicroModsMenu* page() const { return static_cast<MenuMicroModsMenu*>(state->GetMenuScene(EMMS_MICROMODS)); }
    UnlockManager* unlock() const { return profile->getRecord<UnlockManager>(); }
    int packState(int pack) const { return unlock()->GetMusicUnlockInfo(pack).state; }
    bool badgeIssued() const { return profile->getRecord<BadgeRecord>()->isBadgeIssued(BADGE_USED_MICROMOD); }
    static Names voices() {
        Names out;
        for (const std::string& cue : sounds())
            if (cue.rfind("h_BN_", 0) == 0) out.push_back(cue);
        return out;
    }
    // The centre of each pack button and of the hint picture as drawn now.
    std::vector<Rgba> drawn() {
        qzk_test::clearScreen(Rgba{0, 0, 0, 255});
        state->Render();
        std::vector<Rgba> px;
        for (int p = 0; p < 3; ++p) px.push_back(qzk_test::readPixel(packX(p) + kPackSize / 2, kPackY + kPackSize / 2));
        px.push_back(qzk_test::readPixel(kModsHintX + 20, kModsHintY + 20));
        return px;
    }
    PopupMsg* popup() const { return dynamic_cast<PopupMsg*>(state->GetCurrentScene()); }
    // Moves to the pack, opens its popup and lets it open.
    void choose(int pack) {
        for (int i = 0; i < pack; ++i) press(kRight);
        frames(60);
        Platform::Audio::clearLog();
        press(kA);
        frames(30);
    }
    // Answers the popup (A: Yes or OK, B: No) and lets the page's voice end.
    void answer(uint32_t key) {
        press(key);
        frames(150);
    }
};

TEST_F(MicroModsPageTest, ThePicturesFollowThePackStates) {
    open();
    EXPECT_EQ(stack(), (Names{"MainMenuScene", "MenuMicroModsMenu"}));
    EXPECT_EQ(page()->GetSelected(), 0);
    // Pack 0 focused and absent, pack 1 off, pack 2 in use; pack 0's hint.
    EXPECT_EQ(drawn(), (std::vector<Rgba>{packFocusColour(0, 0), packNormalColour(1, 1), packNormalColour(2, 2),
                                          packHintColour(0)}));
    press(kRight);
    frame();
    EXPECT_EQ(drawn(), (std::vector<Rgba>{packNormalColour(0, 0), packFocusColour(1, 1), packNormalColour(2, 2),
                                          packHintColour(1)}));
    press(kRight);
    frame();
    EXPECT_EQ(drawn()[2], packFocusColour(2, 2));
    EXPECT_EQ(drawn()[3], packHintColour(2));
}

TEST_F(MicroModsPageTest, TheFirstVisitSpeaksTheIntroductionAndHoldsInputUntilItEnds) {
    open(false);
    EXPECT_EQ(voices(), Names{kFirstVisit});
    EXPECT_FALSE(page()->CanPopupQuery());
    press(kB);
    press(kRight);
    frames(2);
    EXPECT_EQ(stack(), (Names{"MainMenuScene", "MenuMicroModsMenu"}));
    EXPECT_EQ(page()->GetSelected(), 0);
    ASSERT_TRUE(frameUntil([&] { return page()->CanPopupQuery(); }));
    Platform::Audio::clearLog();
    press(kRight);
    frames(2);
    EXPECT_EQ(page()->GetSelected(), 1);
    EXPECT_EQ(sounds(), (Names{kPackVoice[1], "ui_move_1"}));
}

TEST_F(MicroModsPageTest, AnAbsentPackGetsTheNoticeWhoseVoiceStopsOnClose) {
    open();
    choose(0);
    EXPECT_EQ(startCount("ui_select"), 1);
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->text().rfind("You don't have this\n Micromod yet.", 0), 0u) << popup()->text();
    EXPECT_TRUE(playing(kNotDownloaded));
    EXPECT_EQ(state->GetSceneStack().size(), 3u);
    press(kA);
    frames(30);
    EXPECT_EQ(stack(), (Names{"MainMenuScene", "MenuMicroModsMenu"}));
    EXPECT_FALSE(playing(kNotDownloaded));
    EXPECT_EQ(packState(0), 0);
}

TEST_F(MicroModsPageTest, YesOnAnOffPackPutsItInUseSpeaksOnAndAwardsTheBadgeOnce) {
    open();
    ASSERT_FALSE(badgeIssued());
    EXPECT_FALSE(unlock()->IsTrackMicromodMusicUnlocked(2));
    choose(1);
    ASSERT_NE(popup(), nullptr);
    EXPECT_NE(popup()->text().find("Seagrass Grove"), std::string::npos) << popup()->text();
    Platform::Audio::clearLog();
    answer(kA);
    EXPECT_EQ(packState(1), 2);
    EXPECT_TRUE(badgeIssued());
    EXPECT_EQ(voices(), (Names{kPackVoice[1], "h_BN_On_3"}));
    EXPECT_EQ(drawn()[1], packFocusColour(1, 2));
    for (int track : {2, 10}) EXPECT_TRUE(unlock()->IsTrackMicromodMusicUnlocked(track)) << track;
    EXPECT_FALSE(unlock()->IsTrackMicromodMusicUnlocked(0));
    // Off and on again: the badge keeps its first issue.
    const std::vector<int> before(1, profile->getRecord<BadgeRecord>()->issueOrder(BADGE_USED_MICROMOD));
    press(kA);
    frames(30);
    answer(kA);
    ASSERT_EQ(packState(1), 1);
    press(kA);
    frames(30);
    answer(kA);
    EXPECT_EQ(packState(1), 2);
    EXPECT_EQ(profile->getRecord<BadgeRecord>()->issueOrder(BADGE_USED_MICROMOD), before[0]);
}

TEST_F(MicroModsPageTest, YesOnThePackInUseSwitchesItOffAndSpeaksOff) {
    open();
    choose(2);
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->text().rfind("This MDL is in use.\nAre you sure to disable it?", 0), 0u) << popup()->text();
    Platform::Audio::clearLog();
    answer(kA);
    EXPECT_EQ(packState(2), 1);
    EXPECT_EQ(voices(), (Names{kPackVoice[2], "h_BN_Off_3"}));
    EXPECT_EQ(drawn()[2], packFocusColour(2, 1));
    EXPECT_FALSE(badgeIssued());
    EXPECT_FALSE(unlock()->IsTrackMicromodMusicUnlocked(9));
}

TEST_F(MicroModsPageTest, NoChangesNothing) {
    open();
    for (int pack : {1, 2}) {
        SCOPED_TRACE(pack);
        if (pack == 2) press(kLeft);  // back to pack 0 first
        choose(pack);
        ASSERT_NE(popup(), nullptr);
        answer(kB);
        EXPECT_EQ(stack(), (Names{"MainMenuScene", "MenuMicroModsMenu"}));
        EXPECT_EQ(packState(1), 1);
        EXPECT_EQ(packState(2), 2);
        EXPECT_FALSE(badgeIssued());
        EXPECT_EQ(voices(), Names{});
    }
}

TEST_F(MicroModsPageTest, PressingOnePackTwiceSpeaksItOnce) {
    open();
    frames(60);
    Platform::Audio::clearLog();
    const int x = packX(1) + 5, y = kPackY + 5;
    touch(x, y);
    release(x, y);
    frames(2);
    EXPECT_EQ(sounds(), (Names{kPackVoice[1], "ui_move_1"}));
    Platform::Audio::clearLog();
    touch(x, y);
    frames(2);
    EXPECT_EQ(sounds(), Names{"ui_move_1"});
    EXPECT_EQ(page()->GetSelected(), 1);
}

// A later visit announces new downloads once per run; a visit after a
// restart with the same packs speaks the focused pack.
TEST_F(MicroModsPageTest, ALaterVisitAnnouncesNewDownloadsOncePerRun) {
    open(true, false);  // a new profile: the packs on the device are new to it
    EXPECT_EQ(voices(), Names{kNewDownload});
    ASSERT_TRUE(frameUntil([&] { return page()->CanPopupQuery(); }));
    press(kB);
    frame();
    open(true, false);
    EXPECT_EQ(voices(), Names{kPackVoice[0]});
}

TEST_F(MicroModsPageTest, WithoutNewDownloadsALaterVisitSpeaksTheFocusedPack) {
    startWithPacks();
    profile->getRecord<PageVisitRec>()->visit(PageVisitRec::VISIT_MICROMODS);
    restartProfile();  // the packs now were there at the last save
    open(true, false);
    EXPECT_EQ(voices(), Names{kPackVoice[0]});
}

TEST_F(MicroModsPageTest, TheHintKeySpeaksAndHoldsInput) {
    open();
    frames(60);
    Platform::Audio::clearLog();
    press(kHint);
    frames(2);
    EXPECT_EQ(voices(), Names{kFirstVisit});
    EXPECT_FALSE(page()->CanPopupQuery());
    press(kHint);  // swallowed
    press(kA);
    frames(30);
    EXPECT_EQ(startCount(kFirstVisit), 1);
    EXPECT_EQ(stack(), (Names{"MainMenuScene", "MenuMicroModsMenu"}));
}

// OK on the hint picture after it cleared the selection opens nothing.
TEST_F(MicroModsPageTest, OKWithNoPackSelectedDoesNothing) {
    open();
    frames(60);
    touch(kModsHintX + 5, kModsHintY + 5);
    release(kModsHintX + 5, kModsHintY + 5);
    frames(30);
    EXPECT_EQ(page()->GetSelected(), -1);
    EXPECT_EQ(stack(), (Names{"MainMenuScene", "MenuMicroModsMenu"}));
}

// A state outside 0..2 (a damaged save) opens no popup and leaves the
// button's pictures as they were.
TEST_F(MicroModsPageTest, AStateOutOfRangeOpensNoPopup) {
    startWithPacks();
    const_cast<UnlockInfo&>(unlock()->GetMusicUnlockInfo(1)).state = 7;
    open();
    choose(1);
    EXPECT_EQ(stack(), (Names{"MainMenuScene", "MenuMicroModsMenu"}));
    EXPECT_EQ(startCount("ui_popup"), 0);
}

// A page file without the hint picture and the third pack's button: both
// are traced and skipped; the other packs work.
TEST_F(MicroModsPageTest, APageWithoutSomeControlsStillOffersTheOtherPacks) {
    std::string page = "<Page>";
    for (int p = 0; p < 2; ++p)
        page += "<ImageButton Name=\"" + std::string(MenuMicroModsMenu::MUSICBUTTONNAME[p]) + "\" Id=\"" +
                std::to_string(p) + "\" x=\"" + std::to_string(packX(p)) + "\" y=\"" + std::to_string(kPackY) +
                "\" Width=\"40\" Height=\"40\" Content=\"\" NavRightParentID=\"-1\" NavRightSubID=\"" +
                (p == 0 ? "1" : "-1") + "\"" + (p == 0 ? " DefaultFocusButton=\"True\"" : "") + "/>";
    extraUiFiles = {{"Page/menu_micro_mods.xml", page + "</Page>"}};
    startWithPacks();
    MenuMicroModsMenu::sCheckNewDownload = false;
    profile->getRecord<PageVisitRec>()->visit(PageVisitRec::VISIT_MICROMODS);
    const std::string out = qzk_test::captureStdout([&] {
        state->PushScene(EMMS_MICROMODS, RA_NONE, nullptr, nullptr);
        frames(2);
    });
    EXPECT_NE(out.find("modsn1"), std::string::npos) << out;
    EXPECT_NE(out.find("micro_mods_pp0201"), std::string::npos) << out;
    EXPECT_EQ(drawn()[1], packNormalColour(1, 1));
    choose(1);
    ASSERT_NE(popup(), nullptr);
    answer(kA);
    EXPECT_EQ(packState(1), 2);
}

TEST_F(MicroModsPageTest, PackStatesTheBadgeAndPageVisitsSurviveASave) {
    open();
    profile->getRecord<PageVisitRec>()->visit(PageVisitRec::VISIT_BADGES);
    choose(1);
    answer(kA);
    ASSERT_EQ(packState(1), 2);
    press(kB);
    frame();
    restartProfile();
    EXPECT_EQ(packState(0), 0);
    EXPECT_EQ(packState(1), 2);
    EXPECT_EQ(packState(2), 2);
    EXPECT_TRUE(badgeIssued());
    EXPECT_FALSE(profile->getRecord<PageVisitRec>()->visit(PageVisitRec::VISIT_BADGES));
    EXPECT_FALSE(profile->getRecord<PageVisitRec>()->visit(PageVisitRec::VISIT_MICROMODS));
}

}  // namespace
}  // namespace menu_test
