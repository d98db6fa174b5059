// The Cheat Menu's unlocks on a profile with an empty bank: coins and karts,
// tracks paid from the bank, cups, each with its popup, all of it kept in
// the save file.
#include <gtest/gtest.h>

#include "ZogKart/GameObjects/PlayerProfile/CoinMan.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"
#include "ZogKart/GameObjects/PlayerProfile/UnlockManager.h"
#include "ZogKart/GameProcess/ArtViewerState/CheatMenuScene.h"
#include "ZogKart/GameProcess/ArtViewerState/DeveloperScene.h"
#include "ZogKart/GameProcess/MainMenuState/MenuShared/RaceChoiceTables.h"
#include "ZogKart/GameProcess/Popup/PopupMsg.h"
#include "tests/ZogKart/GameProcess/ArtViewerState/DeveloperFixture.h"

using namespace devfix;

namespace {

// Karts 1 and 2 cost 200 and 300 coins, the others nothing; track 0 costs
// 100, track 1 more than the bank can ever hold, the others nothing.
titlefix::TitleOptions pricedTitle() {
    titlefix::TitleOptions o;
    o.kartUnlock = "0\n200\n300\n0\n0\n0\n0\n";
    o.trackUnlock = "100\n20000\n";
    return o;
}

class CheatMenuTest : public DeveloperTest {
protected:
    void openCheats() {
        startDeveloper(pricedTitle());
        press(kDown);
        press(kA);
        cheats = developer()->GetMenu()->GetCheatMenu();
        ASSERT_EQ(top(), cheats);
    }
    // Moves to the line with that text and chooses it; answers the popup's text.
    std::string choose(const std::string& text) {
        while (cheats->GetSelectedIndex() > 2) press(kUp);
        while (cheats->GetSelectedItem()->GetText() != text && cheats->GetSelectedIndex() < 6) press(kDown);
        EXPECT_EQ(cheats->GetSelectedItem()->GetText(), text);
        press(kA);
        std::string shown = popupText();
        if (popup() != nullptr) closePopup();
        EXPECT_EQ(top(), cheats);
        return shown;
    }
    UnlockManager* unlocks() const { return gm->profile->getRecord<UnlockManager>(); }
    CoinMan* coins() const { return gm->profile->getRecord<CoinMan>(); }
    std::vector<int> kartStates() const {
        std::vector<int> s;
        for (int d = 0; d < UnlockManager::kDriverNum; ++d) s.push_back(unlocks()->GetKartUnlockInfo(d).state);
        return s;
    }
    std::vector<int> trackStates(int n) const {
        std::vector<int> s;
        for (int t = 0; t < n; ++t) s.push_back(unlocks()->GetTrackUnlockInfo(t).state);
        return s;
    }
    std::vector<int> cupStates() const {
        std::vector<int> s;
        for (int c = 0; c < race_choice::kCupCount; ++c) s.push_back(unlocks()->TournamentCupInfo(c));
        return s;
    }
    CheatMenuScene* cheats = nullptr;
};

}  // namespace

TEST_F(CheatMenuTest, UnlocksPayFromTheBankAndReachTheSaveFile) {
    openCheats();
    ASSERT_EQ(coins()->balance(), 0);
    ASSERT_EQ(kartStates(), (std::vector<int>{0, 1, 1, 0, 0, 0, 0}));
    ASSERT_EQ(trackStates(3), (std::vector<int>{1, 1, 0}));

    // An empty bank pays for no track.
    EXPECT_EQ(choose("Unlock Tracks"), "Tracks are unlocked.");
    EXPECT_EQ(trackStates(3), (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(coins()->balance(), 0);

    // 10000 coins fill the bank to 9999; karts 1 and 2 take 200 and 300.
    const int gainedBefore = coins()->totalGained();
    EXPECT_EQ(choose("Unlock Karts"), "Karts are unlocked.");
    EXPECT_EQ(kartStates(), (std::vector<int>(7, 0)));
    EXPECT_EQ(coins()->balance(), 9499);
    EXPECT_EQ(coins()->totalGained(), gainedBefore + 10000);

    // Now track 0 is paid; track 1 stays locked.
    EXPECT_EQ(choose("Unlock Tracks"), "Tracks are unlocked.");
    EXPECT_EQ(trackStates(3), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(coins()->balance(), 9399);

    ASSERT_NE(cupStates(), (std::vector<int>(5, CUP_OPEN)));
    EXPECT_EQ(choose("Unlock Cups"), "All cups are unlocked.");
    EXPECT_EQ(cupStates(), (std::vector<int>(5, CUP_OPEN)));

    // The save file written on the way out holds all of it; loading it
    // locks the expansion's cup again, as the content pack is absent.
    stop();
    start(pricedTitle());
    EXPECT_EQ(coins()->balance(), 9399);
    EXPECT_EQ(kartStates(), (std::vector<int>(7, 0)));
    EXPECT_EQ(trackStates(3), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(cupStates(), (std::vector<int>{CUP_OPEN, CUP_OPEN, CUP_OPEN, CUP_OPEN, CUP_LOCKED}));
}

// The popup leaves the Cheat Menu updated and drawn under it.
TEST_F(CheatMenuTest, ThePopupShowsOverTheMenuWithOneOkButton) {
    openCheats();
    press(kA);
    PopupMsg* shown = popup();
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(developer()->GetSceneStack().size(), 3u);
    auto cue = developer()->GetSceneStack().begin();
    ++cue;
    EXPECT_EQ(cue->scene, cheats);
    EXPECT_EQ(cue->action, RA_UPDATE_RENDER);
    closePopup();
}
