// The race modes' shared race: the announcer comments drawn from the
// generator and played 20 to 39 s into each lap, the steering hint for a
// player who only holds forward, and the end-of-race books (races per
// driver, driver badges, track records, the tracks raced and won most).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RacingEngine/GamePlay/KartGameServices.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "ZogKart/GameObjects/PlayerProfile/BadgeRecord.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerStatistic.h"
#include "tests/ZogKart/Race/RaceModeEnv.h"

namespace {

using racemode_test::gScript;
using racemode_test::RecordingHud;

constexpr const char* A = "h_RAN_ThingsAreReallyHeatingUp_5";
constexpr const char* B = "h_RAN_ImWtnssngSmAmzngDrvngSkl_5";
constexpr const char* C = "h_RAN_ItsAnynsRcAtThsPnt_5";
constexpr fx32 kSecond = 4096;
constexpr fx32 kQuarter = 1024;

class QZRaceTest : public racemode_test::RaceModeEnv {
protected:
    void TearDown() override {
        for (QZRace* race : races) {
            race->mPlayerCar = nullptr;
            race->release();
            delete race;
        }
        RaceModeEnv::TearDown();
    }
    QZRace* make(RaceType type = RT_TARGET_WORD) {
        races.push_back(new QZRace(type));
        return races.back();
    }
    static int count(const std::vector<std::string>& v, const std::string& s) {
        return static_cast<int>(std::count(v.begin(), v.end(), s));
    }
    PlayerStatistic& stats() { return *profile->getRecord<PlayerStatistic>(); }
    TrackRecord& track(int t) { return stats().value<AllTrackInfos>(PlayerStatistic::TRACK_INFOS).track[t]; }
    int32_t& statInt(int item) { return stats().value<int32_t>(item); }
    int32_t finished(int driver) {
        return stats().value<AllCharacterInfos>(PlayerStatistic::CHARACTER_FINISHED).finished[driver];
    }
    // One race of the player with these lap times, place and driver on track.
    void finishRace(int trackId, int driver, fx32 l1, fx32 l2, fx32 l3, int rank) {
        settings().mTrackId = trackId;
        settings().mPlayerDriver = CarDriverInfo::DriverType(driver);
        QZRace* race = make();
        seatPlayer(*race);
        player.mLapTime[1] = l1;
        player.mLapTime[2] = l2;
        player.mLapTime[3] = l3;
        player.mRank = rank;
        race->checkBadgeAtEndOfRace();
    }

