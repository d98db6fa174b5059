// No computer kart stands or stays caught: quick races of the sample title's
// tracks with the game's own karts, the player holding A (the kart runs into
// the walls and stays among the others) or idle at the start line; for two
// and a half minutes of race clock from the go (the computer karts race on
// until the player finishes), a jellyfish race (tracks 1, 4, 9 and 12, which
// end at another kart's finish) raced again from its race-end options until
// that much race clock has been watched. No computer kart stays within one
// unit of a spot for five seconds of race clock, nor within 15 units of one
// spot for ten (KartStands.h), before its finish.
// Each case names its seed: the device clock's reading, in seconds, when
// the game started. The case starts the game's random draws from it as a
// fresh start of the game does (StartUp below), so that its race is the
// same alone and after any other case, and the sweep runs every
// configuration under many draws. CTest runs a share (sweepRaces below);
// QZK_STANDING_SWEEP=all runs every track both ways, and each kart holding
// A on a track of each other race type (1, jellyfish; 2, word builder) as
// well, each under seeds 1 to 16 (scripts/standing-sweep.sh).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "General/Audio/AudioDevice.h"
#include "General/Audio/SoundRandom.h"
#include "General/Base/Sys.h"
#include "General/Math/Math3DRandom.h"
#include "Platform/Control/Clock.h"
#include "RacingEngine/Weapon/WeaponManager.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumManager.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/QPRaceEndOption.h"
#include "tests/ZogKart/GameProcess/MainGameState/Race/KartStands.h"
#include "tests/ZogKart/GameProcess/MainGameState/Race/SampleTracksFixture.h"

namespace {

enum class Player { HoldingA, Idle };

struct SweepRace {
    int track;
    Player player;
    int kart;  // the player's kart on the carousel
    int seed;  // the device clock's reading at the game's start, in seconds
};

std::string nameOf(const testing::TestParamInfo<SweepRace>& info) {
    return "Track" + std::to_string(info.param.track) + (info.param.player == Player::HoldingA ? "HoldingA" : "Idle") +
           "Kart" + std::to_string(info.param.kart) + "Seed" + std::to_string(info.param.seed);
}

constexpr int kTracks = 16;
constexpr int kKarts = 7;  // CarDriverInfo::kDriverCount

bool jellyfishTrack(int track) { return track == 1 || track == 4 || track == 9 || track == 12; }

constexpr int kSeeds = 16;  // the full sweep's seeds: 1 to 16

// Every configuration: every track idle and holding A with the first kart,
// and each other kart holding A on tracks 0, 1 and 2.
std::vector<SweepRace> configurations() {
    std::vector<SweepRace> races;
    for (int track = 0; track < kTracks; ++track)
        for (Player player : {Player::HoldingA, Player::Idle}) races.push_back({track, player, 0, 0});
    for (int track : {0, 1, 2})
        for (int kart = 1; kart < kKarts; ++kart) races.push_back({track, Player::HoldingA, kart, 0});
    return races;
}

// CTest's share, chosen where the sweep found karts caught before: track 0
// (the only track with an outline, a one-way line, a giraffe and the vendor
// cart: holding A with every kart, idle with the first) and track 4 idle (a
// jellyfish track with the train and the cane, where a computer kart was
// thrown back by the cane again and again), under seed 1; and track 0 with
// the first kart both ways under seed 15, whose draws drive a computer kart
// into the vendor cart again and again.
std::vector<SweepRace> ciShare() {
    std::vector<SweepRace> races;
    for (int kart = 0; kart < kKarts; ++kart) races.push_back({0, Player::HoldingA, kart, 1});
    races.push_back({0, Player::Idle, 0, 1});
    races.push_back({4, Player::Idle, 0, 1});
    races.push_back({0, Player::HoldingA, 0, 15});
    races.push_back({0, Player::Idle, 0, 15});
    return races;
}

std::vector<SweepRace> sweepRaces() {
    const char* sweep = std::getenv("QZK_STANDING_SWEEP");
    if (sweep == nullptr || std::string(sweep) != "all") return ciShare();
    std::vector<SweepRace> races;
    for (SweepRace race : configurations())
        for (int seed = 1; seed <= kSeeds; ++seed) {
            race.seed = seed;
            races.push_back(race);
        }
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
    // The game's random draws as a fresh start of the game leaves them to
    // its first race: the device's clock reading seed seconds, the C
    // library's generator seeded from the bit pattern of that reading in
    // seconds (a float), as start-up seeds it; the power-up bag not yet
    // filled, the sound and effect generators as the program is loaded; the
    // curriculum made anew (as start-up makes it: its answers' shuffles
    // seed the generator again, from the calendar).
    void startUp(int seed) {
        Platform::Clock::advance(static_cast<uint64_t>(seed) * 1000000u);
        const float now = sys::getGlobalTime();
        unsigned bits = 0;
        std::memcpy(&bits, &now, sizeof bits);
        std::srand(bits);
        WeaponManager::resetBag();
        randomSeed = 0;
        g_rand_seed = 0x755AA55Au;
        Singleton<CurriculumManager, Tag_Singleton_Manual>::destroy();
        qzk_test::captureStdout([] { Singleton<CurriculumManager, Tag_Singleton_Manual>::create(); });
        life.clearAtEnd<CurriculumManager>();
        ASSERT_NE(quizCurriculum(), nullptr);
    }
    racedrive::Stand stand;  // the longest stand of the races driven
    racedrive::Stand stay;   // and the longest stay
};

TEST_P(StandingSweep, NoComputerKartStandsOrStaysBeforeItsFinish) {
    const SweepRace& sweep = GetParam();
    startUp(sweep.seed);
    ASSERT_FALSE(HasFatalFailure());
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
    std::printf(
        "sweep: track %d, %s, kart %d, seed %d, stand %.2f s, stay %.2f s, %.1f s of race clock in %d race%s (%s; "
        "%s)\n",
        sweep.track, sweep.player == Player::HoldingA ? "holding A" : "idle", sweep.kart, sweep.seed, stand.seconds,
        stay.seconds, watched, races, races == 1 ? "" : "s", racedrive::describe(stand).c_str(),
        racedrive::describeStay(stay).c_str());
    qzk_test::captureStdout([this] { state->ExitState(); });
    state.reset();
}

INSTANTIATE_TEST_SUITE_P(Races, StandingSweep, testing::ValuesIn(sweepRaces()), nameOf);

}  // namespace
