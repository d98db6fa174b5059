// The records' own behaviour: coins, badges, unlocks, levels, the custom
// word list, the small records and the content packs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZogKart/GameObjects/PlayerProfile/BadgeRecord.h"
#include "ZogKart/GameObjects/PlayerProfile/CoinMan.h"
#include "ZogKart/GameObjects/PlayerProfile/CyoData.h"
#include "ZogKart/GameObjects/PlayerProfile/LevelRecord.h"
#include "ZogKart/GameObjects/PlayerProfile/MicromodState.h"
#include "ZogKart/GameObjects/PlayerProfile/PageVisitRec.h"
#include "ZogKart/GameObjects/PlayerProfile/PcMicroMod.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerStatistic.h"
#include "ZogKart/GameObjects/PlayerProfile/ProfileDataReader.h"
#include "ZogKart/GameObjects/PlayerProfile/ProfileDataWriter.h"
#include "ZogKart/GameObjects/PlayerProfile/TutorialRecord.h"
#include "ZogKart/GameObjects/PlayerProfile/UnlockManager.h"
#include "tests/ZogKart/GameObjects/PlayerProfile/ProfileTestEnv.h"

using profile_test::ProfileEnv;
using qzk_test::captureStdout;

namespace {

// Each test starts from a fresh profile made after the environment's setup, so its records read
// the environment's unlock settings and packs.
class RecordTest : public ProfileEnv {
protected:
    void SetUp() override {
        ProfileEnv::SetUp();
        newProfile();
    }
    // Saves at exit and loads into a new profile, as a restart does.
    void restart() {
        // The save must run before newProfile, because newProfile deletes the current profile; the
        // output of both steps is captured and discarded.
        captureStdout([&] { profile->save(); });
        captureStdout([&] { newProfile().load(); });
        // A failed load stops the test here, so later rec<T>() calls never read records from a
        // half-loaded profile.
        ASSERT_EQ(profile->loadResult(), PlayerProfile::LOAD_DONE);
    }
};

// ------------------------------------------------------------------ coins

TEST_F(RecordTest, CollectCapsTheBalanceButCommitDoesNot) {
    // collect caps the balance at 9999 but counts every coin in totalGained: 9980 + 50 gives a
    // balance of 9999 and a total of 10030.
    CoinMan& c = rec<CoinMan>();
    c.collect(9980);
    c.collect(50);
    EXPECT_EQ(c.balance(), 9999);
    EXPECT_EQ(c.totalGained(), 10030);

    // This CoinMan is a local object, not the profile's record. current(true) adds the pending
    // race coins to the balance and caps the sum (9980 + 50 shows 9999), while raceCommit adds
    // them uncapped (10030).
    CoinMan d;
    d.collect(9980);
    d.raceStart();
    d.raceCollect(50);
    EXPECT_EQ(d.current(false), 9980);
    EXPECT_EQ(d.current(true), 9999);
    d.raceCommit();
    EXPECT_EQ(d.balance(), 10030);
    // After the commit the balance is 10030, yet current(false) still shows 9999; use(100)
    // subtracts from the real balance, leaving 9930.
    EXPECT_EQ(d.current(false), 9999);
    EXPECT_TRUE(d.use(100));
    EXPECT_EQ(d.balance(), 9930);
}

// Outside a race, raceCollect only prints. A second raceStart drops the 7 pending coins, and a
// second raceCommit only prints; use refuses zero, negative amounts and amounts above the balance.
TEST_F(RecordTest, RaceTransactionOutsideARaceOnlyPrints) {
    CoinMan& c = rec<CoinMan>();
    EXPECT_EQ(captureStdout([&] { c.raceCollect(5); }), "[CoinMan] Transaction: Not in a race.\n");
    c.raceStart();
    c.raceCollect(7);
    EXPECT_EQ(captureStdout([&] { c.raceStart(); }), "[CoinMan] Transaction: Previous race data rollback.\n");
    EXPECT_EQ(c.current(true), 0);
    c.raceCollect(3);
    c.raceCommit();
    EXPECT_EQ(captureStdout([&] { c.raceCommit(); }), "[CoinMan] Transaction: Cannot commit - not in a race.\n");
    EXPECT_EQ(c.balance(), 3);
    EXPECT_EQ(c.totalGained(), 3);
    for (int n : {0, -5, 4}) EXPECT_FALSE(c.use(n)) << n;
    EXPECT_EQ(c.balance(), 3);
    // tryuse only checks that 3 coins are there and leaves the balance unchanged.
    EXPECT_TRUE(c.tryuse(3));
    EXPECT_EQ(c.balance(), 3);
}

// The badge follows totalGained, not the balance: 600 collected and spent plus 399 makes 999, and
// the committed race coin makes 1000. BADGE_COINS1000 is id 26, mapped to 28 and logged as 29.
TEST_F(RecordTest, CoinBadgeComesWithTheThousandthCoinGainedEvenAfterSpending) {
    CoinMan& c = rec<CoinMan>();
    BadgeRecord& b = rec<BadgeRecord>();
    c.collect(600);
    EXPECT_TRUE(c.use(600));
    c.collect(399);
    EXPECT_FALSE(b.isBadgeIssued(BADGE_COINS1000));
    c.raceStart();
    c.raceCollect(1);
    c.raceCommit();
    EXPECT_TRUE(b.isBadgeIssued(BADGE_COINS1000));
    EXPECT_EQ(log.achievements(), std::vector<uint16_t>{29});  // reported as achievement 28
}

// ----------------------------------------------------------------- badges

TEST_F(RecordTest, SortPutsTheLatestIssuedFirstThenTheRestById) {
    // The issued badges are 26, 3 and 9, in that order, so sort puts them last-issued first (9, 3,
    // 26) and then the other ids in ascending order. issueOrder counts issues from zero, so the
    // third is 2.
    BadgeRecord& b = rec<BadgeRecord>();
    for (BadgeID id : {BADGE_COINS1000, BADGE_FINISHED_CUP4, BADGE_GADGET1_CLEARED}) b.issueBadge(id);
    int ids[BADGE_NUM];
    b.sort(ids);
    std::vector<int> expect = {9, 3, 26};
    for (int i = 0; i < BADGE_NUM; ++i)
        if (i != 3 && i != 9 && i != 26) expect.push_back(i);
    EXPECT_EQ(std::vector<int>(ids, ids + BADGE_NUM), expect);
    EXPECT_EQ(b.issueOrder(BADGE_GADGET1_CLEARED), 2);
}

// The repeat issue changes nothing: one issued badge, one popup in the badge manager's menu list,
// and one logged achievement. BADGE_GOLD_ALL_CUPS is id 36, which maps to 49 and is logged as 50.
TEST_F(RecordTest, IssuingTwiceChangesNothingTheSecondTime) {
    BadgeRecord& b = rec<BadgeRecord>();
    b.issueBadge(BADGE_GOLD_ALL_CUPS);
    b.issueBadge(BADGE_GOLD_ALL_CUPS);
    EXPECT_EQ(b.issuedCount(), 1);
    EXPECT_EQ(b.issueOrder(BADGE_GOLD_ALL_CUPS), 0);
    EXPECT_EQ(badges().GetBageMenuList().size(), 1u);
    EXPECT_EQ(log.achievements(), std::vector<uint16_t>{50});
}

TEST_F(RecordTest, EachBadgeIsReportedAsItsAchievementNumber) {
    BadgeRecord& b = rec<BadgeRecord>();
    for (int id = 0; id < BADGE_NUM; ++id) b.issueBadge(static_cast<BadgeID>(id));
    ASSERT_EQ(log.achievements().size(), 37u);
    for (int id = 0; id < BADGE_NUM; ++id) {
        // Ids 0 to 3 keep their number, 4 to 7 gain 1, 8 to 35 gain 2, and 36 becomes 49; for
        // example, id 26 gives 28. The numbers 4, 9 and 38 to 48 therefore belong to no badge.
        int number = id < 4 ? id : id < 8 ? id + 1 : id < 36 ? id + 2 : 49;
        EXPECT_EQ(log.achievements()[id], number + 1) << id;  // device ids count from 1
    }
    EXPECT_EQ(badges().GetBageMenuList().size(), 37u);
}

TEST_F(RecordTest, BadgeInfoGivesTheConditionText) {
    BadgeRecord& b = rec<BadgeRecord>();
    // A backslash breaks the label's line; the cup texts end with the word "Cup".
    const struct {
        BadgeID id;
        const char* condition;
    } cases[] = {
        {BADGE_FINISHED_CUP1, "Finished Cup 1\\ - Tambrel Cup"},
        {BADGE_GOLD_CUP2, "Get gold cup in Cup 2\\- Dorvby Rocket Cup"},
        {BADGE_GOLD_CUP3, "Get gold cup in Cup 3\\-Orva Lune Cup"},
        {BADGE_FINISHED_CUP4, "Finished Cup 4\\ - Velmara Cup"},
        {BADGE_GOLD_ALL_CUPS, "Get gold on all cups"},
    };
    for (const auto& c : cases) EXPECT_EQ(b.getBadgeInfo(c.id).condition, c.condition) << c.id;
    // Every badge title must be between 7 and 26 characters long.
    for (int id = 0; id < BADGE_NUM; ++id) {
        size_t n = b.getBadgeInfo(static_cast<BadgeID>(id)).title.size();
        EXPECT_TRUE(n >= 7 && n <= 26) << id;
    }
}

// ---------------------------------------------------------------- unlocks

struct ParseCase {
    const char* line;
    int price, cup, expansion, state;
};

// The cases fix the state bits: 1 for a positive price, 2 for a cup, 4 for an expansion; "150,2"
// gives 1 | 2 = 3. Blanks before a comma still let "25" become the price. A four-field line, a
// negative price or an empty line leaves state 0, an oversized price clamps to 2147483647, and
// trailing text after a number is ignored.
TEST(UnlockParseTest, FieldsSetPriceCupAndExpansion) {
    const ParseCase cases[] = {
        {"150,2", 150, 2, 0, 3},      {"0,0,1", 0, 0, 1, 4},   {"  ,25", 25, 0, 0, 1},
        {"1,2,3,4", 0, 0, 0, 0},      {"\t7 , 1", 7, 1, 0, 3}, {"-5,0,0", -5, 0, 0, 0},
        {"99999999999,0", 2147483647, 0, 0, 1}, {"", 0, 0, 0, 0}, {"12abc", 12, 0, 0, 1},
    };
    for (const ParseCase& c : cases) {
        UnlockInfo e;
        UnlockManager::ParseLine(e, c.line);
        EXPECT_EQ(e.price, c.price) << c.line;
        EXPECT_EQ(e.cup, c.cup) << c.line;
        EXPECT_EQ(e.expansion, c.expansion) << c.line;
        EXPECT_EQ(e.state, c.state) << c.line;
    }
}

// A track locked by a cup past the fifth keeps its lock and is reported as
// its line loads (the notice has no name for that cup); cups 1 to 5, and a
// kart's cup field, are not.
TEST(UnlockParseTest, ATrackWaitingForACupPastTheLastIsReported) {
    struct TraceCase {
        int type;
        const char* line;
        bool reported;
    };
    // Only track lines with a cup above 5 print the notice; a kart line with cup 9 stays quiet.
    const TraceCase cases[] = {{UNLOCK_TRACK, "0,6", true},  {UNLOCK_TRACK, "40,12", true},
                               {UNLOCK_TRACK, "0,5", false}, {UNLOCK_TRACK, "0,1", false},
                               {UNLOCK_TRACK, "0,0", false}, {UNLOCK_KART, "0,9", false}};
    for (const TraceCase& c : cases) {
        UnlockInfo e;
        e.id = 7;
        e.type = c.type;
        const std::string out = captureStdout([&] { UnlockManager::ParseLine(e, c.line); });
        EXPECT_EQ(out.find("TrackUnlock: track 7 waits for cup") != std::string::npos, c.reported) << c.line << out;
        if (c.reported) {
            // The notice names the parsed cup as "cup N,", and the cup bit stays set in the state.
            EXPECT_NE(out.find(std::string("cup ") + std::to_string(e.cup) + ","), std::string::npos) << out;
            EXPECT_EQ(e.state & 2, 2) << c.line;
        }
    }
}

// The track settings use CRLF line endings and have an empty line after track 7. That line is not
// counted, so the "0" after it is track 8 and "120" is track 9; the "#" line is not counted as a
// kart or a track either.
TEST_F(RecordTest, SettingsSkipCommentsAndEmptyLinesAlsoWithCarriageReturns) {
    UnlockManager& u = rec<UnlockManager>();
    const int karts[] = {0, 0, 0, 1, 3, 4, 5};
    const int tracks[] = {0, 0, 0, 0, 1, 2, 3, 2, 0, 1, 0, 0, 4, 4, 5, 0, 0};
    for (int d = 0; d < 7; ++d) EXPECT_EQ(u.GetKartUnlockInfo(d).state, karts[d]) << d;
    for (int t = 0; t < 17; ++t) {
        EXPECT_EQ(u.GetTrackUnlockInfo(t).state, tracks[t]) << t;
        EXPECT_EQ(u.GetTrackUnlockInfo(t).type, UNLOCK_TRACK);
    }
    EXPECT_EQ(u.GetTrackUnlockInfo(7).cup, 3);
    EXPECT_EQ(u.GetTrackUnlockInfo(9).price, 120);
}

TEST_F(RecordTest, UnlockingCostsCoinsAndRefusesWhenTooFew) {
    // Only track 0 (150 coins) and kart 6 (40 coins) stay locked. newProfile builds a new
    // UnlockManager, which reads the settings just packed.
    packSettings("0\n0\n0\n0\n0\n0\n40\n", std::string("150\n") + "0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n");
    newProfile();
    UnlockManager& u = rec<UnlockManager>();
    CoinMan& c = rec<CoinMan>();
    c.collect(149);
    bool ok = true;
    EXPECT_EQ(captureStdout([&] { ok = u.UnlockTrack(0); }), "Not enough coins. Unlock track failed.\n");
    EXPECT_FALSE(ok);
    c.collect(1);
    // The payment of 150 coins leaves 0. Since track 0 was the only locked track, opening it also
    // issues BADGE_ALL_TRACKS.
    EXPECT_TRUE(u.UnlockTrack(0));
    EXPECT_EQ(c.balance(), 0);
    EXPECT_EQ(u.GetTrackUnlockInfo(0).state, 0);
    EXPECT_TRUE(rec<BadgeRecord>().isBadgeIssued(BADGE_ALL_TRACKS));
    EXPECT_TRUE(u.UnlockTrack(0));  // already open: free

    EXPECT_EQ(captureStdout([&] { u.UnlockKart(6); }), "Not enough coins. Unlock kart failed.\n");
    EXPECT_NE(u.GetKartUnlockInfo(6).state, 0);
    c.collect(40);
    // Kart 6 was the last locked kart, so paying its 40 coins issues BADGE_ALL_CHARACTERS.
    u.UnlockKart(6);
    EXPECT_EQ(u.GetKartUnlockInfo(6).state, 0);
    EXPECT_EQ(c.balance(), 0);
    EXPECT_TRUE(rec<BadgeRecord>().isBadgeIssued(BADGE_ALL_CHARACTERS));
}

TEST_F(RecordTest, CupOnlyLocksOpenForNothingAndExpansionItemsCountAsOpen) {
    UnlockManager& u = rec<UnlockManager>();
    // Track 5's "0,1" sets only the cup bit, so it opens for free. Tracks 4, 6, 9 and 14 are still
    // locked, so no badge yet.
    EXPECT_TRUE(u.UnlockTrack(5));  // cup bit only
    EXPECT_EQ(u.GetTrackUnlockInfo(5).state, 0);
    EXPECT_FALSE(rec<BadgeRecord>().isBadgeIssued(BADGE_ALL_TRACKS));
    // 1000 coins cover the remaining prices 100 + 50 + 120 + 80 = 350.
    rec<CoinMan>().collect(1000);
    u.unlockAllTrack();
    // Tracks 12 to 14 belong to the absent expansion: 12 and 13 cost nothing
    // and open, 14 (80 coins) opens too; all count as open for the badge.
    EXPECT_TRUE(rec<BadgeRecord>().isBadgeIssued(BADGE_ALL_TRACKS));
    EXPECT_TRUE(UnlockManager::IsEverythingUnlocked(&u.GetTrackUnlockInfo(0), 17));
}

TEST_F(RecordTest, ExpansionBitFollowsThePackAtEveryStart) {
    // With no expansion pack, cup 4 is locked and track 14 ("80,0,1") has state 1 | 4 = 5.
    EXPECT_EQ(rec<UnlockManager>().TournamentCupInfo(4), CUP_LOCKED);
    EXPECT_EQ(rec<UnlockManager>().GetTrackUnlockInfo(14).state, 5);
    restart();
    // setPacks makes a new content-pack object, which the following restart's load reads; the
    // first restart saved the state without the pack.
    setPacks({MICROMOD_KART_TRACK_EXPANSION});
    restart();
    UnlockManager& u = rec<UnlockManager>();
    EXPECT_EQ(u.GetTrackUnlockInfo(14).state, 1);  // bit 4 lost with the pack present
    // Kart 5 ("0,0,1") had only the expansion bit, so with the pack present it is open.
    EXPECT_EQ(u.GetKartUnlockInfo(5).state, 0);
    EXPECT_EQ(u.TournamentCupInfo(4), CUP_NEW);
    // TournamentCupInfo returns a reference, so this assignment changes the stored cup state, and
    // the next restart shows it is saved.
    u.TournamentCupInfo(4) = CUP_OPEN;
    restart();
    EXPECT_EQ(rec<UnlockManager>().TournamentCupInfo(4), CUP_OPEN);
    setPacks({});
    restart();
    EXPECT_EQ(rec<UnlockManager>().GetTrackUnlockInfo(14).state, 5);  // regained without it
    EXPECT_EQ(rec<UnlockManager>().TournamentCupInfo(4), CUP_LOCKED);  // a saved 0 loads as 1
}

TEST_F(RecordTest, MusicFollowsItsPackAndPlaysOnItsTracks) {
    UnlockManager& u = rec<UnlockManager>();
    // The environment provides MICROMOD_BACKGROUND_MUSIC_1 and _3 but not _2, so music 1 cannot be
    // switched on.
    EXPECT_EQ(u.GetMusicUnlockInfo(1).state, 0);
    u.UnlockMusic(1, true);  // absent pack: stays off
    EXPECT_EQ(u.GetMusicUnlockInfo(1).state, 0);
    u.UnlockMusic(0, true);
    u.UnlockMusic(2, true);
    u.UnlockMusic(2, false);
    EXPECT_TRUE(u.IsTrackMicromodMusicUnlocked(0));
    EXPECT_TRUE(u.IsTrackMicromodMusicUnlocked(8));
    EXPECT_FALSE(u.IsTrackMicromodMusicUnlocked(2));
    EXPECT_FALSE(u.IsTrackMicromodMusicUnlocked(9));
    EXPECT_FALSE(u.IsTrackMicromodMusicUnlocked(16));
    EXPECT_STREQ(UnlockManager::kMusicInfo[0].cue, "QLM_bonus1");
    restart();
    // Music 0 was switched on and saves as state 2. When its pack is gone at the next load, the
    // saved 2 is dropped, and music 2, whose pack is present but which was switched off, loads as
    // 1.
    EXPECT_EQ(rec<UnlockManager>().GetMusicUnlockInfo(0).state, 2);
    setPacks({MICROMOD_BACKGROUND_MUSIC_3});
    restart();
    EXPECT_EQ(rec<UnlockManager>().GetMusicUnlockInfo(0).state, 0);  // a saved 2 is ignored
    EXPECT_EQ(rec<UnlockManager>().GetMusicUnlockInfo(2).state, 1);
}

using RecordDeathTest = RecordTest;

// Each accessor asserts its index range. The regexes escape the parentheses because EXPECT_DEATH
// matches a regular expression against the assertion text; kart index 7 equals DRIVER_NUM.
TEST_F(RecordDeathTest, OutOfRangeUnlockIndexesStop) {
    UnlockManager& u = rec<UnlockManager>();
    EXPECT_DEATH(u.TournamentCupInfo(5), "index >= 0 && index < mTournamentCupInfo.size\\(\\)");
    EXPECT_DEATH(u.UnlockKart(7), "driver >= 0 && driver < CarDriverInfo::DRIVER_NUM");
    EXPECT_DEATH(u.GetTrackUnlockInfo(-1), "trackId >= 0 && trackId < TRACK_NUM");
}

TEST_F(RecordDeathTest, OutOfRangeBadgeAndTutorialIdsStop) {
    EXPECT_DEATH(rec<BadgeRecord>().issueBadge(BADGE_NUM), "id >= 0 && id < BADGE_NUM");
    EXPECT_DEATH(rec<TutorialRecord>().setPlayed(TutorialRecord::tiNum), "id >= 0 && id < tiNum");
}

// The UnlockManager constructor reads the unlock settings from miscArchive, and MicromodState
// needs the microMod service, so each dies when its service is cleared.
TEST_F(RecordDeathTest, MissingSettingsStop) {
    GetGameServices().miscArchive = nullptr;
    EXPECT_DEATH(UnlockManager(), "!!! \"Can't read unlock settings.\"");
    GetGameServices().microMod = nullptr;
    EXPECT_DEATH(MicromodState(), "mm != __null");
}

// ----------------------------------------------------------------- levels

TEST_F(RecordTest, LevelsMoveWithinTheirBottomBounds) {
    // levelDown(3) at level 1 changes nothing. From level 2 it moves to level 1 with sublevel 3,
    // levelUp resets the sublevel to 1, and subLevelDown stops at 1.
    LevelRecord& l = rec<LevelRecord>();
    l.setCurriculum(2);
    l.levelDown(3);
    EXPECT_EQ(l.getLevelId(), 1);
    EXPECT_EQ(l.getSubLevelId(), 1);
    l.levelUp();
    l.subLevelUp();
    l.levelDown(3);
    EXPECT_EQ(l.getLevelId(), 1);
    EXPECT_EQ(l.getSubLevelId(), 3);
    l.subLevelDown();
    l.subLevelDown();
    l.subLevelDown();
    EXPECT_EQ(l.getSubLevelId(), 1);
    l.subLevelUp();
    l.levelUp();
    EXPECT_EQ(l.getSubLevelId(), 1);
    l.increaseCA();
    l.setQuickCA(4);
    l.resetCA();
    EXPECT_EQ(l.getCANum() + l.getQuickCANum(), 0);
    // The play round and the level changes apply to entry 2, the chosen curriculum's entry. After
    // the restart the chosen curriculum is back at 0, but entry 2 keeps level 2 and play round 1.
    l.nextPlayRound();
    EXPECT_EQ(l.getCurPlayNum(), 1);
    EXPECT_EQ(l.entry(0).level, 1);  // other entries untouched
    restart();
    EXPECT_EQ(rec<LevelRecord>().getCurriculum(), 0);
    EXPECT_EQ(rec<LevelRecord>().entry(2).level, 2);
    EXPECT_EQ(rec<LevelRecord>().entry(2).playRound, 1);
}

TEST_F(RecordTest, LevelRecordEndingAfterTheGradeKeepsDefaultEntries) {
    LevelRecord l;
    // The buffer stops after the grade level (3). deserialize still succeeds, and the five entries
    // keep their defaults: curriculum index i and level 1.
    const unsigned char data[] = {8, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0};
    ProfileDataReader r;
    r.SetBuffer(data, sizeof data);
    bool ok = false;
    captureStdout([&] { ok = l.deserialize(r); });
    EXPECT_TRUE(ok);
    EXPECT_EQ(l.getPlayerProfileLevel(), 3);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(l.entry(i).curriculumIndex, i);
        EXPECT_EQ(l.entry(i).level, 1);
    }
}