    std::vector<QZRace*> races;
};

// Eight draws: the swap of position 1 (value % 2), of position 2 (value %
// 3), then per lap one dropped value and one giving (value % 20) + 20 s.
TEST_F(QZRaceTest, CommentsAreShuffledAndTimedFromTheGenerator) {
    struct Case {
        std::vector<int> draws;
        const char* cues[3];
        int seconds[3];
    } cases[] = {
        {{0, 2, 7, 0, 7, 19, 7, 20}, {B, A, C}, {20, 39, 20}},
        {{1, 0, 7, 13, 7, 40, 7, 59}, {C, B, A}, {33, 20, 39}},
        {{3, 4, 7, 1, 7, 2, 7, 3}, {A, C, B}, {21, 22, 23}},
        {{2, 4, 7, 38, 7, 5, 7, 17}, {B, C, A}, {38, 25, 37}},
    };
    for (const Case& c : cases) {
        gScript.assign(c.draws.begin(), c.draws.end());
        const QZRace* race = make();
        EXPECT_TRUE(gScript.empty());
        for (int lap = 0; lap < 3; ++lap) {
            EXPECT_EQ(race->getCommentCue(lap), c.cues[lap]) << c.draws[0] << " lap " << lap;
            EXPECT_EQ(race->getCommentCountdown(lap), c.seconds[lap] * kSecond) << c.draws[0] << " lap " << lap;
        }
    }
}

// Lap 0's comment after 20 s: the 20th one-second frame plays it (the frame
// in which the time left is no longer above the frame's step). Lap 1 came
// after 5 s of its 21 s, lap 2 is over before its 22 s: no comment then,
// and none carried over into lap 3 (no comment beyond the third lap).
TEST_F(QZRaceTest, EachLapGetsItsCommentOnlyWhenItLastsLongEnough) {
    gScript.assign({3, 4, 7, 0, 7, 1, 7, 2});  // A, C, B after 20, 21, 22 s
    QZRace* race = make();
    seatPlayer(*race);
    for (int s = 1; s <= 19; ++s) race->UpdateRaceGoStage(kSecond);
    EXPECT_EQ(count(started(), A), 0);
    race->UpdateRaceGoStage(kSecond);
    EXPECT_EQ(count(started(), A), 1);
    EXPECT_EQ(race->getCommentCountdown(0), 0);
    silence();
    for (int s = 0; s < 30; ++s) race->UpdateRaceGoStage(kSecond);
    EXPECT_EQ(count(started(), A), 1);  // once per lap

    seatPlayer(*race, 1);
    for (int s = 0; s < 5; ++s) race->UpdateRaceGoStage(kSecond);
    seatPlayer(*race, 2);
    for (int s = 0; s < 21; ++s) race->UpdateRaceGoStage(kSecond);
    EXPECT_EQ(count(started(), C), 0);
    EXPECT_EQ(count(started(), B), 0);
    race->UpdateRaceGoStage(kSecond);  // lap 2's 22nd second
    EXPECT_EQ(count(started(), B), 1);
    seatPlayer(*race, 3);
    for (int s = 0; s < 60; ++s) race->UpdateRaceGoStage(kSecond);
    EXPECT_EQ(count(started(), C), 0);
    EXPECT_EQ(race->getCommentCountdown(1), 16 * kSecond);
}

// While another voice line plays, a due comment waits for a later frame.
TEST_F(QZRaceTest, ADueCommentWaitsForAnotherVoiceToEnd) {
    gScript.assign({3, 4, 7, 0, 7, 1, 7, 2});
    QZRace* race = make();
    seatPlayer(*race);
    for (int s = 1; s <= 19; ++s) race->UpdateRaceGoStage(kSecond);
    talkOver();
    for (int s = 0; s < 5; ++s) race->UpdateRaceGoStage(kSecond);
    EXPECT_EQ(count(started(), A), 0);
    EXPECT_GT(race->getCommentCountdown(0), 0);
    silence();
    race->UpdateRaceGoStage(kSecond);
    EXPECT_EQ(count(started(), A), 1);
}

// Up held alone for 2.0 s (eight quarter-second frames) shows the pad's
// button and speaks the hint; the voice pause of 8.0 s starts in that
// frame (7.75 s left after it), so holding on shows and speaks again only
// in frame 40, 10.0 s in. The button is hidden in every frame without
// hint time or with a side key held.
TEST_F(QZRaceTest, HoldingOnlyForwardShowsAndSpeaksTheSteeringHintEveryEightSeconds) {
    QZRace* race = make();
    seatPlayer(*race);
    std::vector<std::string>& log = hudLog;  // outlives the race
    race->mHudManager = new RecordingHud(log);
    hold(BUTTON_UP);
    std::vector<int> shown;
    for (int frame = 1; frame <= 48; ++frame) {
        log.clear();
        race->UpdateRaceGoStage(kQuarter);
        if (count(log, "show 3") == 1) shown.push_back(frame);
        if (frame == 1) EXPECT_EQ(log, std::vector<std::string>{"hide 3"});
        if (frame == 9) EXPECT_TRUE(log.empty()) << "the hint time runs";
        if (frame == 16) EXPECT_EQ(log, std::vector<std::string>{"hide 3"});
        if (frame == 8) silence();
    }
    EXPECT_EQ(shown, (std::vector<int>{8, 40}));
    EXPECT_EQ(count(started(), QZRace::kSteeringHintCue), 2);

    // A side key held hides the button at once and the count starts again.
    log.clear();
    hold(BUTTON_UP | BUTTON_LEFT);
    race->UpdateRaceGoStage(kQuarter);
    EXPECT_EQ(log, std::vector<std::string>{"hide 3"});
}

// Under another voice line the button shows but nothing is spoken and no
// voice pause starts: 2.0 s later it shows again.
TEST_F(QZRaceTest, UnderAnotherVoiceTheHintShowsSilently) {
    QZRace* race = make();
    seatPlayer(*race);
    std::vector<std::string>& log = hudLog;  // outlives the race
    race->mHudManager = new RecordingHud(log);
    talkOver();
    hold(BUTTON_UP);
    std::vector<int> shown;
    for (int frame = 1; frame <= 16; ++frame) {
        log.clear();
        race->UpdateRaceGoStage(kQuarter);
        if (count(log, "show 3") == 1) shown.push_back(frame);
    }
    EXPECT_EQ(shown, (std::vector<int>{8, 16}));
    EXPECT_EQ(count(started(), QZRace::kSteeringHintCue), 0);
}

// The tutorial races neither comment nor hint.
TEST_F(QZRaceTest, ATutorialRaceHasNoCommentsAndNoSteeringHint) {
    gScript.assign({0, 0, 0, 0, 0, 0, 0, 0});  // comments due after 20 s
    QZRace* race = make(RT_TUTORIAL);
    seatPlayer(*race);
    std::vector<std::string>& log = hudLog;  // outlives the race
    race->mHudManager = new RecordingHud(log);
    hold(BUTTON_UP);
    for (int s = 0; s < 25 * 4; ++s) race->UpdateRaceGoStage(kQuarter);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(started().empty());
}

// A restart: the display reset and shown, new comments, the hint fields
// cleared (a held forward counts 2.0 s afresh).
TEST_F(QZRaceTest, ResetShowsTheDisplayAndDrawsNewComments) {
    gScript.assign({0, 2, 7, 0, 7, 19, 7, 20});
    QZRace* race = make();
    seatPlayer(*race);
    std::vector<std::string>& log = hudLog;  // outlives the race
    race->mHudManager = new RecordingHud(log);
    hold(BUTTON_UP);
    for (int f = 0; f < 7; ++f) race->UpdateRaceGoStage(kQuarter);
    race->mHudHidden = 1;
    gScript.assign({1, 0, 7, 13, 7, 40, 7, 59});
    log.clear();
    race->reset();
    EXPECT_EQ(log, std::vector<std::string>{"hud reset"});
    EXPECT_EQ(race->mHudHidden, 0);
    EXPECT_EQ(race->getCommentCue(0), C);
    EXPECT_EQ(race->getCommentCountdown(0), 33 * kSecond);
    log.clear();
    race->UpdateRaceGoStage(kQuarter);
    EXPECT_EQ(count(log, "show 3"), 0);
}

// The first race on a track sets both bests and both new-best flags, poor
// as the times are; later races improve the lap and the race time
// independently. Times by hand: laps 50, 40, 45 s give 135 s and 40 s.
TEST_F(QZRaceTest, TrackRecordsKeepTheBestLapAndRaceTime) {
    finishRace(3, 2, 50 * kSecond, 40 * kSecond, 45 * kSecond, 4);
    EXPECT_EQ(track(3).neverRaced, 0);
    EXPECT_EQ(track(3).bestRaceTime, 135 * kSecond);
    EXPECT_EQ(track(3).bestLapTime, 40 * kSecond);
    EXPECT_EQ(track(3).bestRaceDriver, 2);
    EXPECT_EQ(track(3).bestLapDriver, 2);
    EXPECT_EQ(track(3).newBestRace, 1);
    EXPECT_EQ(track(3).newBestLap, 1);
    EXPECT_EQ(track(3).races, 1);
    EXPECT_EQ(track(3).wins, 0);

    struct Case {
        fx32 l1, l2, l3;
        int driver;
        fx32 bestRace, bestLap;
        int raceDriver, lapDriver, newRace, newLap;
    } cases[] = {
        // 39 s lap in a 139 s race: only the lap.
        {50 * kSecond, 39 * kSecond, 50 * kSecond, 5, 135 * kSecond, 39 * kSecond, 2, 5, 0, 1},
        // 130 s without a better lap: only the race time.
        {43 * kSecond, 43 * kSecond, 44 * kSecond, 6, 130 * kSecond, 39 * kSecond, 6, 5, 1, 0},
        // Equal times are no records.
        {43 * kSecond, 43 * kSecond, 44 * kSecond, 1, 130 * kSecond, 39 * kSecond, 6, 5, 0, 0},
    };
    for (const Case& c : cases) {
        track(3).newBestRace = 0;
        track(3).newBestLap = 0;
        finishRace(3, c.driver, c.l1, c.l2, c.l3, 2);
        EXPECT_EQ(track(3).bestRaceTime, c.bestRace) << c.driver;
        EXPECT_EQ(track(3).bestLapTime, c.bestLap) << c.driver;
        EXPECT_EQ(track(3).bestRaceDriver, c.raceDriver) << c.driver;
        EXPECT_EQ(track(3).bestLapDriver, c.lapDriver) << c.driver;
        EXPECT_EQ(track(3).newBestRace, c.newRace) << c.driver;
        EXPECT_EQ(track(3).newBestLap, c.newLap) << c.driver;
    }
    EXPECT_EQ(track(3).races, 4);
}

// A lap not driven has no time (0): a jellyfish race can end before the
// player's third lap, or before the first, when another kart wins it. Such
// a lap takes no part: the best lap is the smallest lap driven, the race
// time counts only with all three laps, and a race with no lap driven
// changes neither best nor flag, though it counts as raced (and won). A best
// of 0 already in the save is no record: the next real time replaces it.
// Each row starts the track's record afresh; times by hand.
TEST_F(QZRaceTest, LapsNotDrivenTakeNoPartInTheTrackRecords) {
    // Times in whole seconds.
    struct Record {
        int32_t neverRaced, bestRace, bestLap, raceDriver, lapDriver, newRace, newLap, races, wins;
    };
    const Record neverRaced{1, 0, 0, 0, 0, 0, 0, 0, 0};
    const Record zeroInSave{0, 0, 0, 3, 3, 0, 0, 1, 0};      // left by a race without laps before
    const Record lapZeroInSave{0, 78, 0, 3, 3, 0, 0, 1, 1};  // two laps, and a 0:00 best lap
    const Record real{0, 100, 30, 4, 4, 0, 0, 2, 1};
    struct Case {
        const char* what;
        Record before;
        int l1, l2, l3, rank;
        Record after;  // the player drives with driver 5
    } cases[] = {
        {"first race, three laps", neverRaced, 50, 40, 45, 2, {0, 135, 40, 5, 5, 1, 1, 1, 0}},
        {"first race, one lap", neverRaced, 41, 0, 0, 1, {0, 0, 41, 0, 5, 0, 1, 1, 1}},
        {"first race, two laps", neverRaced, 41, 37, 0, 3, {0, 0, 37, 0, 5, 0, 1, 1, 0}},
        {"first race, no lap", neverRaced, 0, 0, 0, 4, {0, 0, 0, 0, 0, 0, 0, 1, 0}},
        {"first race, no lap, won", neverRaced, 0, 0, 0, 1, {0, 0, 0, 0, 0, 0, 0, 1, 1}},
        {"0 in the save, three laps", zeroInSave, 30, 31, 32, 2, {0, 93, 30, 5, 5, 1, 1, 2, 0}},
        {"0 in the save, one lap", zeroInSave, 0, 44, 0, 2, {0, 0, 44, 3, 5, 0, 1, 2, 0}},
        {"0 in the save, no lap", zeroInSave, 0, 0, 0, 1, {0, 0, 0, 3, 3, 0, 0, 2, 1}},
        {"0:00 lap in the save, slower laps", lapZeroInSave, 30, 30, 30, 2, {0, 78, 30, 3, 5, 0, 1, 2, 1}},
        {"real record, three better laps", real, 20, 30, 31, 1, {0, 81, 20, 5, 5, 1, 1, 3, 2}},
        {"real record, three slower laps", real, 40, 40, 40, 2, {0, 100, 30, 4, 4, 0, 0, 3, 1}},
        {"real record, two short laps", real, 25, 40, 0, 1, {0, 100, 25, 4, 5, 0, 1, 3, 2}},
        {"real record, no lap", real, 0, 0, 0, 1, {0, 100, 30, 4, 4, 0, 0, 3, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TrackRecord& t = track(9);
        t.neverRaced = c.before.neverRaced;
        t.bestRaceTime = c.before.bestRace * kSecond;
        t.bestLapTime = c.before.bestLap * kSecond;
        t.bestRaceDriver = c.before.raceDriver;
        t.bestLapDriver = c.before.lapDriver;
        t.newBestRace = c.before.newRace;
        t.newBestLap = c.before.newLap;
        t.races = c.before.races;
        t.wins = c.before.wins;
        finishRace(9, 5, c.l1 * kSecond, c.l2 * kSecond, c.l3 * kSecond, c.rank);
        EXPECT_EQ(t.neverRaced, c.after.neverRaced);
        EXPECT_EQ(t.bestRaceTime, c.after.bestRace * kSecond);
        EXPECT_EQ(t.bestLapTime, c.after.bestLap * kSecond);
        EXPECT_EQ(t.bestRaceDriver, c.after.raceDriver);
        EXPECT_EQ(t.bestLapDriver, c.after.lapDriver);
        EXPECT_EQ(t.newBestRace, c.after.newRace);
        EXPECT_EQ(t.newBestLap, c.after.newLap);
        EXPECT_EQ(t.races, c.after.races);
        EXPECT_EQ(t.wins, c.after.wins);
    }
}

// Raced most: a tie goes to the track just raced. Won most: a tie stays.
TEST_F(QZRaceTest, TiesForTheTrackRacedMostMoveAndForTheTrackWonMostStay) {
    finishRace(2, 0, kSecond, kSecond, kSecond, 1);
    EXPECT_EQ(statInt(PlayerStatistic::MOST_RACED_TRACK), 2);
    EXPECT_EQ(statInt(PlayerStatistic::MOST_WINS_TRACK), 2);
    finishRace(5, 0, kSecond, kSecond, kSecond, 1);  // one race and one win each
    EXPECT_EQ(statInt(PlayerStatistic::MOST_RACED_TRACK), 5);
    EXPECT_EQ(statInt(PlayerStatistic::MOST_WINS_TRACK), 2);
    EXPECT_EQ(track(5).wins, 1);
    finishRace(5, 0, kSecond, kSecond, kSecond, 1);  // more wins on 5
    EXPECT_EQ(statInt(PlayerStatistic::MOST_WINS_TRACK), 5);
    finishRace(2, 0, kSecond, kSecond, kSecond, 3);  // 2 races each, no win
    EXPECT_EQ(statInt(PlayerStatistic::MOST_RACED_TRACK), 2);
    EXPECT_EQ(statInt(PlayerStatistic::MOST_WINS_TRACK), 5);
    EXPECT_EQ(track(2).wins, 1);
}

// The fifth finished race with a driver issues that driver's badge
// (driver 0: 32); driver 3 has none. The driver raced most follows the
// counts, staying on a tie.
TEST_F(QZRaceTest, TheFifthRaceWithADriverIssuesItsBadge) {
    BadgeRecord& badges = *profile->getRecord<BadgeRecord>();
    for (int r = 1; r <= 5; ++r) {
        finishRace(0, 0, kSecond, kSecond, kSecond, 2);
        EXPECT_EQ(finished(0), r);
        EXPECT_EQ(badges.isBadgeIssued(BADGE_RACES5_HEMLUND), r == 5) << r;
    }
    EXPECT_EQ(statInt(PlayerStatistic::FAVOURITE_DRIVER), 0);
    for (int r = 1; r <= 6; ++r) finishRace(0, 3, kSecond, kSecond, kSecond, 2);
    EXPECT_EQ(finished(3), 6);
    for (int id = BADGE_RACES5_QUORINZOG; id <= BADGE_RACES5_TELLOWARP; ++id)
        EXPECT_EQ(badges.isBadgeIssued(BadgeID(id)), id == BADGE_RACES5_HEMLUND) << id;
    EXPECT_EQ(statInt(PlayerStatistic::FAVOURITE_DRIVER), 3);
    for (int r = 1; r <= 6; ++r) finishRace(0, 4, kSecond, kSecond, kSecond, 2);  // 6 to 6: stays
    EXPECT_EQ(statInt(PlayerStatistic::FAVOURITE_DRIVER), 3);
    EXPECT_TRUE(badges.isBadgeIssued(BADGE_RACES5_GRIVELOT));
}

// Services that record the anchor hit sounds stopped.
class AnchorRecordingServices : public KartGameServices {
public:
    void stopAnchorHitSFX(Car* car) override { stopped.push_back(car); }
    std::vector<Car*> stopped;
};

// The race's release silences every kart's anchor hit sound of the current
// race before the karts go.
TEST_F(QZRaceTest, ReleaseStopsTheAnchorHitSoundsOfTheCurrentRacesKarts) {
    AnchorRecordingServices services;
    KartGameServices::Register(&services);
    QZRace* race = make();
    race->mCars = {new Car, new Car};
    race->mCarNum = static_cast<int32_t>(race->mCars.size());
    const std::vector<Car*> karts = race->mCars;
    Scene scene;
    scene.mRace = race;
    gScene = &scene;
    race->release();
    gScene = nullptr;
    KartGameServices::Withdraw(&services);
    EXPECT_EQ(services.stopped, karts);
    EXPECT_TRUE(race->mCars.empty());
}

}  // namespace
