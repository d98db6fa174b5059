// The target-word game on a ring of bubble groups: the groups that sit
// out, the player's letters with their coins, log lines and display effect,
// the power-up and rainbow of a finished word, the flash of a new word, the
// pause before the next word and the end after three, and the announcer's
// comments on groups driven past.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/ZogKart/GameObjects/GamePlay/Gadget/WordGameEnv.h"

namespace {

using gadgetkit::ForcedDraws;

constexpr fx32 kStep = 128;  // 1/32 s

class TargetWordGame : public gadgetkit::WordGameEnv {
protected:
    // Indexes (in group-id order) of the groups whose bubbles are disabled.
    std::vector<int> disabledGroups(int groups) {
        std::vector<int> out;
        for (int g = 0; g < groups; ++g)
            if (bubble(g, 0).mEnabled == False && bubble(g, 1).mEnabled == False) out.push_back(g);
        return out;
    }
    // The player bursts the bubble of group g that shows the due letter;
    // what the game printed.
    std::string burstGroup(int g) {
        return qzk_test::captureStdout([&] { burst(0, bubble(g)); });
    }
    std::string update(TargetWordManager& game, int times = 1) {
        return qzk_test::captureStdout([&] {
            for (int i = 0; i < times; ++i) game.update(kStep);
        });
    }
    // Spells the word with groups 0, 1, 2..., each letter landing in the
    // display's word before the next.
    void spell(TargetWordManager& game) {
        const std::string word = game.getCurrentAnswer();
        for (size_t i = 0; i < word.size(); ++i) {
            burstGroup(static_cast<int>(i));
            game.refreshCorrectAnswerIndex();
        }
    }
    // The game asks for the question sound until it is heard, then the
    // sound plays out.
    void hearQuestion(TargetWordManager& game) {
        update(game);
        runAudio(2);
        update(game);
        runAudio(120);
    }
    int enabledBubbles() {
        int n = 0;
        for (LetterBubble* b : bubbles()) n += b->mEnabled != False ? 1 : 0;
        return n;
    }
};

// Ten groups: a level that wants seven leaves three out, every second index
// from the forced draw (0 to 3); four or five wanted would leave six or five
// out, which no draw can place without neighbours: four sit out.
TEST_F(TargetWordGame, GroupsLeftOutFollowTheDrawEverySecondIndex) {
    Random::sSetSource(&ForcedDraws::source);
    const struct {
        int wanted;
        int draw;
        std::vector<int> out;
    } cases[] = {
        {7, 0, {0, 2, 4}},    {7, 1, {1, 3, 5}},    {7, 3, {3, 5, 7}},    {7, 6, {2, 4, 6}},  // 6 mod 4
        {4, 5, {1, 3, 5, 7}}, {5, 0, {0, 2, 4, 6}}, {0, 1, {1, 3, 5, 7}},                     // range 2
        {10, 3, {}},          {12, 3, {}},
    };
    for (const auto& c : cases) {
        ForcedDraws::value = c.draw;
        EXPECT_EQ(TargetWordManager::chooseLeftOutIndexes(10, c.wanted), c.out) << c.wanted << " " << c.draw;
    }
    // Too few groups to leave any out without neighbours.
    EXPECT_TRUE(TargetWordManager::chooseLeftOutIndexes(2, 0).empty());
    EXPECT_EQ(TargetWordManager::chooseLeftOutIndexes(3, 0), std::vector<int>{0});
}

TEST_F(TargetWordGame, TheRaceUsesTheLevelsEntryAndTheOthersShowTheDueLetter) {
    Random::sSetSource(&ForcedDraws::source);
    ForcedDraws::value = 2;
    TargetWordManager& game = startTargetWord(10, {7, 9});  // level 1: 7
    EXPECT_EQ(disabledGroups(10), (std::vector<int>{2, 4, 6}));
    EXPECT_EQ(game.activeGroups().size(), 7u);
    for (int g : {0, 1, 3, 5, 7, 8, 9}) {
        EXPECT_EQ(bubble(g, 0).mText, "c") << g;
        EXPECT_EQ(bubble(g, 1).mText, "c") << g;
        EXPECT_EQ(game.GetActiveBubbleNumInGroup(g), 2);
    }
    EXPECT_EQ(game.GetActiveBubbleNumInGroup(2), 0);
    // Each group starts in section 2g.
    int group = -1;
    EXPECT_TRUE(game.isPassLBGroup(6, group));
    EXPECT_EQ(group, 3);
    EXPECT_FALSE(game.isPassLBGroup(4, group));  // group 2 sits out
    EXPECT_EQ(group, 2);
    group = 99;
    EXPECT_FALSE(game.isPassLBGroup(5, group));  // no group starts there
    EXPECT_EQ(group, 99);
    EXPECT_TRUE(game.hasBubbleInTrackSection(18));
    EXPECT_FALSE(game.hasBubbleInTrackSection(4));
}

TEST_F(TargetWordGame, ALevelWithoutAnEntryLetsEveryGroupTakePart) {
    TargetWordManager& game = startTargetWord(4, {});
    EXPECT_EQ(game.activeGroups().size(), 4u);
    EXPECT_TRUE(disabledGroups(4).empty());
}

// "cat": three right letters, 3 coins each, one "Award!" and one log line
// each; the last letter asks for no next answer; the next frame brings the
// power-up and the rainbow.
TEST_F(TargetWordGame, SpellingTheWordPaysEachLetterAndThePowerUpComesNextFrame) {
    TargetWordManager& game = startTargetWord(5, {5});
    ASSERT_EQ(game.getCurrentAnswer(), "cat");
    update(game);
    const int before = coins();
    std::string out;
    const char* letters[] = {"c", "a", "t"};
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(bubble(i).mText, letters[i]);
        out += burstGroup(i);
        if (i < 2) game.refreshCorrectAnswerIndex();  // the flying letter landed
    }
    EXPECT_EQ(coins() - before, 9);
    size_t awards = 0;
    for (size_t at = out.find("Award!"); at != std::string::npos; at = out.find("Award!", at + 1)) ++awards;
    EXPECT_EQ(awards, 3u);
    const std::string id = std::to_string(game.curriculum()->getQuestionId());
    // (the log helper leaves the parameters out)
    EXPECT_EQ(questions(),
              (std::vector<std::string>{"Question type: 0 questionID: " + id + " params:  answer: c time: 0",
                                        "Question type: 0 questionID: " + id + " params:  answer: a time: 0",
                                        "Question type: 0 questionID: " + id + " params:  answer: t time: 0"}));
    EXPECT_EQ(game.curriculum()->getCurLetterIndex(), 2);  // no next answer after "t"
    EXPECT_EQ(game.getNextLetterIndexInAnswer(), 3);
    EXPECT_EQ(hud.calls, (std::vector<std::string>{"letter c -1 -1", "letter a -1 -1", "letter t -1 -1"}));