// ------------------------------------------------------------- word lists

TEST_F(RecordTest, WordCountsStartFromZeroForANewList) {
    // A word with no entry reads -1. Two increases give 2 and create one entry, and reInit with
    // the same file id empties the list.
    CyoData& c = rec<CyoData>();
    EXPECT_EQ(c.getCompleteCount(0), -1);
    c.increaseWordCount(4);
    c.increaseWordCount(4);
    EXPECT_EQ(c.getCompleteCount(4), 2);
    EXPECT_EQ(c.entryCount(), 1);
    c.reInit(c.getCyoFileId());
    EXPECT_EQ(c.getCompleteCount(4), -1);
    EXPECT_EQ(c.entryCount(), 0);
}

TEST_F(RecordTest, WordListRecordEndingAfterItsCountMakesDefaultEntries) {
    CyoData c;
    // The buffer ends right after the entry count 2, so deserialize makes two entries that read 0;
    // word 2, which has no entry, reads -1.
    const unsigned char data[] = {9, 0, 0, 0, 2, 0, 0, 0};
    ProfileDataReader r;
    r.SetBuffer(data, sizeof data);
    EXPECT_TRUE(c.deserialize(r));
    EXPECT_EQ(c.entryCount(), 2);
    EXPECT_EQ(c.getCompleteCount(0), 0);
    EXPECT_EQ(c.getCompleteCount(1), 0);
    EXPECT_EQ(c.getCompleteCount(2), -1);
}

