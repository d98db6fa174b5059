// The word games' bubbles on the ring: a target-word bubble reports only
// the first kart that bursts it and comes back showing the letter due
// then; a word-part bubble gives its part to any kart, and only for the
// player's kart the game, the display and the race's tutorial hear of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZogKart/GameObjects/GamePlay/TrackObject/WordBuilderLetterBubble.h"
#include "tests/ZogKart/GameObjects/GamePlay/Gadget/WordGameEnv.h"

namespace {

class LetterBubbles : public gadgetkit::WordGameEnv {
protected:
    // The word-builder race with its recording game, its bubbles of group g
    // showing part g.
    gadgetkit::RecordingWordPartGame& startWordBuilder(const std::vector<std::string>& parts) {
        mount(static_cast<int>(parts.size()), {}, TOT_WORD_BUILDER_LETTER_BUBBLE);
        auto* game = new gadgetkit::RecordingWordPartGame;
        race = std::make_unique<gadgetkit::RecordingRace>(RT_WORD_BUILDER, game, &hud);
        ringRace->loadObjects(0, nullptr);
        for (size_t g = 0; g < parts.size(); ++g)
            for (int i = 0; i < 2; ++i) wordBubble(static_cast<int>(g), i).setWord(parts[g]);
        return *game;
    }
    WordBuilderLetterBubble& wordBubble(int group, int i = 0) {
        return static_cast<WordBuilderLetterBubble&>(bubble(group, i));
    }
};

TEST_F(LetterBubbles, TwoKartsOnOneBubbleInAFrameMakeOneReport) {
    TargetWordManager& game = startTargetWord(3, {3});
    const int before = coins();
    const std::string out = qzk_test::captureStdout([&] {
        burst(0, bubble(1));
        burst(1, bubble(1));  // finds it bursting
    });
    EXPECT_EQ(coins() - before, 3);
    EXPECT_EQ(out.find("Award!"), out.rfind("Award!"));  // one line
    EXPECT_EQ(bubble(1).mState, LetterBubble::Bursting);
    EXPECT_EQ(game.lastTakenGroup(), 1);
    EXPECT_EQ(hud.calls.size(), 1u);
}

TEST_F(LetterBubbles, ABubbleThatComesBackShowsTheLetterDueThen) {
    TargetWordManager& game = startTargetWord(3, {3});
    burst(0, bubble(0));
    game.refreshCorrectAnswerIndex();
    EXPECT_EQ(bubble(2).mText, "a");
    // While the burst bubble was away the due letter moved on twice.
    burst(0, bubble(2, 1));
    game.refreshCorrectAnswerIndex();
    bubble(0).mText = "?";
    bubble(0).mEnabled = False;
    bubble(0).reset();
    EXPECT_EQ(bubble(0).mState, LetterBubble::Whole);
    EXPECT_EQ(bubble(0).mText, "t");
    EXPECT_NE(bubble(0).mEnabled, False);
    EXPECT_EQ(bubble(0, 1).mText, "t");
}

// A bubble made before any race registered has no game and reports nothing.
TEST_F(LetterBubbles, ABubbleWithoutAGameOnlyBursts) {
    mount(2, {2});
    ringRace->loadObjects(0, nullptr);
    const int before = coins();
    const std::string out = qzk_test::captureStdout([&] { burst(0, bubble(0)); });
    EXPECT_EQ(static_cast<TargetWordLetterBubble&>(bubble(0)).mManager, nullptr);
    EXPECT_EQ(bubble(0).mState, LetterBubble::Bursting);
    EXPECT_EQ(coins(), before);
    EXPECT_EQ(out.find("Award!"), std::string::npos);
}

TEST_F(LetterBubbles, AComputerKartCarriesAWordPartWithoutDisplayOrTutorial) {
    gadgetkit::RecordingWordPartGame& game = startWordBuilder({"sh", "at"});
    EXPECT_EQ(wordBubble(1).mText, "at");
    burst(2, wordBubble(1));
    EXPECT_EQ(ringRace->kart(2).mWordPart, "at");
    EXPECT_EQ(wordBubble(1).mState, LetterBubble::Bursting);
    EXPECT_TRUE(game.calls.empty());
    EXPECT_TRUE(hud.calls.empty());
    EXPECT_TRUE(race->tutorials.empty());
}

TEST_F(LetterBubbles, ThePlayersWordPartShowsTheAnswersTheFlightAndTheTutorial) {
    gadgetkit::RecordingWordPartGame& game = startWordBuilder({"sh", "at"});
    burst(0, wordBubble(0, 1));
    EXPECT_EQ(ringRace->kart(0).mWordPart, "sh");
    EXPECT_EQ(game.calls, (std::vector<std::string>{"answers 0 1", "last 0"}));
    EXPECT_EQ(hud.calls, std::vector<std::string>{"part -1 -1"});  // no camera
    EXPECT_EQ(race->tutorials, std::vector<std::string>{"sh 1"});
    // Burst again while bursting: nothing more.
    burst(0, wordBubble(0, 1));
    EXPECT_EQ(game.calls.size(), 2u);
    // A later part replaces the carried one.
    burst(0, wordBubble(1));
    EXPECT_EQ(ringRace->kart(0).mWordPart, "at");
}

}  // namespace
