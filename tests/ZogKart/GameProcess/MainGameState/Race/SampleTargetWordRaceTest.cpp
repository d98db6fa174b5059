// The target-word race on the sample title's track 3 (the ring with four
// letter groups, three taking part at level 1), with the game's word game,
// display and word-game track objects registered as start-up registers
// them: the player's kart drives one lap along its lane and collects
// letters; the console says "Award!", the letters' sounds play, the coins
// reach the player's bank and the learning log holds a right answer each.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "General/Audio/AudioDevice.h"
#include "Platform/Control/MissingNames.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/WordGameTrackObjects.h"
#include "ZogKart/GameObjects/GamePlay/WordGame/TargetWordManager.h"
#include "ZogKart/GameObjects/PlayerProfile/CoinMan.h"
#include "ZogKart/Race/RaceDisplays.h"
#include "ZogKart/Race/RaceWordGames.h"
#include "tests/ZogKart/GameObjects/PlayerProfile/RecordingLogging.h"
#include "tests/ZogKart/GameProcess/MainGameState/Race/MainGameRaceFixture.h"

namespace {

class SampleTargetWordRace : public racefix::MainGameRaceTest {
protected:
    void SetUp() override {
        MainGameRaceTest::SetUp();
        WordGameTrackObjects::Register();
        RaceDisplays::Register();
        RaceWordGames::Register();
        GetGameServices().logging = &log;
    }
    void TearDown() override {
        MainGameRaceTest::TearDown();
        GetGameServices().logging = nullptr;
        RaceWordGames::Withdraw();
        RaceDisplays::Withdraw();
        WordGameTrackObjects::Withdraw();
        // The curriculum manager stays for the program's other races, as the
        // game keeps it until its exit.
    }
    // Frames of the game as step() runs them, keeping what they printed.
    std::string run(int n) {
        return qzk_test::captureStdout([this, n] {
            for (int i = 0; i < n; ++i) {
                state->Update(Fixed::fromRaw(racefix::kFrame));
                Platform::Clock::advance(qzk_test::fxToMicroseconds(racefix::kFrame));
                AudioDevice::sInstance()->update(Fixed::fromRaw(racefix::kFrame));
                Singleton<VoiceOver, Tag_Singleton_Manual>::instance()->update(Fixed::fromRaw(racefix::kFrame));
            }
        });
    }

    // The player at 30.0 a second, so that each collected letter has landed
    // in the shown word before the next group comes up.
    racekit::TestKartFactory slower{{30, 20, 18, 16, 14, 12}};
    RecordingLogging log;
};

TEST_F(SampleTargetWordRace, ALapOnTrackThreeCollectsLetters) {
    enter(3);
    ASSERT_NE(gScene, nullptr);
    Race* race = gScene->getRace();
    auto* game = dynamic_cast<TargetWordManager*>(dynamic_cast<QZRace*>(race)->getGadgetManager());
    ASSERT_NE(game, nullptr);
    answerQuiz(0);
    ASSERT_TRUE(in<InRacingRaceFlow>());
    EXPECT_EQ(game->groups().size(), 4u);
    EXPECT_EQ(game->activeGroups().size(), 3u);  // level 1 of "wordgroupnum"
    const std::string word = game->getCurrentAnswer();
    ASSERT_EQ(word.size(), 3u);
    CoinMan* coins = profile->getRecord<CoinMan>();
    const int before = coins->current(false);
    Platform::Audio::clearLog();
    std::string out;
    Platform::MissingNames::clear();
    const Car* kart = race->mPlayerCar;
    for (int f = 0; f < 4000 && kart->getTrackPosition()->mLane.mLapCount < 1; f += 60) out += run(60);
    ASSERT_EQ(kart->getTrackPosition()->mLane.mLapCount, 1);

    // The computer karts burst bubbles too: their "Award!" lines earn
    // nothing.
    int awards = 0;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) awards += line == "Award!" ? 1 : 0;
    int rightAnswers = 0;
    for (const std::string& c : log.calls()) rightAnswers += c.rfind("Question type: 0 ", 0) == 0 ? 1 : 0;
    EXPECT_GE(rightAnswers, 2);
    EXPECT_GE(awards, rightAnswers);
    EXPECT_EQ(coins->current(false) - before, 3 * rightAnswers);
    // Each right letter is spoken ("lettervoice" and the letter).
    int letterSounds = 0;
    for (const Platform::Audio::LogEntry& e : Platform::Audio::events(Platform::Audio::Op::Start))
        letterSounds += e.path.find("lettervoice") != std::string::npos ? 1 : 0;
    EXPECT_GE(letterSounds, 1);
    EXPECT_GE(game->getNextLetterIndexInAnswer(), 2);
    // The title holds every name the word game asked for (the test karts'
    // rolling-boost cue, which no kart of the game asks for, aside).
    std::vector<std::string> missing;
    for (const std::string& name : Platform::MissingNames::lines())
        if (name != "cue: boostrolling") missing.push_back(name);
    EXPECT_EQ(missing, std::vector<std::string>{});
}

}  // namespace