// ---------------------------------------------------------- small records

TEST_F(RecordTest, SmallRecordsRememberAcrossARestart) {
    // visit returns true only on the first visit of a page, and that first visit is saved.
    EXPECT_TRUE(rec<PageVisitRec>().visit(PageVisitRec::VISIT_BADGES));
    EXPECT_FALSE(rec<PageVisitRec>().visit(PageVisitRec::VISIT_BADGES));
    rec<TutorialRecord>().setPlayed(TutorialRecord::tiJellyFishWA);
    EXPECT_FALSE(rec<TutorialRecord>().isPlayed(TutorialRecord::tiJellyFishCA));
    // 3600 * 4096 = 14745600, which must come back unchanged after the save and load.
    rec<PlayerStatistic>().value<int32_t>(PlayerStatistic::PLAY_TIME) = 3600 * 4096;
    restart();
    EXPECT_FALSE(rec<PageVisitRec>().visit(PageVisitRec::VISIT_BADGES));
    EXPECT_TRUE(rec<TutorialRecord>().isPlayed(TutorialRecord::tiJellyFishWA));
    EXPECT_FALSE(rec<TutorialRecord>().isPlayed(TutorialRecord::tiJellyFishCA));
    EXPECT_EQ(rec<PlayerStatistic>().value<int32_t>(PlayerStatistic::PLAY_TIME), 14745600);
}

