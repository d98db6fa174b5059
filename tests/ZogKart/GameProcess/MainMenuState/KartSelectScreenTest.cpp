// The kart page: the carousel and its arrows, the name voice after a rest,
// the prompt and the page visit, buying with coins through the popups, and
// the choice in either mode.
#include <filesystem>
#include <memory>

#include "General/BaseFramework/GameManager.h"
#include "General/BaseFramework/GameStateSlots.h"
#include "Platform/AudioMPI.h"
#include "Platform/LTM.h"
#include "Platform/SystemData.h"
#include "ZogKart/GameObjects/PlayerProfile/CoinMan.h"
#include "ZogKart/GameObjects/PlayerProfile/PageVisitRec.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"
#include "ZogKart/GameObjects/PlayerProfile/UnlockManager.h"
#include "ZogKart/GameProcess/MainGameState/MainGameState.h"
#include "ZogKart/GameProcess/MainMenuState/RaceSelect/KartSelectScreen.h"
#include "ZogKart/GameProcess/Popup/PopupMsg.h"
#include "tests/ZogKart/GameProcess/MainMenuState/MenuFixture.h"

namespace menu_test {
namespace {

using Names = std::vector<std::string>;
using qzk_test::Rgba;

const char kShortPrompt[] = "h_BN_ChooseACharacter_5";
const char kLongPrompt[] = "h_BN_ChooseChrctrTRcWthUnlckMr_5";
const Rgba kBlack{0, 0, 0, 255};

// Drivers 0 to 6: driver 4 costs 150, Morva (6) 200.
const char kPricedKarts[] = "0\n0\n0\n0\n150, 0\n0\n200, 0\n";

class KartPageTest : public MenuStateBench {
protected:
    void SetUp() override {
        MenuStateBench::SetUp();
        extraMiscFiles.push_back({"KartUnlock", karts()});
    }
    virtual std::string karts() const { return kPricedKarts; }
    // Builds the bench, the main menu page and the game state slots; the page
    // is opened by open().
    void start(bool visited = true) {
        build();
        MainMenuState::FirstTime = false;
        slots[1] = state.get();
        gameState = std::make_unique<MainGameState>();
        slots[2] = gameState.get();
        GameStateSlots::Register(slots, 3, &manager);
        enter();
        frames(30);
        if (visited) profile->getRecord<PageVisitRec>()->visit(PageVisitRec::VISIT_KART_SELECTION);
    }
    void TearDown() override {
        GameStateSlots::Withdraw(slots);
        gameState.reset();
        MenuStateBench::TearDown();
    }
    void open(EENTERKARTSELECTMODE mode = EKSM_QUICK_RACE) {
        page()->SetEnterMode(mode);
        ASSERT_TRUE(state->PushScene(EMMS_KART_SELECT, RA_NONE, nullptr, nullptr));
        frame();
        ASSERT_EQ(stack().back(), "KartSelectScreen");
    }
    XGUI::KartSelectScreen* page() const {
        return static_cast<XGUI::KartSelectScreen*>(state->GetMenuScene(EMMS_KART_SELECT));
    }
    void key(uint32_t k) {
        press(k);
        frame();
    }
    XGUI::UIControl* control(const char* name) const { return page()->GetDialog()->GetControl(name); }
    Rgba pixelAt(int x, int y) {
        qzk_test::clearScreen(kBlack);
        state->Render();
        return qzk_test::readPixel(x, y);
    }
    Rgba kartPixel() { return pixelAt(kKartPictureX + kKartPictureW / 2, kKartPictureY + kKartPictureH / 2); }
    PopupMsg* popup() const {
        if (state->GetSceneStack().empty()) return nullptr;
        return dynamic_cast<PopupMsg*>(state->GetSceneStack().back().scene);
    }
    CoinMan& bank() { return *profile->getRecord<CoinMan>(); }
    UnlockManager& unlocks() { return *profile->getRecord<UnlockManager>(); }