    hud.calls.clear();
    update(game);
    ASSERT_EQ(hud.calls.size(), 2u);
    EXPECT_EQ(hud.calls[0].rfind("powerup ", 0), 0u);
    EXPECT_EQ(hud.calls[1], "rainbow");
    EXPECT_EQ(ringRace->kart(0).mWeaponId, 1);  // the manager's first id
    EXPECT_TRUE(game.isWordComplete());
}

TEST_F(TargetWordGame, APlayerHoldingAPowerUpGetsTheNoneEvent) {
    TargetWordManager& game = startTargetWord(5, {5});
    update(game);
    ringRace->kart(0).mHasWeapon = True;
    spell(game);
    hud.calls.clear();
    update(game);
    EXPECT_EQ(hud.calls, (std::vector<std::string>{"acquired 9", "rainbow"}));
}

// The collected letter flies from the bubble's place on the screen.
TEST_F(TargetWordGame, TheLetterFliesFromTheBubblesScreenPoint) {
    TargetWordManager& game = startTargetWord(3, {3});
    Camera camera;
    const Vector3Fx at = bubble(0).mBasePosition;
    const VecFx32 eye{at.x, at.y, at.z + 10 * 4096}, up{0, 4096, 0}, target{at.x, at.y, at.z};
    MTX_LookAt(&eye, &up, &target, &camera.view);
    CameraManager::mCurrentCamera = &camera;
    burstGroup(0);
    EXPECT_EQ(hud.calls, std::vector<std::string>{"letter c 160 120"});
    (void)game;
}

