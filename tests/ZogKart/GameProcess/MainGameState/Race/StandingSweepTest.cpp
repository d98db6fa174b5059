// No computer kart stands or stays caught: quick races of the sample title's
// tracks with the game's own karts, the player holding A (the kart runs into
// the walls and stays among the others) or idle at the start line; for two
// and a half minutes of race clock from the go (the computer karts race on
// until the player finishes), a jellyfish race (tracks 1, 4, 9 and 12, which
// end at another kart's finish) raced again from its race-end options until
// that much race clock has been watched. No computer kart stays within one
// unit of a spot for five seconds of race clock, nor within 15 units of one
// spot for ten (KartStands.h), before its finish. CTest runs track 0's races
// (the only track with an outline, a one-way line and a giraffe: holding A
// and idle with the first kart, holding A with each other kart) and track 4
// idle (a jellyfish track with the train and the cane, where a computer
// kart was thrown back by the cane again and again); QZK_STANDING_SWEEP=all
// runs every track both ways, and each kart holding A on a track of each
// other race type (1, jellyfish; 2, word builder) as well
// (scripts/standing-sweep.sh).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "General/Audio/AudioDevice.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/QPRaceEndOption.h"
#include "tests/ZogKart/GameProcess/MainGameState/Race/KartStands.h"
#include "tests/ZogKart/GameProcess/MainGameState/Race/SampleTracksFixture.h"

namespace {

enum class Player { HoldingA, Idle };

struct SweepRace {
    int track;
    Player player;
    int kart;  // the player's kart on the carousel
};

std::string nameOf(const testing::TestParamInfo<SweepRace>& info) {
    return "Track" + std::to_string(info.param.track) + (info.param.player == Player::HoldingA ? "HoldingA" : "Idle") +
           "Kart" + std::to_string(info.param.kart);
}

constexpr int kTracks = 16;
constexpr int kKarts = 7;  // CarDriverInfo::kDriverCount

bool jellyfishTrack(int track) { return track == 1 || track == 4 || track == 9 || track == 12; }

// CTest's share: track 0 with the first kart both ways and every other kart
// holding A, track 4 idle. With all: every other track both ways, and every
// other kart holding A on tracks 1 and 2.
std::vector<SweepRace> sweepRaces() {
    std::vector<SweepRace> races{{0, Player::HoldingA, 0}, {0, Player::Idle, 0}};
    for (int kart = 1; kart < kKarts; ++kart) races.push_back({0, Player::HoldingA, kart});
    races.push_back({4, Player::Idle, 0});
    const char* sweep = std::getenv("QZK_STANDING_SWEEP");
    if (sweep == nullptr || std::string(sweep) != "all") return races;
    for (int track = 1; track < kTracks; ++track)
        for (Player player : {Player::HoldingA, Player::Idle})
            if (track != 4 || player != Player::Idle) races.push_back({track, player, 0});
    for (int track : {1, 2})
        for (int kart = 1; kart < kKarts; ++kart) races.push_back({track, Player::HoldingA, kart});
    return races;
}

// The race clock a sweep watches: the host's play of track 0 with A held
// (9,000 frames) races about as long.
constexpr double kRaceSeconds = 150.0;

class StandingSweep : public racefix::SampleTracksTest, public testing::WithParamInterface<SweepRace> {
protected:
    // A race driven until its end or until the race clock watched reaches
    // the sweep's; the race clock it ran is added to watched.
    void drive(uint32_t keys, double& watched) {
        Race& race = *gScene->getRace();
        racedrive::StandWatch stands;
        racedrive::StayWatch stays;
        while (in<InRacingRaceFlow>() && watched + racedrive::raceClock(race) < kRaceSeconds) {
            padFrame(keys);
            stands.watch(race);
            stays.watch(race);
        }
        watched += racedrive::raceClock(race);
        if (stands.longest().seconds > stand.seconds) stand = stands.longest();
        if (stays.longest().seconds > stay.seconds) stay = stays.longest();
    }
    // From a race's end to the next race on the same track: the pages after
    // it taken by A a second apart up to the race-end options, RACE AGAIN
    // chosen there (clicked every half second: the options' spoken question
    // swallows the clicks until it is over), the launch quiz answered.
    void raceAgain() {
        auto* options = static_cast<XGUI::QPRaceEndOption*>(state->GetStaticScene(EMGS_QP_RACE_END_OPTION));
        ASSERT_NE(options, nullptr);
        int frames = 0;
        qzk_test::captureStdout([&] {
            while (!in<ReadyRaceFlow>() && frames < 6000) {
                const std::vector<IScene*> scenes = stack();
                if (!scenes.empty() && scenes.back() == options) {
                    if (frames % 30 == 0)
                        options->EventHandler(XGUI::kUIEventClicked,
                                              options->GetDialog()->GetControl(XGUI::QPRaceEndOption::CONTROL_NAME[1]),
                                              nullptr);
                } else if (frames % 60 == 0) {
                    state->InputMsgHandler(InputMessage{IMT_KEY_DOWN, BUTTON_A, 0, 0});
                }
                padFrame(0);
                ++frames;
            }
        });
        ASSERT_TRUE(in<ReadyRaceFlow>()) << "no race again in " << frames << " frames";
        answerQuiz(1);
        ASSERT_TRUE(in<InRacingRaceFlow>());
    }
    racedrive::Stand stand;  // the longest stand of the races driven
    racedrive::Stand stay;   // and the longest stay
};

TEST_P(StandingSweep, NoComputerKartStandsOrStaysBeforeItsFinish) {
    const SweepRace& sweep = GetParam();
    enter(sweep.track, sweep.kart);
    ASSERT_NE(gScene, nullptr);
    answerQuiz(1);
    ASSERT_TRUE(in<InRacingRaceFlow>());
    const uint32_t keys = sweep.player == Player::HoldingA ? BUTTON_A : 0;
    double watched = 0;
    int races = 1;
    qzk_test::captureStdout([&] { drive(keys, watched); });
    while (jellyfishTrack(sweep.track) && watched < kRaceSeconds) {
        raceAgain();
        ASSERT_FALSE(HasFatalFailure());
        ++races;
        qzk_test::captureStdout([&] { drive(keys, watched); });
    }
    if (jellyfishTrack(sweep.track)) EXPECT_GE(watched, kRaceSeconds);
    EXPECT_LT(stand.seconds, racedrive::kLongestStand) << racedrive::describe(stand);
    EXPECT_LT(stay.seconds, racedrive::kLongestStay) << racedrive::describeStay(stay);
    // The sweep's table (scripts/standing-sweep.sh collects it).
    std::printf("sweep: track %d, %s, kart %d, stand %.2f s, stay %.2f s, %.1f s of race clock in %d race%s (%s; %s)\n",
                sweep.track, sweep.player == Player::HoldingA ? "holding A" : "idle", sweep.kart, stand.seconds,
                stay.seconds, watched, races, races == 1 ? "" : "s", racedrive::describe(stand).c_str(),
                racedrive::describeStay(stay).c_str());
    qzk_test::captureStdout([this] { state->ExitState(); });
    state.reset();
}

INSTANTIATE_TEST_SUITE_P(Races, StandingSweep, testing::ValuesIn(sweepRaces()), nameOf);

}  // namespace