    MainGameState& game() { return *gameState; }
    GameManager manager;
    std::unique_ptr<MainGameState> gameState;
    GameState* slots[3] = {};
};

// The carousel opens on QuorinZog and steps through the seven drivers in its
// fixed order, each with its own picture; the arrow at an end is hidden.
TEST_F(KartPageTest, TheCarouselOpensOnQuorinZogAndStepsThroughTheFixedOrder) {
    start();
    open();
    const int order[7] = {5, 6, 0, 1, 4, 2, 3};
    EXPECT_EQ(page()->GetDriverType(), 5);
    EXPECT_FALSE(control("btn_left")->isVisible());
    EXPECT_TRUE(control("btn_right")->isVisible());
    for (int p = 0; p < 7; ++p) {
        EXPECT_EQ(page()->GetCurrentPosition(), p);
        EXPECT_EQ(page()->GetDriverType(), order[p]) << p;
        EXPECT_EQ(kartPixel(), kKartColours[p]) << p;
        if (p < 6) key(kRight);
    }
    EXPECT_FALSE(control("btn_right")->isVisible());
    EXPECT_TRUE(control("btn_left")->isVisible());
    // Right at the end: nothing moves and nothing sounds.
    Platform::Audio::clearLog();
    key(kRight);
    EXPECT_EQ(page()->GetDriverType(), 3);
    EXPECT_EQ(startCount("ui_transition"), 0);
    for (int p = 6; p > 0; --p) key(kLeft);
    EXPECT_EQ(page()->GetDriverType(), 5);
    EXPECT_FALSE(control("btn_left")->isVisible());
}

// The coin icon stands 5 pixels left of the count's first digit, at its own
// height: the count is left-aligned at x 260 and the icon 16 wide, so it
// moves from the page file's x 200 to 239.
TEST_F(KartPageTest, TheCoinIconStandsFivePixelsLeftOfTheCount) {
    start();
    open();
    EXPECT_EQ(control("smallCoin")->GetPosX(), 239);
    EXPECT_EQ(control("smallCoin")->GetPosY(), 10);
}

// The four bars show each kart's statistics: QuorinZog 3 3 3 3, Morva
// 5 4 2 1, Duvo (the last) 5 2 4 1.
TEST_F(KartPageTest, TheBarsShowEachKartsStatistics) {
    start();
    open();
    auto bars = [&] {
        std::vector<Rgba> out;
        for (int i = 0; i < 4; ++i) out.push_back(pixelAt(kStatX + 30, kStatY + 10 * i + 4));
        return out;
    };
    const Rgba* v = kValueColours;  // v[n - 1] shows value n
    EXPECT_EQ(bars(), (std::vector<Rgba>{v[2], v[2], v[2], v[2]}));
    key(kRight);
    EXPECT_EQ(bars(), (std::vector<Rgba>{v[4], v[3], v[1], v[0]}));
    for (int i = 0; i < 5; ++i) key(kRight);
    EXPECT_EQ(bars(), (std::vector<Rgba>{v[4], v[1], v[3], v[0]}));
}

// A priced kart shows the lock and plays the clam lock; an open one hides it.
TEST_F(KartPageTest, ALockedKartShowsTheLockAndAnOpenOneHidesIt) {
    start();
    open();
    const int lockX = kLockX + kLockSize / 2, lockY = kLockY + kLockSize / 2;
    EXPECT_EQ(pixelAt(lockX, lockY), kBlack);  // QuorinZog is open
    Platform::Audio::clearLog();
    key(kRight);  // Morva, 200 coins
    EXPECT_NE(pixelAt(lockX, lockY), kBlack);
    EXPECT_EQ(startCount("ui_clamlock"), 1);
    EXPECT_EQ(startCount("ui_transition"), 1);
    key(kRight);  // Hemlund, open
    EXPECT_EQ(pixelAt(lockX, lockY), kBlack);
    EXPECT_EQ(startCount("ui_clamlock"), 1);
}

class ExpansionKartPageTest : public KartPageTest {
protected:
    // Drivers 1 and 4 (positions 3 and 4) belong to the expansion pack.
    std::string karts() const override { return "0\n0,0,1\n0\n0\n0,0,1\n0\n200\n"; }
};

TEST_F(ExpansionKartPageTest, KartsOfTheAbsentExpansionAreSkippedBothWays) {
    start();
    open();
    key(kRight);
    key(kRight);
    ASSERT_EQ(page()->GetCurrentPosition(), 2);
    key(kRight);
    EXPECT_EQ(page()->GetCurrentPosition(), 5);
    EXPECT_EQ(page()->GetDriverType(), 2);
    EXPECT_EQ(kartPixel(), kKartColours[5]);
    key(kLeft);
    EXPECT_EQ(page()->GetCurrentPosition(), 2);
    EXPECT_EQ(page()->GetDriverType(), 0);
}

// At steps of 68 the delay of 3277 has 13 left after 48 updates: the name
// is spoken in the 49th update after the move, not before.
TEST_F(KartPageTest, TheNameIsSpokenInThe49thUpdateAfterAMove) {
    start();
    open();
    press(kRight);
    Platform::Audio::clearLog();
    for (int i = 1; i <= 48; ++i) {
        frame();
        ASSERT_EQ(startCount("h_BN_Morva_5"), 0) << "update " << i;
    }
    frame();
    EXPECT_EQ(startCount("h_BN_Morva_5"), 1);
    frames(60);
    EXPECT_EQ(started(), Names({"h_BN_Morva_5"}));
}

TEST_F(KartPageTest, AMoveWithinTheRestSpeaksOnlyTheLastName) {
    start();
    open();
    key(kRight);
    frames(30);
    key(kRight);
    frames(100);
    EXPECT_EQ(startCount("h_BN_Morva_5"), 0);
    EXPECT_EQ(startCount("h_BN_Hemlund_5"), 1);
    // The entry itself speaks no name: position 0 counts as voiced.
    EXPECT_EQ(startCount("h_BN_Quorinzog_5"), 0);
}

TEST_F(KartPageTest, APopupWithinTheRestCancelsTheName) {
    start();
    open();
    key(kRight);  // Morva, 200 coins, the bank is empty
    frames(10);
    key(kA);
    frames(120);
    EXPECT_EQ(startCount("h_BN_CollectMoreCoinsToUnlock_1"), 1);
    // Morva's name is spoken once, by the popup's sequence only.
    EXPECT_EQ(startCount("h_BN_Morva_5"), 1);
    EXPECT_GT(startTime("h_BN_Morva_5"), startTime("h_BN_CollectMoreCoinsToUnlock_1"));
}

TEST_F(KartPageTest, TheFirstVisitsPromptSwallowsInputAndRecordsTheVisit) {
    start(false);
    open();
    frames(2);
    EXPECT_EQ(startCount(kLongPrompt), 1);
    EXPECT_EQ(startCount(kShortPrompt), 0);
    EXPECT_FALSE(page()->CanPopupQuery());
    key(kRight);
    key(kA);
    EXPECT_EQ(page()->GetCurrentPosition(), 0);
    EXPECT_EQ(stack().back(), "KartSelectScreen");
    ASSERT_TRUE(frameUntil([&] { return page()->CanPopupQuery(); }, 300));
    EXPECT_FALSE(cuePlaying(kLongPrompt));
    key(kRight);
    EXPECT_EQ(page()->GetCurrentPosition(), 1);
    // The visit is recorded: the next entry speaks the short prompt.
    EXPECT_FALSE(profile->getRecord<PageVisitRec>()->visit(PageVisitRec::VISIT_KART_SELECTION));
    key(kB);
    frame();
    Platform::Audio::clearLog();
    open();
    frames(2);
    EXPECT_EQ(startCount(kShortPrompt), 1);
    EXPECT_EQ(startCount(kLongPrompt), 0);
    key(kRight);
    EXPECT_EQ(page()->GetCurrentPosition(), 1);
}

// The go-next-track stack: the page enters beneath the track page with no
// prompt, and that entry records no visit.
TEST_F(KartPageTest, TheGoNextTrackStackEntersSilentlyAndRecordsNoVisit) {
    start(false);
    state->ExitState();
    Platform::Audio::clearLog();
    state->GoNextTrack();
    enter();
    ASSERT_EQ(stack(), Names({"MainMenuScene", "KartSelectScreen", "TrackSelectScreen"}));
    frames(3);
    EXPECT_EQ(startCount(kLongPrompt), 0);
    EXPECT_EQ(startCount(kShortPrompt), 0);
    EXPECT_EQ(page()->mSuppressPrompt, 0);
    EXPECT_TRUE(profile->getRecord<PageVisitRec>()->visit(PageVisitRec::VISIT_KART_SELECTION));
}

TEST_F(KartPageTest, WithTooFewCoinsThePopupAsksForMoreAndRefusesOKUntilItsVoiceEnds) {
    start();
    bank().collect(150);
    open();
    key(kRight);
    Platform::Audio::clearLog();
    key(kA);
    frames(2);
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->text(), "Collect more coins to unlock\nMorva.\n");  // the popup ends the last line
    ASSERT_TRUE(frameUntil([&] { return startCount("h_BN_CollectMoreCoinsToUnlock_1") == 1; }, 60));
    frames(20);
    key(kA);
    frames(30);
    ASSERT_NE(popup(), nullptr) << "OK while the voice plays is refused";
    ASSERT_TRUE(frameUntil(
        [&] {
            return page()->GetPopupVoiceSequence() != 0 && startCount("h_BN_Morva_5") == 1 &&
                   !cuePlaying("h_BN_Morva_5");
        },
        200));
    frames(2);
    key(kA);
    ASSERT_TRUE(frameUntil([&] { return stack().back() == "KartSelectScreen"; }, 60));
    EXPECT_EQ(bank().current(false), 150);
    EXPECT_NE(unlocks().GetKartUnlockInfo(6).state, 0);
    EXPECT_EQ(stack(), Names({"MainMenuScene", "KartSelectScreen"}));
}

struct BuyCase {
    EENTERKARTSELECTMODE mode;
    const char* next;
};

class BuyTest : public KartPageTest, public ::testing::WithParamInterface<BuyCase> {};

// Buying Morva with 250 coins leaves 50 on the label and in the saved
// profile and removes the lock; OK then chooses Morva.
TEST_P(BuyTest, BuyingMorvaLeaves50CoinsAndAChosenKart) {
    const BuyCase& c = GetParam();
    const std::filesystem::path root = folder->path() / "profiles";
    std::filesystem::create_directories(root / "1");
    LTM::CSystem::SetCurrentPlayerID(1);
    CSystemData::Instance()->SetDataProfileRoot(root.string());
    start();
    bank().collect(250);
    open(c.mode);
    key(kRight);
    key(kA);
    frames(2);
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->text(), "You have enough coins to unlock\nMorva.\nDo you want to do that?\n");
    ASSERT_TRUE(frameUntil(
        [&] {
            return startCount("h_BN_DoYouWantToDoThatYesOrNo_4") == 1 && !cuePlaying("h_BN_DoYouWantToDoThatYesOrNo_4");
        },
        300));
    frames(2);
    Platform::Audio::clearLog();
    key(kA);  // Yes is focused first
    ASSERT_TRUE(frameUntil([&] { return stack().back() == "KartSelectScreen"; }, 60));
    frames(30);
    EXPECT_EQ(bank().current(false), 50);
    EXPECT_EQ(unlocks().GetKartUnlockInfo(6).state, 0);
    EXPECT_EQ(static_cast<XGUI::UIStatic*>(control("coin_num"))->GetText(), "50");
    EXPECT_EQ(pixelAt(kLockX + kLockSize / 2, kLockY + kLockSize / 2), kBlack);
    EXPECT_LT(startTime("h_SX_CoinKaChing_6"), startTime("ui_unlocking"));
    EXPECT_GT(startTime("h_SX_CoinKaChing_6"), 0u);
    qzk_test::captureStdout([&] { profile->save(); });
    PlayerProfile reloaded;
    GetGameServices().playerProfile = &reloaded;
    qzk_test::captureStdout([&] { reloaded.load(); });
    EXPECT_EQ(reloaded.getRecord<CoinMan>()->current(false), 50);
    EXPECT_EQ(reloaded.getRecord<UnlockManager>()->GetKartUnlockInfo(6).state, 0);
    GetGameServices().playerProfile = profile;
    game().SetKart(CarDriverInfo::DriverType(0));
    ASSERT_TRUE(frameUntil([&] { return page()->CanPopupQuery(); }, 200));
    key(kA);
    EXPECT_EQ(stack().back(), c.next);
    EXPECT_EQ(game().GetMenuInfo()->mDriverType, 6);
}

INSTANTIATE_TEST_SUITE_P(Modes, BuyTest,
                         ::testing::Values(BuyCase{EKSM_QUICK_RACE, "TrackSelectScreen"},
                                           BuyCase{EKSM_TOURNAMENT, "TournamentCupScreen"}));

TEST_F(KartPageTest, BackLeavesThePageWithTheCancelSound) {
    start();
    open();
    Platform::Audio::clearLog();
    key(kB);
    frame();
    EXPECT_EQ(stack(), Names({"MainMenuScene"}));
    EXPECT_EQ(startCount("ui_cancel"), 1);
}

}  // namespace
}  // namespace menu_test
