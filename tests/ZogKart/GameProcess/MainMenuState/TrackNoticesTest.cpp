// The track notices on the menu bench, pushed directly as the page that
// asks for them would: the cup condition's text and layout, the unlock
// confirmation paying the price and showing the unlocked notice only when
// the payment went through, and closing the notices.
#include <string>
#include <vector>

#include "General/XGUI/UIStatic.h"
#include "ZogKart/GameObjects/PlayerProfile/CoinMan.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"
#include "ZogKart/GameObjects/PlayerProfile/UnlockManager.h"
#include "ZogKart/GameProcess/MainMenuState/TrackUnlock/MenuConfirmToUnlockTrackMenu.h"
#include "ZogKart/GameProcess/MainMenuState/TrackUnlock/MenuTrackLockInformationMenu.h"
#include "ZogKart/GameProcess/MainMenuState/TrackUnlock/MenuTrackUnLockInformationMenu.h"
#include "tests/ZogKart/GameObjects/MenuTemplates/MenuPages.h"
#include "tests/ZogKart/GameProcess/MainMenuState/FrontEndPagesFixture.h"

namespace menu_test {
namespace {

using Names = std::vector<std::string>;

// The page file's own text of the information page.
const char kPageText[] = "Locked.";

// Unlock settings, one line a track 0 to 16 (price, cup, expansion mark):
// track 3 costs 300, tracks 1, 2, 4 and 5 need cups 1, 3, 5 and 7, track 6
// a cup number 0 with a price (no cup condition).
const char kTrackUnlock[] =
    "# price, cup, expansion\n0,0,0\n0,1,0\n0,3,0\n300,0,0\n0,5,0\n0,7,0\n50,0,0\n0,0,0\n"
    "0,0,0\n0,0,0\n0,0,0\n0,0,0\n0,0,0\n0,0,0\n0,0,0\n0,0,0\n0,0,0\n";

class TrackNoticesTest : public FrontEndBench {
protected:
    void SetUp() override {
        FrontEndBench::SetUp();
        std::string info = infoPage();
        info.replace(info.find("Content=\"\""), 10, std::string("Content=\"") + kPageText + "\"");
        extraUiFiles = {{"Page/menu_hint_info_menu.xml", info}};
        extraMiscFiles = {{"TrackUnlock", kTrackUnlock}};
        start();
    }
    MenuTrackLockInformationMenu* lockNotice() const {
        return page<MenuTrackLockInformationMenu>(EMMS_TRACK_LOCK_INFO);
    }
    MenuConfirmToUnlockTrackMenu* confirm() const {
        return page<MenuConfirmToUnlockTrackMenu>(EMMS_CONFIRM_UNLOCK_TRACK);
    }
    MenuTrackUnLockInformationMenu* unlocked() const {
        return page<MenuTrackUnLockInformationMenu>(EMMS_TRACK_UNLOCKED_INFO);
    }
    void push(EMAINMENUSCENE id) {
        state->PushScene(id, RA_RENDER, nullptr, nullptr);
        frame();
        Platform::Audio::clearLog();
    }
    CoinMan* coins() const { return profile->getRecord<CoinMan>(); }
    UnlockManager* unlocks() const { return profile->getRecord<UnlockManager>(); }
};

struct LockCase {
    int track;
    const char* text;  // the content's text
    int contentY, okY;
};

class LockNoticeTest : public TrackNoticesTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(LockNoticeTest, TheCupConditionNamesTheCupOnThreeLinesElseThePageFileTextStays) {
    const LockCase& c = GetParam();
    lockNotice()->SetTrackID(ETrackID(c.track));
    push(EMMS_TRACK_LOCK_INFO);
    XGUI::UIStatic* content = lockNotice()->GetContent();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->GetText(), c.text) << c.track;
    EXPECT_EQ(content->GetPosY(), c.contentY) << c.track;
    EXPECT_EQ(lockNotice()->GetOKButton()->GetPosY(), c.okY) << c.track;
    // The placed rectangles follow the positions.
    EXPECT_EQ(content->getBoundingBox().top, c.contentY) << c.track;
}

INSTANTIATE_TEST_SUITE_P(
    Tracks, LockNoticeTest,
    ::testing::Values(LockCase{4, "This track is not available.\\ Win Voskal Cup to \\unlock this track.", 80, 155},
                      LockCase{2, "This track is not available.\\ Win Orva Lune Cup to \\unlock this track.", 80, 155},
                      LockCase{1, "This track is not available.\\ Win Tambrel Cup to \\unlock this track.", 80, 155},
                      // A cup number past the five cups: the page file's text and places.
                      LockCase{5, kPageText, 20, 180},
                      // A price alone, and no lock at all.
                      LockCase{6, kPageText, 20, 180}, LockCase{0, kPageText, 20, 180}));

TEST_F(TrackNoticesTest, TheMiddleLineOfTheFifthCupsConditionIsWinVoskalCupTo) {
    lockNotice()->SetTrackID(ETrackID(4));
    push(EMMS_TRACK_LOCK_INFO);
    const std::string text = lockNotice()->GetContent()->GetText();
    const size_t first = text.find('\\'), second = text.find('\\', first + 1);
    ASSERT_NE(second, std::string::npos);
    EXPECT_EQ(text.substr(first + 1, second - first - 1), " Win Voskal Cup to ");
}

TEST_F(TrackNoticesTest, TheLockNoticeClosesWithAOrATouch) {
    lockNotice()->SetTrackID(ETrackID(4));
    push(EMMS_TRACK_LOCK_INFO);
    key(kA);
    EXPECT_EQ(stack(), Names{"MainMenuScene"});
    push(EMMS_TRACK_LOCK_INFO);
    touch(5, 5);
    frame();
    EXPECT_EQ(stack(), Names{"MainMenuScene"});
}

TEST_F(TrackNoticesTest, TheConfirmationAsksThePriceInItsLayout) {
    confirm()->SetTrackID(ETrackID(3));
    push(EMMS_CONFIRM_UNLOCK_TRACK);
    EXPECT_EQ(confirm()->GetContent()->GetText(), "Are you sure to unlock this track Which will cost you 300 coins?");
    EXPECT_EQ(confirm()->GetContent()->GetPosY(), 80);
    EXPECT_EQ(confirm()->GetOKButton()->GetPosY(), 133);
    EXPECT_EQ(confirm()->GetBackButton()->GetPosY(), 130);
    EXPECT_EQ(confirm()->GetBackButton()->getBoundingBox().top, 130);
}

TEST_F(TrackNoticesTest, PayingThreeHundredOfFiveHundredCoinsUnlocksAndShowsTheNoticeWithoutOK) {
    coins()->collect(500);
    ASSERT_NE(unlocks()->GetTrackUnlockInfo(3).state, 0);
    confirm()->SetTrackID(ETrackID(3));
    push(EMMS_CONFIRM_UNLOCK_TRACK);
    key(kA);
    EXPECT_EQ(coins()->current(false), 200);
    EXPECT_EQ(unlocks()->GetTrackUnlockInfo(3).state, 0);
    EXPECT_EQ(stack(), (Names{"MainMenuScene", "MenuTrackUnLockInformationMenu"}));
    EXPECT_EQ(unlocked()->GetContent()->GetText(), "The track is available for play!");
    EXPECT_EQ(unlocked()->GetContent()->GetPosY(), 110);
    EXPECT_FALSE(unlocked()->GetOKButton()->isVisible());
    EXPECT_EQ(startCount("ui_invalid"), 0);
    // A touch anywhere closes it.
    touch(300, 10);
    frame();
    EXPECT_EQ(stack(), Names{"MainMenuScene"});
}

// With too few coins the unlock fails: no notice claims the track is
// available; the confirmation closes with "ui_invalid".
TEST_F(TrackNoticesTest, WithOneHundredCoinsNoNoticeFollowsAndNothingIsPaid) {
    coins()->collect(100);
    confirm()->SetTrackID(ETrackID(3));
    push(EMMS_CONFIRM_UNLOCK_TRACK);
    qzk_test::captureStdout([&] { key(kA); });
    EXPECT_EQ(stack(), Names{"MainMenuScene"});
    EXPECT_EQ(coins()->current(false), 100);
    EXPECT_NE(unlocks()->GetTrackUnlockInfo(3).state, 0);
    EXPECT_EQ(startCount("ui_invalid"), 1);
}

TEST_F(TrackNoticesTest, BackingOutOfTheConfirmationChangesNothing) {
    coins()->collect(500);
    confirm()->SetTrackID(ETrackID(3));
    push(EMMS_CONFIRM_UNLOCK_TRACK);
    key(kB);
    EXPECT_EQ(stack(), Names{"MainMenuScene"});
    EXPECT_EQ(coins()->current(false), 500);
    EXPECT_NE(unlocks()->GetTrackUnlockInfo(3).state, 0);
}

}  // namespace
}  // namespace menu_test