TEST_F(TargetWordGame, AWrongLetterIsSilentAndUnpaid) {
    TargetWordManager& game = startTargetWord(5, {5});
    hearQuestion(game);
    Platform::Audio::clearLog();
    bubble(3).mText = "x";
    const int before = coins();
    const std::string out = burstGroup(3);
    runAudio(30);
    EXPECT_EQ(out.find("Award!"), std::string::npos);
    EXPECT_EQ(coins(), before);
    EXPECT_TRUE(questions().empty());
    EXPECT_TRUE(started().empty());
    EXPECT_TRUE(hud.calls.empty());
    EXPECT_EQ(game.lastTakenGroup(), 3);
    EXPECT_EQ(game.curriculum()->getCurLetterIndex(), 0);
}

TEST_F(TargetWordGame, AComputerKartOnlyEarnsAConsoleLine) {
    TargetWordManager& game = startTargetWord(5, {5});
    const int before = coins();
    const std::string right = qzk_test::captureStdout([&] { burst(1, bubble(0)); });
    bubble(1).mText = "q";
    const std::string wrong = qzk_test::captureStdout([&] { burst(2, bubble(1)); });
    EXPECT_NE(right.find("Award!"), std::string::npos);
    EXPECT_NE(wrong.find("Punish!"), std::string::npos);
    EXPECT_EQ(coins(), before);
    EXPECT_EQ(game.curriculum()->getCurLetterIndex(), 0);
    EXPECT_EQ(game.lastTakenGroup(), -1);
    EXPECT_TRUE(questions().empty());
    EXPECT_TRUE(hud.calls.empty());
}

// Flash at 1/32 s a frame: up 0.125 a frame to 1, down to 0, for 2 s
// (64 frames), then fully visible.
TEST_F(TargetWordGame, ANewWordBlinksForTwoSecondsThenStays) {
    TargetWordManager& game = startTargetWord(3, {3});
    std::vector<int> alpha;
    for (int i = 1; i <= 70; ++i) {
        update(game);
        alpha.push_back(static_cast<int>(255 * game.getWordOpacity()));
    }
    const int up[8] = {31, 63, 95, 127, 159, 191, 223, 255};
    const int down[8] = {223, 191, 159, 127, 95, 63, 31, 0};
    for (int cycle = 0; cycle < 4; ++cycle)
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(alpha[static_cast<size_t>(16 * cycle + i)], up[i]) << "update " << 16 * cycle + i + 1;
            EXPECT_EQ(alpha[static_cast<size_t>(16 * cycle + 8 + i)], down[i]) << "update " << 16 * cycle + 9 + i;
        }
    for (int u = 65; u <= 70; ++u) EXPECT_EQ(alpha[static_cast<size_t>(u - 1)], 255) << "update " << u;
}

// A finished word pauses 4.0 s: at 1/32 s the next word comes 127 updates
// after the update that saw the word complete; after the third the game is
// over, every bubble disabled and the hint button inert.
TEST_F(TargetWordGame, WordsFollowAfterTheirPauseAndTheThirdEndsTheGame) {
    TargetWordManager& game = startTargetWord(5, {5});
    game.allowedShowHint(true);
    update(game);
    for (int word = 1; word <= 3; ++word) {
        spell(game);
        update(game);  // sees the word complete
        ASSERT_TRUE(game.isWordComplete()) << word;
        EXPECT_FALSE(game.isHintAllowed());
        EXPECT_EQ(enabledBubbles(), 0) << word;
        update(game, 126);
        EXPECT_TRUE(game.isWordComplete()) << word;
        EXPECT_EQ(game.wordsCompleted(), word - 1);
        update(game);
        EXPECT_FALSE(game.isWordComplete()) << word;
        EXPECT_EQ(game.wordsCompleted(), word);
        if (word < 3) {
            EXPECT_FALSE(game.isDone());
            EXPECT_TRUE(game.isHintAllowed());
            EXPECT_EQ(enabledBubbles(), 10) << word;
            EXPECT_EQ(bubble(4).mText, "c");
            EXPECT_EQ(game.getNextLetterIndexInAnswer(), 0);
        }
    }
    EXPECT_TRUE(game.isDone());
    EXPECT_EQ(enabledBubbles(), 0);
    game.curriculum()->setHintStep(2);
    game.showHint();
    EXPECT_EQ(game.curriculum()->getHintStep(), 2);  // no hint given
    update(game, 200);
    EXPECT_EQ(enabledBubbles(), 0);
}