TEST_F(RecordTest, NewDownloadsAreAnnouncedOnce) {
    // The result is a bit mask of newly seen pack types: MUSIC_1 and MUSIC_3 give 1 | 4 = 5. Once
    // saved, they are no longer new.
    EXPECT_EQ(rec<MicromodState>().isNewDownloadExist(), 5u);
    restart();
    EXPECT_EQ(rec<MicromodState>().isNewDownloadExist(), 0u);
    setPacks({MICROMOD_BACKGROUND_MUSIC_1});
    restart();
    EXPECT_EQ(rec<MicromodState>().isNewDownloadExist(), 0u);  // a removed pack is not news
    setPacks({MICROMOD_BACKGROUND_MUSIC_1, MICROMOD_BACKGROUND_MUSIC_3});
    restart();
    // Only MUSIC_3 comes back after being removed, so the mask is 4.
    EXPECT_EQ(rec<MicromodState>().isNewDownloadExist(), 4u);
}

TEST_F(RecordTest, StatisticsItemWithShortDataKeepsItsDefault) {
    PlayerStatistic s;
    std::vector<unsigned char> data = {5, 0, 0, 0};
    // The count 5 is followed by only 800 bytes, so item 0 keeps its default neverRaced of 1, and
    // the later items keep theirs (PLAY_TIME 0, MUSIC_VOLUME 10).
    data.resize(4 + 800, 7);  // item 0 needs 816 bytes
    ProfileDataReader r;
    r.SetBuffer(data.data(), data.size());
    EXPECT_TRUE(s.deserialize(r));
    EXPECT_EQ(s.value<AllTrackInfos>(PlayerStatistic::TRACK_INFOS).track[0].neverRaced, 1);
    // The data ended: the 4-byte items after it are not read from a shifted position.
    EXPECT_EQ(s.value<int32_t>(PlayerStatistic::PLAY_TIME), 0);
    EXPECT_EQ(s.value<int32_t>(PlayerStatistic::MUSIC_VOLUME), 10);
}

