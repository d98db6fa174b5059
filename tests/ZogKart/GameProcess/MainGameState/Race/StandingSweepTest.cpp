// No computer kart stands: quick races of the sample title's tracks with the
// game's own karts, the player holding A (the kart runs into the walls and
// stays among the others) or idle at the start line, and each of the seven
// karts as the player's on track 0; for two and a half minutes of race clock
// from the go (the computer karts race on until the player finishes) or to
// the race's end (a jellyfish race ends at another kart's finish), no
// computer kart stays within one unit of a spot for five seconds of race
// clock (KartStands.h). CTest runs the races of track 0, the only track
// with an outline, a one-way line and a giraffe: holding A and idle with the
// first kart, and holding A with each other kart (about 4 s a race under the
// sanitizers); QZK_STANDING_SWEEP=all runs every other track both ways as
// well (scripts/standing-sweep.sh).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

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

// Track 0 with the first kart both ways and every other kart holding A; with
// all, every track both ways as well.
std::vector<SweepRace> sweepRaces() {
    std::vector<SweepRace> races{{0, Player::HoldingA, 0}, {0, Player::Idle, 0}};
    for (int kart = 1; kart < kKarts; ++kart) races.push_back({0, Player::HoldingA, kart});
    const char* sweep = std::getenv("QZK_STANDING_SWEEP");
    if (sweep == nullptr || std::string(sweep) != "all") return races;
    for (int track = 1; track < kTracks; ++track)
        for (Player player : {Player::HoldingA, Player::Idle}) races.push_back({track, player, 0});
    return races;
}

// The race clock a sweep race runs: the host's play of track 0 with A held
// (9,000 frames) races about as long.
constexpr double kRaceSeconds = 150.0;

class StandingSweep : public racefix::SampleTracksTest, public testing::WithParamInterface<SweepRace> {};

TEST_P(StandingSweep, NoComputerKartStandsBeforeItsFinish) {
    const SweepRace& sweep = GetParam();
    enter(sweep.track, sweep.kart);
    ASSERT_NE(gScene, nullptr);
    Race& race = *gScene->getRace();
    answerQuiz(1);
    ASSERT_TRUE(in<InRacingRaceFlow>());
    const uint32_t keys = sweep.player == Player::HoldingA ? BUTTON_A : 0;
    racedrive::StandWatch stands;
    qzk_test::captureStdout([&] {
        while (in<InRacingRaceFlow>() && race.mRaceTime < kRaceSeconds * 4096) {
            padFrame(keys);
            stands.watch(race);
        }
    });
    EXPECT_LT(stands.longest().seconds, racedrive::kLongestStand) << racedrive::describe(stands.longest());
    // The sweep's table (scripts/standing-sweep.sh collects it).
    std::printf("stand: track %d, %s, kart %d, longest %.2f s (%s, race clock %.1f s)\n", sweep.track,
                sweep.player == Player::HoldingA ? "holding A" : "idle", sweep.kart, stands.longest().seconds,
                racedrive::describe(stands.longest()).c_str(), race.mRaceTime / 4096.0);
    qzk_test::captureStdout([this] { state->ExitState(); });
    state.reset();
}

INSTANTIATE_TEST_SUITE_P(Races, StandingSweep, testing::ValuesIn(sweepRaces()), nameOf);

}  // namespace