// The hint button does nothing until the scene or the game's own logic
// permits it; a hint starts from the first stage.
TEST_F(TargetWordGame, HintsWaitForThePermission) {
    TargetWordManager& game = startTargetWord(3, {3});
    game.curriculum()->setHintStep(2);
    game.showHint();
    EXPECT_EQ(game.curriculum()->getHintStep(), 2);
    game.allowedShowHint(true);
    game.showHint();
    EXPECT_EQ(game.curriculum()->getHintStep(), 0);
}

// A tutorial race offers one word.
TEST_F(TargetWordGame, ATutorialRaceEndsAfterOneWord) {
    writeCurriculum(curriculum_test::document());
    TargetWordManager& game = startTargetWord(5, {5}, RT_TUTORIAL);
    update(game);
    spell(game);
    update(game, 128);
    EXPECT_EQ(game.wordsCompleted(), 1);
    EXPECT_TRUE(game.isDone());
}

// Group g starts in section 2g. Driving from section 0 to 2, 4 and 6
// leaves groups 0, 1 and 2 untouched: a comment, then the reminder with the
// word's recording, then both.
TEST_F(TargetWordGame, GroupsDrivenPastBringTheAnnouncer) {
    Random::sSetSource(&ForcedDraws::source);
    ForcedDraws::value = 2;  // the plain comment
    TargetWordManager& game = startTargetWord(5, {5});
    ringRace->placeKart(0, 0, 2.0, 0, 0);
    hearQuestion(game);
    std::vector<std::vector<std::string>> heard;
    std::vector<std::string> wordPaths;
    for (int section : {2, 4, 6}) {
        Platform::Audio::clearLog();
        ringRace->placeKart(0, section, 2.0, 0, 0);
        update(game);
        runAudio(60);
        heard.push_back(started());
        for (const Platform::Audio::LogEntry& e : Platform::Audio::events(Platform::Audio::Op::Start))
            if (e.path.find("L_LROM") != std::string::npos) wordPaths.push_back(e.path);
    }
    EXPECT_EQ(heard[0], std::vector<std::string>{"missLetterBubbleInTargetWord.wav"});
    EXPECT_EQ(heard[1], (std::vector<std::string>{"collectLetterBubblesToSpellTheWord.wav", "L_LROM_Cat_3.ogg"}));
    EXPECT_EQ(heard[2], (std::vector<std::string>{"missLetterBubbleInTargetWord.wav",
                                                  "collectLetterBubblesToSpellTheWord.wav", "L_LROM_Cat_3.ogg"}));
    ASSERT_EQ(wordPaths.size(), 2u);
    EXPECT_NE(wordPaths[0].find("word/L_LROM_Cat_3.ogg"), std::string::npos) << wordPaths[0];
    EXPECT_EQ(game.missedCount(), 3);
}

// Bursting any bubble of a group keeps the announcer quiet about it.
TEST_F(TargetWordGame, TheLastTakenGroupIsNotAnnounced) {
    TargetWordManager& game = startTargetWord(5, {5});
    ringRace->placeKart(0, 0, 2.0, 0, 0);
    hearQuestion(game);
    burstGroup(0);
    game.refreshCorrectAnswerIndex();
    runAudio(120);
    Platform::Audio::clearLog();
    ringRace->placeKart(0, 2, 2.0, 0, 0);
    update(game);
    runAudio(60);
    EXPECT_TRUE(started().empty()) << ::testing::PrintToString(started());
    EXPECT_EQ(game.missedCount(), 0);
}

TEST_F(TargetWordGame, ResetStartsTheWordAgain) {
    TargetWordManager& game = startTargetWord(5, {5});
    update(game);
    burstGroup(0);
    game.refreshCorrectAnswerIndex();
    EXPECT_EQ(bubble(3).mText, "a");
    game.reset();
    EXPECT_EQ(game.getNextLetterIndexInAnswer(), 0);
    EXPECT_EQ(bubble(3).mText, "c");
    EXPECT_EQ(game.lastTakenGroup(), -1);
    EXPECT_EQ(game.wordsCompleted(), 0);
}

}  // namespace
