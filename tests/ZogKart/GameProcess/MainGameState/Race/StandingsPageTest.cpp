// The cup standings over a race on the sample title's ring: the entries
// filled from the first race, the fade and the count, the ranking with its
// ties and shared places, and what OK does after each race of the cup:
// preview, garage round, or records, badges, unlocks and the winner page;
// the cup's records as the cup records page then shows them.
#include <string>
#include <vector>

#include "General/Audio/AudioDevice.h"
#include "General/XGUI/UIButton.h"
#include "General/XGUI/UIImage.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/UISparkAnimation.h"
#include "ZogKart/GameObjects/PlayerProfile/BadgeRecord.h"
#include "ZogKart/GameObjects/PlayerProfile/CupRecordTimes.h"
#include "ZogKart/GameObjects/PlayerProfile/UnlockManager.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/TournamentTotalEndScreen.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/TournamentWinnerScreen.h"
#include "ZogKart/GameProcess/MainMenuState/Records/TournamentCupRecordMenu.h"
#include "tests/ZogKart/GameProcess/MainGameState/Race/RaceEndPageKit.h"

namespace {

using racefix::kFrame;
using Standings = XGUI::TournamentTotalEndScreen;

class CupExits : public IFrontEndReturn {
public:
    bool ReturnToFrontEnd(int32_t scene) override {
        returns.push_back(scene);
        return true;
    }
    bool EnterGarage(int32_t from) override {
        garages.push_back(from);
        return true;
    }
    std::vector<int32_t> returns;
    std::vector<int32_t> garages;
};

class StandingsPageTest : public racefix::RaceEndPageTest {
protected:
    void SetUp() override {
        RaceEndPageTest::SetUp();
        FrontEndReturn::Register(&exits);
        state->SetPlayMode(QTR_TOURNAMENT);
    }
    void TearDown() override {
        FrontEndReturn::Withdraw(&exits);
        RaceEndPageTest::TearDown();
    }
    Standings& page() const { return *static_cast<Standings*>(state->GetStaticScene(EMGS_TOURNAMENT_TOTAL_END)); }
    TournamentStanding& entry(int row) { return *state->GetMenuInfo()->mStandings[row]; }
    std::string rank(int row) const { return text(page().GetDialog(), ("rank" + std::to_string(row + 1)).c_str()); }
    // The race index set to index (the state's count from 0).
    void raceIndex(int index) {
        state->ResetTournamentTrackIndex();
        for (int i = 0; i < index; ++i) state->IncreaseTournamentTrackIndex();
    }
    // The cup's entries seated as the race's places (row r the kart at place
    // r + 1), as the first race's page leaves them.
    void seatCup() {
        for (int row = 0; row < 6; ++row) {
            int index = -1;
            entry(row).mKartSlot = race->getCarByRank(row + 1, index)->mCarIndex;
            entry(row).mStanding = row + 1;
        }
    }
    // Enters the page at the third race with the cup totals given by row
    // (after the count), then ranks them.
    void rankTotals(const std::vector<int>& totals) {
        seatCup();
        raceIndex(2);
        enterPage(page());
        for (int row = 0; row < 6; ++row) entry(row).mPoints = totals[row];
        qzk_test::captureStdout([&] { page().InitAnimation(); });
    }
    void ok() {
        qzk_test::captureStdout([&] { page().OnOK(); });
    }
    const fx32 laps[3] = {seconds(40.0), seconds(38.5), seconds(38.5)};
    CupExits exits;
};

// After the first race, the player 6th: the rows follow the race's places
// with their points; the strips fade in 11 updates (0x7F down by 5 until at
// most 0x4F, then cleared); the first row's 15 points count in 15 steps of
// 0.05 s and one more that finds nothing left; the announcer says the sixth
// place and the player's picture blinks.
TEST_F(StandingsPageTest, AfterTheFirstRaceTheRowsFadeCountAndAnnounceTheSixthPlace) {
    placeKarts(6, laps);
    raceIndex(0);
    enterPage(page());
    const int points[6] = {15, 13, 10, 7, 5, 3};
    for (int row = 0; row < 6; ++row) {
        EXPECT_EQ(entry(row).mRacePlace, row + 1);
        EXPECT_EQ(entry(row).mStanding, row + 1);
        EXPECT_EQ(entry(row).mPoints, points[row]);
        EXPECT_EQ(entry(row).mPointsToAdd, points[row]);
        EXPECT_EQ(page().GetRowBackground(row), 0x7FE8CC84u);
    }
    EXPECT_EQ(page().GetPlayerRow(), 5);
    EXPECT_EQ(page().GetAnnouncedPlace(), 6);
    EXPECT_EQ(entry(5).mKartSlot, player()->mCarIndex);
    int frames = 0;
    while (page().GetState() == Standings::STATE_ARRANGE && frames < 200) pageSteps(page(), 1), ++frames;
    ASSERT_EQ(page().GetState(), Standings::STATE_FADE);
    int fade = 0;
    while (page().GetState() == Standings::STATE_FADE && fade < 100) pageSteps(page(), 1), ++fade;
    EXPECT_EQ(fade, 11);
    EXPECT_EQ(page().GetRowBackground(0), 0u);
    ASSERT_EQ(page().GetState(), Standings::STATE_COUNT);
    Platform::Audio::clearLog();
    int steps = 0;
    while (page().GetState() == Standings::STATE_COUNT && steps < 100) pageSteps(page(), 1, 205), ++steps;
    EXPECT_EQ(steps, 16);
    EXPECT_EQ(text(page().GetDialog(), "point1"), "15");
    EXPECT_EQ(text(page().GetDialog(), "point6"), "3");
    EXPECT_EQ(page().GetState(), Standings::STATE_ANNOUNCE);
    pageSteps(page(), 120);
    const std::vector<std::string> cues = started();
    EXPECT_LT(indexOf(cues, "h_RAN_AfterTheFirstRace_1"), indexOf(cues, "h_RAN_YouAreInSixthPlace_3"));
    EXPECT_GE(indexOf(cues, "h_RAN_AfterTheFirstRace_1"), 0);
    EXPECT_EQ(count(cues, "ui_highlight1"), 1);
}

// Places shared by equal totals (30, 30, 25: 1st, 1st, 2nd); the player
// (row 3) stands ahead of an equal total, and two others keep their
// first-race order.
TEST_F(StandingsPageTest, EqualTotalsSharePlacesThePlayerAheadOthersInFirstRaceOrder) {
    placeKarts(4, laps);
    rankTotals({30, 30, 25, 30, 10, 10});
    ASSERT_EQ(page().GetPlayerRow(), 3);
    EXPECT_EQ(entry(3).mStanding, 1);
    EXPECT_EQ(entry(0).mStanding, 2);
    EXPECT_EQ(entry(1).mStanding, 3);
    EXPECT_EQ(entry(2).mStanding, 4);
    EXPECT_EQ(entry(4).mStanding, 5);
    EXPECT_EQ(entry(5).mStanding, 6);
    EXPECT_EQ(rank(3), "1st");
    EXPECT_EQ(rank(0), "1st");
    EXPECT_EQ(rank(1), "1st");
    EXPECT_EQ(rank(2), "2nd");
    EXPECT_EQ(rank(4), "3rd");
    EXPECT_EQ(rank(5), "3rd");
    EXPECT_EQ(page().GetAnnouncedPlace(), 1);
}

// 40, 40, 38, 35 with the player on 35 after the third race: the player's
// label and the announcer say 3rd (and that the next cup is unlocked) but
// the standing is 4, so no winner page and no unlocks: the cup's end goes
// to the main menu page.
TEST_F(StandingsPageTest, ThirdPlaceSharedButFourthStandingGetsNoWinnerPage) {
    placeKarts(4, laps);
    UnlockManager& unlocks = *profile->getRecord<UnlockManager>();
    unlocks.TournamentCupInfo(1) = 1;
    rankTotals({40, 40, 38, 35, 20, 10});
    EXPECT_EQ(rank(3), "3rd");
    EXPECT_EQ(entry(3).mStanding, 4);
    EXPECT_EQ(page().GetAnnouncedPlace(), 3);
    // The announcer goes by the place shown: the third place, and that the
    // next (locked) cup was unlocked, which OK then does not do.
    Platform::Audio::clearLog();
    qzk_test::captureStdout([&] { page().InitAudios(); });
    pageSteps(page(), 600);
    const std::vector<std::string> cues = started();
    EXPECT_GE(indexOf(cues, "h_RAN_YouCameInThirdPlace_5"), 0);
    EXPECT_LT(indexOf(cues, "h_RAN_YouCameInThirdPlace_5"), indexOf(cues, "h_RAN_AndYvUnlckdThNxtCp_5"));
    ok();
    EXPECT_EQ(std::count(state->pushes.begin(), state->pushes.end(), int(EMGS_TOURNAMENT_WINNER)), 0);
    EXPECT_EQ(exits.returns, std::vector<int32_t>{0});
    EXPECT_EQ(unlocks.TournamentCupInfo(1), 1);
    EXPECT_EQ(state->GetTournamentTrackIndex(), 3);
}

// OK after the first race opens the main menu on the track preview (23);
// after the second, the garage round entered from a tournament (2); the
// race index grows each time; the cup time starts at the first race and
// adds the player's race times (117.0 s each).
TEST_F(StandingsPageTest, OkAfterTheFirstAndSecondRaceGoesToThePreviewAndTheGarage) {
    placeKarts(2, laps);
    raceIndex(0);
    enterPage(page());
    ok();
    EXPECT_EQ(exits.returns, std::vector<int32_t>{23});
    EXPECT_EQ(state->GetTournamentTrackIndex(), 1);
    int32_t& cupTime = profile->getRecord<PlayerStatistic>()->value<int32_t>(PlayerStatistic::TOURNAMENT_TIME);
    EXPECT_EQ(cupTime, seconds(117.0));
    qzk_test::captureStdout([&] { page().ExitScene(); });
    seatCup();
    enterPage(page());
    ok();
    EXPECT_EQ(exits.garages, std::vector<int32_t>{2});
    EXPECT_EQ(state->GetTournamentTrackIndex(), 2);
    EXPECT_EQ(cupTime, seconds(234.0));
}

// A won cup 1: badges 1 and 5; with 4, 6 and 7 already held, badge 36 once
// and the all-gold flag; the cup's state from newly opened to open; the
// winner page pushed and told the standing, driver, cup and all-gold; every
// track this cup unlocks (the sample's tracks 4, 12 and 13) named and
// unlocked; cup 2
// newly opened; the cup's best time and standing stored.
TEST_F(StandingsPageTest, AWonCupGivesItsBadgesRecordsUnlocksAndTheWinnerPage) {
    placeKarts(1, laps);
    BadgeRecord& badges = *profile->getRecord<BadgeRecord>();
    for (int b : {4, 6, 7}) badges.issueBadge(BadgeID(b));
    UnlockManager& unlocks = *profile->getRecord<UnlockManager>();
    unlocks.TournamentCupInfo(1) = 2;
    std::vector<int> flagged;
    for (int track = 0; track < 17; ++track) {
        const UnlockInfo& info = unlocks.GetTrackUnlockInfo(track);
        if ((info.state & kLockCup) != 0 && info.cup == 2) flagged.push_back(track);
    }
    ASSERT_EQ(flagged, (std::vector<int>{4, 12, 13}));
    state->SetTrackCup(1);
    seatCup();
    raceIndex(2);
    profile->getRecord<PlayerStatistic>()->value<int32_t>(PlayerStatistic::TOURNAMENT_TIME) = seconds(200.0);
    enterPage(page());
    for (int row = 0; row < 6; ++row) entry(row).mPoints = 45 - 5 * row;
    qzk_test::captureStdout([&] { page().InitAnimation(); });
    ASSERT_EQ(entry(0).mStanding, 1);
    const std::string printed = qzk_test::captureStdout([&] { page().OnOK(); });
    EXPECT_TRUE(badges.isBadgeIssued(BadgeID(1)));
    EXPECT_TRUE(badges.isBadgeIssued(BadgeID(5)));
    EXPECT_TRUE(badges.isBadgeIssued(BadgeID(36)));
    EXPECT_TRUE(page().GetAllGold());
    EXPECT_EQ(unlocks.TournamentCupInfo(1), 0);
    EXPECT_EQ(unlocks.TournamentCupInfo(2), 2);
    EXPECT_EQ(state->pushes.back(), EMGS_TOURNAMENT_WINNER);
    EXPECT_NE(printed.find("Tournament unlocked."), std::string::npos);
    for (int track : flagged) {
        EXPECT_NE(printed.find("Track " + std::to_string(track) + " unlocked."), std::string::npos) << printed;
        EXPECT_EQ(unlocks.GetTrackUnlockInfo(track).state & kLockCup, 0) << track;
    }
    auto& winner = *static_cast<XGUI::TournamentWinnerScreen*>(state->GetStaticScene(EMGS_TOURNAMENT_WINNER));
    EXPECT_EQ(winner.GetRank(), 0);
    EXPECT_TRUE(winner.GetAllGold());
    const CupBestTime& best = profile->getRecord<PlayerStatistic>()->value<CupBestTime>(PlayerStatistic::CUP_BEST);
    EXPECT_EQ(best.bestTime[1], seconds(317.0));
    EXPECT_EQ(best.bestRank[1], 1);
    EXPECT_TRUE(exits.returns.empty());
}

// A cup's best results after its three races, each race's player laps as
// given (seconds; 0 is a lap not driven, as when another kart ends a
// jellyfish race first), the player first in every race and at the given
// standing after the third. The cup's time counts only when every race had
// its three laps: 117.0 + 120.0 + 120.0 = 357.0 s for the full cup, which
// replaces no best, a best of 0 or a slower best. A cup that lacks a lap
// leaves the best time and its driver as they were; its standing counts
// only for a cup that already has a best time, as a cup's first best time
// and first best standing are taken together.
struct CupRecord {
    double time;
    int timeDriver;
    int rank;
    int rankDriver;
};
constexpr int kPlayerDriver = -1;  // stands for the player's own driver
constexpr int kOtherDriver = 6;
using CupLaps = double[3][3];
constexpr CupLaps kFull = {{40.0, 38.5, 38.5}, {41.25, 39.0, 39.75}, {42.0, 40.5, 37.5}};
constexpr CupLaps kNoLapInSecond = {{40.0, 38.5, 38.5}, {0, 0, 0}, {42.0, 40.5, 37.5}};
constexpr CupLaps kTwoLapsInFirst = {{40.0, 38.5, 0}, {41.25, 39.0, 39.75}, {42.0, 40.5, 37.5}};
constexpr CupLaps kNoLapInLast = {{40.0, 38.5, 38.5}, {41.25, 39.0, 39.75}, {0, 0, 0}};
constexpr CupLaps kOneLapInLast = {{40.0, 38.5, 38.5}, {41.25, 39.0, 39.75}, {37.5, 0, 0}};

struct CupCase {
    const char* name;
    const CupLaps& laps;
    int standing;
    CupRecord stored;
    CupRecord expected;
};

const CupCase kCupCases[] = {
    {"every race driven in full, the cup's first result",
     kFull,
     2,
     {0, 0, 0, 0},
     {357.0, kPlayerDriver, 2, kPlayerDriver}},
    {"a slower best time is beaten, a better standing stays",
     kFull,
     2,
     {400.0, kOtherDriver, 1, kOtherDriver},
     {357.0, kPlayerDriver, 1, kOtherDriver}},
    {"a faster best time stands, an equal standing is the player's",
     kFull,
     3,
     {300.0, kOtherDriver, 3, kOtherDriver},
     {300.0, kOtherDriver, 3, kPlayerDriver}},
    {"an equal best time stands",
     kFull,
     4,
     {357.0, kOtherDriver, 2, kOtherDriver},
     {357.0, kOtherDriver, 2, kOtherDriver}},
    {"a stored best time of 0 is no record",
     kFull,
     5,
     {0, kOtherDriver, 4, kOtherDriver},
     {357.0, kPlayerDriver, 4, kOtherDriver}},
    {"no lap driven in the second race of a cup with no record: no best time, no standing",
     kNoLapInSecond,
     1,
     {0, 0, 0, 0},
     {0, 0, 0, 0}},
    {"two laps in the first race: a slower best time stands",
     kTwoLapsInFirst,
     2,
     {400.0, kOtherDriver, 2, kOtherDriver},
     {400.0, kOtherDriver, 2, kPlayerDriver}},
    {"no lap driven in the last race: the best time stands",
     kNoLapInLast,
     4,
     {500.0, kOtherDriver, 1, kOtherDriver},
     {500.0, kOtherDriver, 1, kOtherDriver}},
    {"one lap in the last race over a stored 0: no best time, the equal standing not taken",
     kOneLapInLast,
     3,
     {0, kOtherDriver, 3, kOtherDriver},
     {0, kOtherDriver, 3, kOtherDriver}},
    {"one lap in the last race over a stored 0: a better standing not taken either",
     kOneLapInLast,
     1,
     {0, kOtherDriver, 5, kOtherDriver},
     {0, kOtherDriver, 5, kOtherDriver}},
    {"no lap driven in the last race of a cup with a record: a better standing counts",
     kNoLapInLast,
     2,
     {500.0, kOtherDriver, 3, kOtherDriver},
     {500.0, kOtherDriver, 2, kPlayerDriver}},
};

class CupRecordTest : public StandingsPageTest {
protected:
    static constexpr int kCup = 2;
    CupBestTime& best() const {
        return profile->getRecord<PlayerStatistic>()->value<CupBestTime>(PlayerStatistic::CUP_BEST);
    }
    int32_t cupTime() const {
        return profile->getRecord<PlayerStatistic>()->value<int32_t>(PlayerStatistic::TOURNAMENT_TIME);
    }
    // The three races of the cup through this page, the player first in
    // each; after the third the totals put the player at standing (the
    // player's row 30 points, standing - 1 rows above at 40, the rest at
    // 10). The cup's running time after each race goes to times.
    void playCup(const CupLaps& cupLaps, int standing, int32_t (&times)[3], int cup = kCup) {
        state->SetTrackCup(cup);
        for (int r = 0; r < 3; ++r) {
            const fx32 raceLaps[3] = {seconds(cupLaps[r][0]), seconds(cupLaps[r][1]), seconds(cupLaps[r][2])};
            placeKarts(1, raceLaps);
            raceIndex(r);
            enterPage(page());
            ASSERT_EQ(page().GetPlayerRow(), 0);
            if (r == 2) {
                for (int row = 0; row < 6; ++row) entry(row).mPoints = row == 0 ? 30 : (row < standing ? 40 : 10);
                qzk_test::captureStdout([&] { page().InitAnimation(); });
                ASSERT_EQ(entry(0).mStanding, standing);
            }
            ok();
            times[r] = cupTime();
            qzk_test::captureStdout([&] { page().ExitScene(); });
        }
    }
    // The driver a case names: the player's own or the one given.
    int driver(int named) const { return named == kPlayerDriver ? int(player()->getDriverType()) : named; }
};

TEST_F(CupRecordTest, TheCupsBestTimeCountsOnlyWhenEveryRaceHadItsThreeLaps) {
    ASSERT_NE(int(player()->getDriverType()), kOtherDriver);
    for (const CupCase& c : kCupCases) {
        SCOPED_TRACE(c.name);
        best().bestTime[kCup] = seconds(c.stored.time);
        best().bestTimeDriver[kCup] = c.stored.timeDriver;
        best().bestRank[kCup] = c.stored.rank;
        best().bestRankDriver[kCup] = c.stored.rankDriver;
        int32_t times[3] = {};
        playCup(c.laps, c.standing, times);
        EXPECT_EQ(best().bestTime[kCup], seconds(c.expected.time));
        EXPECT_EQ(best().bestTimeDriver[kCup], driver(c.expected.timeDriver));
        EXPECT_EQ(best().bestRank[kCup], c.expected.rank);
        EXPECT_EQ(best().bestRankDriver[kCup], driver(c.expected.rankDriver));
        // A cup driven in full keeps its running time, race by race.
        if (&c.laps == &kFull) {
            EXPECT_EQ(times[0], seconds(117.0));
            EXPECT_EQ(times[1], seconds(237.0));
            EXPECT_EQ(times[2], seconds(357.0));
        }
    }
}

// A cup after one that lacked a lap starts its time afresh at its first
// race: driven in full, its 357.0 s and its standing (3, though the cup
// without a time stood 2nd) become the cup's first best results.
TEST_F(CupRecordTest, ACupAfterOneWithoutAllItsLapsCountsInFull) {
    int32_t times[3] = {};
    playCup(kNoLapInSecond, 2, times);
    EXPECT_EQ(best().bestTime[kCup], 0);
    EXPECT_EQ(best().bestRank[kCup], 0);
    playCup(kFull, 3, times);
    EXPECT_EQ(times[2], seconds(357.0));
    EXPECT_EQ(best().bestTime[kCup], seconds(357.0));
    EXPECT_EQ(best().bestTimeDriver[kCup], int(player()->getDriverType()));
    EXPECT_EQ(best().bestRank[kCup], 3);
    EXPECT_EQ(best().bestRankDriver[kCup], int(player()->getDriverType()));
}

// The cup records page after a cup's runs through this page. The page
// shows a cup's whole row by its best time, and lists the locked fifth cup
// once it has one; so a run without a cup time (no lap driven in its second
// race) leaves a cup with no record as it was, whatever its standing, and
// the cup's next run, driven in full (357.0 s), sets both its time and its
// standing, with that run's driver: the ranking, the trophy and the row
// voice are all the full run's.
struct RecordsPageCase {
    const char* name;
    int cup;
    int standingWithoutTime;    // the run with a lap not driven, by driver kDriverBefore
    int standingInFull;         // the run driven in full, by driver kDriverAfter
    const char* trophy;         // after the full run; null: no trophy
    int cupsBefore, cupsAfter;  // cups listed after each run
};

constexpr int kDriverBefore = 6, kDriverAfter = 3;  // Morva, then Duvo

const RecordsPageCase kRecordsPageCases[] = {
    {"cup 2, won without a cup time, then third in full", 2, 1, 3,
     "UITextureOutOfPage/mourmnament_records_bcd/tourmnament_records_gamejb3", 4, 4},
    {"the locked fifth cup, fourth without a cup time, then sixth in full", 4, 4, 6, nullptr, 4, 5},
};

class CupRecordsPageTest : public CupRecordTest {
protected:
    using Names = std::vector<std::string>;
    // The records page entered afresh on the cup (the cup shown last when
    // it is not listed), then the voice of its ranking row spoken out.
    struct Shown {
        int cups;
        int cupShown;
        std::string time, ranking;
        bool rankingDriverShown;
        std::string rankingDriver;
        bool trophyShown;
        std::string trophy;
        Names voice;
    };
    Shown showRecords(int cup) {
        XGUI::TournamentCupRecordMenu records(&*state);
        records.SetCupID(cup);
        enterPage(records);
        XGUI::UIDialog* dialog = records.GetDialog();
        auto* rankingDriver = dynamic_cast<XGUI::UIImage*>(control(dialog, "best_ranking_image"));
        auto* trophy = dynamic_cast<XGUI::UIImage*>(control(dialog, "cup_image"));
        EXPECT_NE(rankingDriver, nullptr);
        EXPECT_NE(trophy, nullptr);
        Shown shown{records.GetCupCount(),
                    records.GetCupIndex(),
                    text(dialog, "best_time_label"),
                    text(dialog, "best_ranking_label"),
                    rankingDriver != nullptr && rankingDriver->isVisible(),
                    rankingDriver != nullptr ? rankingDriver->GetImageData().path() : "",
                    trophy != nullptr && trophy->isVisible(),
                    trophy != nullptr ? trophy->GetImageData().path() : "",
                    {}};
        // The cup's own voices stopped first: the row's alone are heard.
        AudioDevice* audio = AudioDevice::sInstance();
        qzk_test::captureStdout([&] {
            audio->stopAllSequence();
            audio->StopAudioType(EAU_Voice);
            audio->StopAudioType(EAU_SFX);
        });
        pageSteps(records, 1);
        Platform::Audio::clearLog();
        qzk_test::captureStdout([&] { records.TouchDown(control(dialog, "best_ranking"), 1); });
        int frames = 0;
        while (audio->isSequencePlaying(records.GetVoiceSequence()) && frames < 3000) pageSteps(records, 1), ++frames;
        shown.voice = started();
        qzk_test::captureStdout([&] { records.ExitScene(); });
        return shown;
    }
    void drivenBy(int driverType) { player()->mDriverType = CarDriverInfo::DriverType(driverType); }
};

TEST_F(CupRecordsPageTest, ARunWithoutACupTimeGivesACupWithNoRecordNeitherTimeNorStanding) {
    UnlockManager& unlocks = *profile->getRecord<UnlockManager>();
    for (const RecordsPageCase& c : kRecordsPageCases) {
        SCOPED_TRACE(c.name);
        unlocks.TournamentCupInfo(4) = 1;
        int32_t times[3] = {};
        drivenBy(kDriverBefore);
        playCup(kNoLapInSecond, c.standingWithoutTime, times, c.cup);
        EXPECT_EQ(times[2], kNoCupTime);
        ASSERT_EQ(unlocks.TournamentCupInfo(4), 1);
        Shown shown = showRecords(c.cup);
        EXPECT_EQ(shown.cups, c.cupsBefore);
        if (c.cup < c.cupsBefore) {
            EXPECT_EQ(shown.cupShown, c.cup);
            EXPECT_EQ(shown.time, "__:__:__");
            EXPECT_EQ(shown.ranking, "__");
            EXPECT_FALSE(shown.rankingDriverShown);
            EXPECT_FALSE(shown.trophyShown);
            EXPECT_EQ(shown.voice, Names{"h_BN_BestRanking_3"});
        }

        drivenBy(kDriverAfter);
        playCup(kFull, c.standingInFull, times, c.cup);
        ASSERT_EQ(unlocks.TournamentCupInfo(4), 1);
        shown = showRecords(c.cup);
        EXPECT_EQ(shown.cups, c.cupsAfter);
        EXPECT_EQ(shown.cupShown, c.cup);
        EXPECT_EQ(shown.time, "00:05:57");
        EXPECT_EQ(shown.ranking, std::to_string(c.standingInFull));
        EXPECT_TRUE(shown.rankingDriverShown);
        EXPECT_EQ(shown.rankingDriver, "UITextureOutOfPage/character_bubble_icons/bubble_duvo");
        EXPECT_EQ(shown.trophyShown, c.trophy != nullptr);
        if (c.trophy != nullptr) EXPECT_EQ(shown.trophy, c.trophy);
        EXPECT_EQ(shown.voice, (Names{"h_BN_BestRanking_3", "h_BN_AchievedBy_1", "h_BN_Duvo_5"}));
    }
}

// Cup 3 in the top three never opens cup 4, whatever its state.
TEST_F(StandingsPageTest, TheFourthCupIsNeverOpenedByATournament) {
    placeKarts(1, laps);
    UnlockManager& unlocks = *profile->getRecord<UnlockManager>();
    const int cup4 = unlocks.TournamentCupInfo(4);
    state->SetTrackCup(3);
    rankTotals({45, 40, 35, 30, 25, 20});
    const std::string printed = qzk_test::captureStdout([&] { page().OnOK(); });
    EXPECT_EQ(unlocks.TournamentCupInfo(4), cup4);
    EXPECT_EQ(printed.find("Tournament unlocked."), std::string::npos);
    EXPECT_TRUE(profile->getRecord<BadgeRecord>()->isBadgeIssued(BadgeID(3)));
}

// OK is refused before the page is ready; once ready, A and "btn_ok" in one
// frame carry the cup on once: one race index more, one "ui_select".
TEST_F(StandingsPageTest, OkWaitsForTheAnnouncementAndActsOncePerVisit) {
    placeKarts(3, laps);
    raceIndex(0);
    enterPage(page());
    auto press = [&] {
        qzk_test::captureStdout([&] {
            page().InputMsgHandler(InputMessage{IMT_KEY_DOWN, BUTTON_A, 0, 0});
            page().EventHandler(XGUI::kUIEventPressed, control(page().GetDialog(), "btn_ok"), nullptr);
        });
    };
    press();
    EXPECT_EQ(state->GetTournamentTrackIndex(), 0);
    int frames = 0;
    while (page().GetState() != Standings::STATE_READY && frames < 3000) pageSteps(page(), 1), ++frames;
    ASSERT_EQ(page().GetState(), Standings::STATE_READY);
    Platform::Audio::clearLog();
    press();
    press();
    EXPECT_EQ(state->GetTournamentTrackIndex(), 1);
    EXPECT_EQ(exits.returns, std::vector<int32_t>{23});
    EXPECT_EQ(count(started(), "ui_select"), 1);
}

// After the second race the points count first, then the rows slide one
// pixel an update to their new standings (26 pixels a standing), then fade
// and the announcer gives the new place. The player won race 1 (15) and is
// 6th in race 2 (+3: 18); the others move up one place each: 13 + 15 = 28,
// 10 + 13 = 23, 7 + 10 = 17, 5 + 7 = 12, 3 + 5 = 8. The player slides from
// the first strip (y 24) two standings down (y 76): 53 moves, one pixel
// past, then put on the target in the 54th update, in which nothing moved.
TEST_F(StandingsPageTest, AfterTheSecondRaceTheRowsCountThenSlideToTheirNewStandings) {
    placeKarts(1, laps);
    seatCup();
    const int first[6] = {15, 13, 10, 7, 5, 3};
    for (int row = 0; row < 6; ++row) {
        entry(row).mPoints = first[row];
        entry(row).mPointsToAdd = 0;
    }
    placeKarts(6, laps);
    raceIndex(1);
    Platform::Audio::clearLog();
    enterPage(page());
    ASSERT_EQ(page().GetState(), Standings::STATE_COUNT);
    ASSERT_EQ(page().GetPlayerRow(), 0);
    int frames = 0;
    while (page().GetState() == Standings::STATE_COUNT && frames < 1000) pageSteps(page(), 1), ++frames;
    ASSERT_EQ(page().GetState(), Standings::STATE_ARRANGE);
    const int totals[6] = {18, 28, 23, 17, 12, 8}, standings[6] = {3, 1, 2, 4, 5, 6};
    for (int row = 0; row < 6; ++row) {
        EXPECT_EQ(entry(row).mPoints, totals[row]) << row;
        EXPECT_EQ(entry(row).mStanding, standings[row]) << row;
    }
    EXPECT_EQ(rank(0), "3rd");
    EXPECT_EQ(rank(1), "1st");
    EXPECT_EQ(page().GetAnnouncedPlace(), 3);
    int slide = 0;
    while (page().GetState() == Standings::STATE_ARRANGE && slide < 1000) pageSteps(page(), 1), ++slide;
    EXPECT_EQ(slide, 54);
    const int ys[6] = {76, 24, 50, 102, 128, 154};
    for (int row = 0; row < 6; ++row)
        EXPECT_EQ(control(page().GetDialog(), ("container" + std::to_string(row + 1)).c_str())->GetPosY(), ys[row])
            << row;
    int fade = 0;
    while (page().GetState() == Standings::STATE_FADE && fade < 100) pageSteps(page(), 1), ++fade;
    EXPECT_EQ(fade, 11);
    EXPECT_EQ(page().GetState(), Standings::STATE_ANNOUNCE);
    pageSteps(page(), 200);
    const std::vector<std::string> cues = started();
    EXPECT_GE(indexOf(cues, "h_RAN_InTheOverallTournament_1"), 0);
    EXPECT_LT(indexOf(cues, "h_RAN_InTheOverallTournament_1"), indexOf(cues, "h_RAN_YouAreNowInThirdPlace_3"));
    EXPECT_EQ(count(cues, "ui_highlight1"), 1);
}

// A standings page of a state without a cup's entries shows its page and
// does nothing else: no count, and OK carries nothing on.
TEST_F(StandingsPageTest, WithoutTheCupsEntriesThePageDoesNothing) {
    GameState owner;
    Standings lone(&owner);
    enterPage(lone);
    pageSteps(lone, 100);
    EXPECT_EQ(lone.GetState(), Standings::STATE_ARRANGE);
    qzk_test::captureStdout([&] {
        lone.InputMsgHandler(InputMessage{IMT_KEY_DOWN, BUTTON_A, 0, 0});
        lone.OnOK();
        lone.ExitScene();
    });
    EXPECT_TRUE(exits.returns.empty());
    EXPECT_TRUE(exits.garages.empty());
}

}  // namespace