// ---------------------------------------------------------- content packs

TEST_F(RecordTest, DevicePacksAreMatchedByTheirWholeName) {
    setPacks({});
    for (int t = 0; t < MICROMOD_TYPE_NUM; ++t) EXPECT_FALSE(microMod->isExist(static_cast<MICROMOD_TYPE>(t)));
    // Package names must match in full, and with the same case: "KART_TRACK" and the lowercase
    // "background_music_1" match no type. The duplicate "/mdl/y" is harmless, and player 2's list
    // is not read because the current player is 1.
    LTM::CMetaInfo::SetPackageName("/mdl/x", "KART_TRACK");
    LTM::CMetaInfo::SetPackageName("/mdl/y", "BACKGROUND_MUSIC_2");
    LTM::CMetaInfo::SetPackageName("/mdl/z", "background_music_1");
    LTM::CMicroDownloads::SetDownloads(1, {"/mdl/y", "/mdl/x", "/mdl/y", "/mdl/z"});
    LTM::CMicroDownloads::SetDownloads(2, {"/mdl/x"});
    WnMicroMod m;
    const bool expect[MICROMOD_TYPE_NUM] = {false, true, false, false, true, true, true, true};
    for (int t = 0; t < MICROMOD_TYPE_NUM; ++t) EXPECT_EQ(m.isExist(static_cast<MICROMOD_TYPE>(t)), expect[t]) << t;
    EXPECT_FALSE(m.isUnLocked(MICROMOD_BACKGROUND_MUSIC_2));
    // unLock is held in this WnMicroMod only; a newly built one starts locked again.
    m.unLock(MICROMOD_BACKGROUND_MUSIC_2, true);
    EXPECT_TRUE(m.isUnLocked(MICROMOD_BACKGROUND_MUSIC_2));
    EXPECT_FALSE(WnMicroMod().isUnLocked(MICROMOD_BACKGROUND_MUSIC_2));  // per run only
}

TEST(PcMicroModTest, MusicPacksArePresentAndTheExpansionIsNot) {
    PcMicroMod m;
    // PcMicroMod reports the three music types as present and the expansion as absent.
    for (int t = 0; t < 3; ++t) EXPECT_TRUE(m.isExist(static_cast<MICROMOD_TYPE>(t)));
    EXPECT_FALSE(m.isExist(MICROMOD_KART_TRACK_EXPANSION));
    m.unLock(MICROMOD_BACKGROUND_MUSIC_2, true);
    // Unlocking the absent expansion has no effect, and only the pack that was unlocked reads as
    // unlocked.
    m.unLock(MICROMOD_KART_TRACK_EXPANSION, true);
    EXPECT_TRUE(m.isUnLocked(MICROMOD_BACKGROUND_MUSIC_2));
    EXPECT_FALSE(m.isUnLocked(MICROMOD_BACKGROUND_MUSIC_1));
    EXPECT_FALSE(m.isUnLocked(MICROMOD_KART_TRACK_EXPANSION));
}

}  // namespace
