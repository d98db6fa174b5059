// The cup records page on the menu bench with profiles of the profile
// record: an unfinished cup, rankings with and without a trophy by pixel
// readback, the cups listed by the fifth cup's state, paging with the
// arrows' pictures, the row voices and the cup kept between visits.
#include "General/XGUI/UIStatic.h"
#include "ZogKart/GameObjects/PlayerProfile/UnlockManager.h"
#include "ZogKart/GameProcess/MainMenuState/Records/TournamentCupRecordMenu.h"
#include "tests/ZogKart/GameProcess/MainMenuState/RecordPagesFixture.h"

namespace menu_test {
namespace {

using Names = std::vector<std::string>;
using qzk_test::Rgba;
using XGUI::TournamentCupRecordMenu;

const Rgba kPageButton{60, 60, 60, 255};  // the bench's "button" picture

class CupRecordsTest : public RecordPagesBench {
protected:
    TournamentCupRecordMenu* cupPage() const { return page<TournamentCupRecordMenu>(EMMS_CUP_RECORD); }
    CupBestTime& best() const { return stats().value<CupBestTime>(PlayerStatistic::CUP_BEST); }
    std::string text(const char* name) const {
        return dynamic_cast<XGUI::UIStatic*>(cupPage()->GetDialog()->GetControl(name))->GetText();
    }
    // What the screen shows at the centre of a picture; black when hidden.
    struct Shown {
        Rgba cupName, timeDriver, rankDriver, trophy, left, right;
    };
    Shown shown() {
        const std::vector<Rgba> shot = qzk_test::screenShot([&] { state->Render(); });
        auto at = [&](int x, int y, int size) { return qzk_test::pixelAt(shot, x + size / 2, y + size / 2); };
        return Shown{at(kCupNameX + 50, kCupNameY, 30),    at(kDriverX, kTimeRowY, kDriverSize),
                     at(kDriverX, kRankRowY, kDriverSize), at(kTrophyX, kTrophyY, kTrophySize),
                     at(kLeftArrowX, kArrowY, kArrowSize), at(kRightArrowX, kArrowY, kArrowSize)};
    }
    // Cup c finished in time t (fx32) at ranking r, driven by d.
    void finished(int cup, int32_t time, int ranking, int timeDriver, int rankDriver) {
        best().bestTime[cup] = time;
        best().bestTimeDriver[cup] = timeDriver;
        best().bestRank[cup] = ranking;
        best().bestRankDriver[cup] = rankDriver;
    }
};

TEST_F(CupRecordsTest, ACupNeverFinishedShowsPlaceholdersWithoutPicturesOrTrophy) {
    startRecords();
    open(EMMS_CUP_RECORD);
    EXPECT_EQ(text("best_time_label"), "__:__:__");
    EXPECT_EQ(text("best_ranking_label"), "__");
    EXPECT_EQ(text("best_time"), "Best Time: ");
    const Shown s = shown();
    EXPECT_EQ(s.cupName, cupNameColour(0));
    EXPECT_EQ(s.timeDriver, qzk_test::kBlack);
    EXPECT_EQ(s.rankDriver, qzk_test::kBlack);
    EXPECT_EQ(s.trophy, qzk_test::kBlack);
    EXPECT_EQ(s.left, qzk_test::kBlack);  // no cup to the left
    EXPECT_EQ(s.right, kPageButton);
}

// A best time below 0 (never written by the game, only by editing a save)
// is no record, like the 0 of a cup never finished: the page shows the
// placeholders and no picture, and a row's voice is its title alone.
TEST_F(CupRecordsTest, ANegativeBestTimeIsNoRecord) {
    startRecords();
    finished(0, -4096, 2, 3, 6);
    open(EMMS_CUP_RECORD);
    EXPECT_EQ(text("best_time_label"), "__:__:__");
    EXPECT_EQ(text("best_ranking_label"), "__");
    const Shown s = shown();
    EXPECT_EQ(s.timeDriver, qzk_test::kBlack);
    EXPECT_EQ(s.rankDriver, qzk_test::kBlack);
    EXPECT_EQ(s.trophy, qzk_test::kBlack);
    key(kDown);
    speakOut();
    EXPECT_EQ(sounds(), Names{"h_BN_BestRanking_3"});
}

struct RankingCase {
    int ranking;
    bool trophy;
};

class CupRankingTest : public CupRecordsTest, public ::testing::WithParamInterface<RankingCase> {};

TEST_P(CupRankingTest, RankingsOneToThreeShowTheirTrophyWorseOnesNone) {
    const RankingCase& c = GetParam();
    startRecords();
    finished(0, 3725 * 4096 + 2048, c.ranking, 2, 5);
    open(EMMS_CUP_RECORD);
    EXPECT_EQ(text("best_time_label"), "01:02:05");
    EXPECT_EQ(text("best_ranking_label"), std::to_string(c.ranking));
    const Shown s = shown();
    EXPECT_EQ(s.timeDriver, bubbleColour(2));
    EXPECT_EQ(s.rankDriver, bubbleColour(5));
    EXPECT_EQ(s.trophy, c.trophy ? trophyColour(c.ranking) : qzk_test::kBlack) << c.ranking;
}

INSTANTIATE_TEST_SUITE_P(Rankings, CupRankingTest,
                         ::testing::Values(RankingCase{1, true}, RankingCase{2, true}, RankingCase{3, true},
                                           RankingCase{4, false}, RankingCase{6, false},
                                           // A time without a ranking (not written by the game): no trophy.
                                           RankingCase{0, false}));

struct CountCase {
    const char* what;
    int fifthState;     // TOURNAMENTCUPINFO of the fifth cup
    int32_t fifthTime;  // its best time
    int cups;
};

class CupCountTest : public CupRecordsTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(CupCountTest, TheFifthCupIsListedUnlessLockedAndNeverFinished) {
    const CountCase& c = GetParam();
    startRecords();
    profile->getRecord<UnlockManager>()->TournamentCupInfo(4) = c.fifthState;
    best().bestTime[4] = c.fifthTime;
    open(EMMS_CUP_RECORD);
    EXPECT_EQ(cupPage()->GetCupCount(), c.cups) << c.what;
    for (int i = 0; i < 6; ++i) key(kRight);
    EXPECT_EQ(cupPage()->GetCupIndex(), c.cups - 1) << c.what;
    EXPECT_EQ(shown().cupName, cupNameColour(c.cups - 1)) << c.what;
    EXPECT_EQ(shown().right, qzk_test::kBlack) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Counts, CupCountTest,
                         ::testing::Values(CountCase{"locked, never finished", 1, 0, 4},
                                           CountCase{"locked, finished once", 1, 40960, 5},
                                           CountCase{"unlocked", 0, 0, 5}, CountCase{"newly unlocked", 2, 0, 5}));

TEST_F(CupRecordsTest, StepsLightTheArrowOfTheirDirectionWithUiMoveOneAndTheEndsAreSilent) {
    startRecords();
    open(EMMS_CUP_RECORD);
    key(kLeft);  // at cup 0
    EXPECT_EQ(sounds(), Names{});
    key(kRight);
    EXPECT_EQ(sounds(), Names{"ui_move_1"});
    Shown s = shown();
    EXPECT_EQ(s.left, arrowColour(0));   // "choose_direction_01"
    EXPECT_EQ(s.right, arrowColour(3));  // "choose_direction_0202"
    EXPECT_EQ(s.cupName, cupNameColour(1));
    key(kLeft);
    s = shown();
    EXPECT_EQ(s.left, qzk_test::kBlack);  // back on cup 0
    EXPECT_EQ(s.right, arrowColour(2));   // "choose_direction_02"
    key(kRight);
    key(kLeft);
    EXPECT_EQ(shown().left, qzk_test::kBlack);
    key(kRight);
    key(kRight);
    EXPECT_EQ(shown().left, arrowColour(0));
    // Touching the arrows pages as the keys do.
    tap(kLeftArrowX + 5, kArrowY + 5);
    EXPECT_EQ(cupPage()->GetCupIndex(), 1);
    EXPECT_EQ(shown().left, arrowColour(1));  // "choose_direction_0101"
}

TEST_F(CupRecordsTest, RowVoicesSayTheTitleAchievedByAndTheDriverOrTheTitleAlone) {
    startRecords();
    finished(1, 40960, 2, 3, 6);
    open(EMMS_CUP_RECORD);
    key(kDown);  // cup 0, no record: row 1's title alone
    speakOut();
    EXPECT_EQ(sounds(), Names{"h_BN_BestRanking_3"});
    EXPECT_EQ(startCount("ui_move_1"), 0);  // up and down make no move sound here
    key(kRight);
    Platform::Audio::clearLog();
    key(kUp);  // from row 1 to row 0
    speakOut();
    EXPECT_EQ(sounds(), (Names{"h_BN_BestTime_1", "h_BN_AchievedBy_1", "h_BN_Duvo_5"}));
    Platform::Audio::clearLog();
    key(kUp);  // from row 0 round to row 1
    speakOut();
    EXPECT_EQ(sounds(), (Names{"h_BN_BestRanking_3", "h_BN_AchievedBy_1", "h_BN_Morva_5"}));
}

TEST_F(CupRecordsTest, ReopeningKeepsTheCupShownLast) {
    startRecords();
    open(EMMS_CUP_RECORD);
    key(kRight);
    key(kRight);
    key(kB);
    EXPECT_EQ(stack(), Names{"MainMenuScene"});
    EXPECT_EQ(startCount("ui_cancel"), 1);
    open(EMMS_CUP_RECORD);
    EXPECT_EQ(cupPage()->GetCupIndex(), 2);
    EXPECT_EQ(shown().cupName, cupNameColour(2));
}

TEST_F(CupRecordsTest, TheHintKeyIsInvalid) {
    startRecords();
    open(EMMS_CUP_RECORD);
    key(kHint);
    EXPECT_EQ(sounds(), Names{"ui_invalid"});
}

}  // namespace
}  // namespace menu_test
