// Questions, right and wrong answers, answer checks, hints with the external
// tutorial, and the records and badges of an activity, on small curriculum
// files with the shared generator seeded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>

#include "RacingEngine/Common/SR_Random.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/AnswerSet.h"
#include "ZogKart/GameObjects/PlayerProfile/BadgeRecord.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerStatistic.h"
#include "tests/ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumEnv.h"

using namespace curriculum_test;

namespace {

// The body repeated n times; nothing when n is 0 or less, so a document can give a level several
// identical sub-levels.
std::string subLevels(int n, const std::string& body) {
    std::string out;
    for (int i = 0; i < n; ++i) out += body;
    return out;
}

// Each test writes a small curriculum document, starts the manager on it and works on the
// curriculum of one gadget; `stat` gives the player statistics by reference, so a test can set a
// counter before a call and read the call's effect on it afterwards.
class CurriculumAnswers : public CurriculumEnv {
protected:
    // The bodies are keyed by the pairs that document() takes; the curriculum is fetched after
    // startManager(), so it is the one built from this document.
    Curriculum& start(const std::map<std::pair<int, int>, std::string>& bodies, GADGET_TYPE g) {
        writeCurriculum(document(bodies));
        startManager();
        Curriculum* c = manager().GetCurriculum(g);
        EXPECT_NE(c, nullptr);
        return *c;
    }
    // `out` starts empty, so the result is only what getAnswer wrote for the right (true) or a
    // wrong (false) answer.
    static std::string answer(Curriculum& c, bool right) {
        std::string out;
        c.getAnswer(out, right);
        return out;
    }
    // Seeded with "unset" so that a getQuestion that writes nothing shows up as "unset" rather
    // than as an empty question.
    static std::string question(Curriculum& c) {
        std::string out = "unset";
        c.getQuestion(out);
        return out;
    }
    PlayerStatistic& stats() { return rec<PlayerStatistic>(); }
    int32_t& stat(int item) { return stats().value<int32_t>(item); }
};

}  // namespace

TEST_F(CurriculumAnswers, WordBuilderAsksUpperCaseFromLevelOneSubLevelFive) {
    Curriculum& c = start({{{2, 1}, subLevels(5, subLevel(answerSet("True", 2, {"b"})))}}, GADGET_WORD_BUILDER);
    ASSERT_EQ(c.getLevelId(), 1);
    // From sub-level 5 the data's "b" is asked in upper case; at sub-level 4 below, the same data
    // gives "b".
    c.setSubLevelId(5);
    EXPECT_EQ(answer(c, true), "B");
    for (int i = 0; i < 10; ++i) {
        std::string w = answer(c, false);
        ASSERT_EQ(w.size(), 1u);
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(w[0]))) << w;
        EXPECT_NE(w, "B");
    }
    EXPECT_TRUE(c.isAnswerCorrect("B", true));
    c.setSubLevelId(4);
    EXPECT_EQ(answer(c, true), "b");
    EXPECT_TRUE(c.isAnswerCorrect("b", true));
    // A wrong answer with the miss flag ends the run of right answers.
    stat(PlayerStatistic::CURRENT_CA_RUN) = 3;
    stat(PlayerStatistic::LONGEST_CA_RUN) = 3;
    // reset() turns the quick track on; the wrong answer below turns it off again.
    c.reset();
    ASSERT_TRUE(c.isQuickTrackOn());
    // With the miss flag set, the current run drops from 3 to 0, while the longest run keeps its
    // 3.
    EXPECT_FALSE(c.isAnswerCorrect("B", true));
    EXPECT_EQ(stat(PlayerStatistic::CURRENT_CA_RUN), 0);
    EXPECT_EQ(stat(PlayerStatistic::LONGEST_CA_RUN), 3);
    EXPECT_FALSE(c.isQuickTrackOn());
    // Without the flag nothing is recorded.
    stat(PlayerStatistic::CURRENT_CA_RUN) = 2;
    // With the flag off, the failed check records nothing: the current run keeps the 2 set just
    // before.
    EXPECT_FALSE(c.isAnswerCorrect("", false));
    EXPECT_EQ(stat(PlayerStatistic::CURRENT_CA_RUN), 2);
}

TEST_F(CurriculumAnswers, QuestionTexts) {
    Curriculum& c = start({{{5, 3}, subLevel(answerSet("True", 7, {"cat"}), "Spell ")},
                           {{5, 4}, subLevel(answerSet("True", 2, {"m"}), "Find ")}},
                          GADGET_GARAGE);
    const struct {
        int level;
        const char* question;
    } cases[] = {{1, "_"}, {2, "_"}, {3, "Spell cat"}, {4, "Find "}};
    for (const auto& k : cases) {
        c.setLevelId(k.level);
        EXPECT_EQ(question(c), k.question) << k.level;
    }
}

TEST_F(CurriculumAnswers, MissingLetterWrongAnswerWord) {
    Curriculum& c = start({{{4, 1}, subLevel(answerSet("True", 8, {"cat"}, 0, "a"))}}, GADGET_JELLYFISH);
    // Kind 8 shows the word with the letter at index 0 of the answer content replaced by a blank:
    // "cat" with "a" gives "c_t".
    EXPECT_EQ(question(c), "c_t");
    EXPECT_EQ(answer(c, true), "a");
    std::string word;
    // getWAWord fills the blank with the given letter: "c_t" with "o" gives "cot".
    c.getWAWord(word, "o");
    EXPECT_EQ(word, "cot");
    for (int i = 0; i < 20; ++i) {
        std::string w = answer(c, false);
        ASSERT_EQ(w.size(), 1u);
        EXPECT_TRUE(std::islower(static_cast<unsigned char>(w[0])));
        EXPECT_NE(w, "a");
    }
    // A question without a blank comes back unchanged.
    c.setLevelId(2);
    const std::string q = question(c);
    ASSERT_EQ(q.find('_'), std::string::npos);
    // With no blank to fill, the question comes back as it was.
    c.getWAWord(word, "o");
    EXPECT_EQ(word, q);
}

TEST_F(CurriculumAnswers, LetterPairDistractorsRepeatInACycleOfThree) {
    // Each set helper gives a kind-9 set whose content is one letter pair; the right set's pair is
    // "ai".
    auto pairSet = [](const char* content) { return answerSet("False", 9, {"x"}, 0, content); };
    Curriculum& c = start({{{3, 1}, subLevel(answerSet("True", 9, {"rain"}, 1, "ai") + pairSet("ai") + pairSet("ay") +
                                             pairSet("ee") + pairSet("ea"))}},
                          GADGET_TARGET_WORD);
    EXPECT_EQ(answer(c, true), "ai");
    for (unsigned seed = 1; seed <= 6; ++seed) {
        // Reseeding and calling nextAnswer gives a new draw for each seed, so the cycle order
        // below can differ from seed to seed.
        Random::sSeed(seed);
        c.nextAnswer();
        std::vector<std::string> w;
        // The first three draws are "ay", "ee" and "ea" in some order, never the right "ai"; draws
        // four to six repeat them in the same order.
        for (int i = 0; i < 6; ++i) w.push_back(answer(c, false));
        std::set<std::string> firstThree(w.begin(), w.begin() + 3);
        EXPECT_EQ(firstThree, (std::set<std::string>{"ay", "ee", "ea"})) << seed;
        EXPECT_EQ(w[3], w[0]) << seed;
        EXPECT_EQ(w[4], w[1]) << seed;
        EXPECT_EQ(w[5], w[2]) << seed;
    }
}

// Data that gives a rule too few texts: every draw is bounded and the wrong
// answer is still unlike the right choice.
TEST_F(CurriculumAnswers, RedrawsEndOnDataWithTooFewAnswers) {
    auto pairSet = [](const char* content) { return answerSet("False", 9, {"x"}, 0, content); };
    // Sub-level 1 offers only "ay" twice and "ai" twice as other pairs, and sub-level 2 offers
    // only "ai"; the loop over levels 1 to 4 also reaches levels with no sub-level of their own.
    Curriculum& c = start({{{3, 1},
                            subLevel(answerSet("True", 9, {"rain"}, 1, "ai") + pairSet("ai") + pairSet("ay") +
                                     pairSet("ay") + pairSet("ai"))},
                           {{3, 2},
                            subLevel(answerSet("True", 9, {"rain"}, 1, "ai") + pairSet("ai") + pairSet("ai") +
                                     pairSet("ai") + pairSet("ai"))}},
                          GADGET_TARGET_WORD);
    for (int level = 1; level <= 4; ++level) {
        c.setLevelId(level);
        const std::string right = answer(c, true);
        for (int i = 0; i < 6; ++i) {
            std::string w = answer(c, false);
            EXPECT_FALSE(w.empty()) << level;
            EXPECT_NE(w, right) << level;
        }
    }
    c.setLevelId(1);
    c.nextAnswer();
    // At level 1, "ay" is the only pair unlike the right "ai", so every bounded redraw ends there.
    EXPECT_EQ(answer(c, false), "ay");
    // A set of one right answer has no other one to draw: the draw ends at
    // once (curriculum documents that would need one are refused).
    AnswerSet single;
    single.addAnswer("A");
    std::string drawn;
    EXPECT_FALSE(single.getDifferentLetter(drawn, true));
    EXPECT_FALSE(single.getDifferentLetter(drawn, false));
    EXPECT_EQ(drawn, "");
    // One sub-level: no other right answer exists; the answer sub-level is
    // always one that exists.
    Level* level = c.getLevelAt(0);
    std::string other = "none";
    // On failure, getOtherCorrectAnswer leaves its output string as it was, here "none".
    EXPECT_FALSE(level->getOtherCorrectAnswer(other));
    EXPECT_EQ(other, "none");
    for (int i = 0; i < 10; ++i) {
        level->nextAnswerFromOtherSubLevel();
        EXPECT_EQ(level->getAnswerSubLevel(), level->getSubLevel(0));
    }
}

TEST_F(CurriculumAnswers, UpperCaseWrongAnswersNeverRepeatTheFirst) {
    Curriculum& c = start({{{1, 1}, subLevel(answerSet("True", 1, {"CAT"}))}}, GADGET_STAGING_LIGHT);
    for (unsigned seed = 1; seed <= 5; ++seed) {
        Random::sSeed(seed);
        c.nextAnswer();
        const std::string right = answer(c, true);
        const std::string first = answer(c, false);
        // The first wrong answer is kept, and each of the next 29 draws must differ from it. Every
        // draw is one upper-case letter that does not occur in the right answer.
        for (int i = 0; i < 30; ++i) {
            std::string w = i == 0 ? first : answer(c, false);
            ASSERT_EQ(w.size(), 1u);
            EXPECT_TRUE(std::isupper(static_cast<unsigned char>(w[0])));
            EXPECT_EQ(right.find(w[0]), std::string::npos) << w << " in " << right;
            if (i > 0) {
                EXPECT_NE(w, first);
            }
        }
    }
}

TEST_F(CurriculumAnswers, HintsCycleSoundTutorialSoundSound) {
    Curriculum& c =
        start({{{1, 1}, subLevel(answerSet("True", 1, {"A", "C"}), "", 1, "T7")}}, GADGET_STAGING_LIGHT);
    c.reset();
    std::string word;
    c.getCAWord(word);
    const std::vector<std::string> cue = {"tapAllTheUppercaseLetters.wav"};
    std::vector<std::vector<std::string>> sounds;
    std::vector<size_t> pushes;
    for (int i = 0; i < 4; ++i) {
        // The audio is reset before each request, so started() lists only the sounds of that
        // request, while PushedPaths keeps growing over all four requests.
        Platform::Audio::reset();
        c.showHint(0, -1, "", "");
        runAudio();
        sounds.push_back(started());
        pushes.push_back(CAppManager::Instance()->PushedPaths().size());
    }
    // Request 1 speaks the cue, request 2 opens the tutorial and plays no sound, and requests 3
    // and 4 speak the cue again. Each of the four requests logs one HintRequest line.
    EXPECT_EQ(sounds, (std::vector<std::vector<std::string>>{cue, {}, cue, cue}));
    EXPECT_EQ(pushes, (std::vector<size_t>{0, 1, 1, 1}));
    ASSERT_EQ(CAppManager::Instance()->PushedPaths().size(), 1u);
    EXPECT_EQ(CAppManager::Instance()->PushedPaths()[0], CSystemData::Instance()->GetBaseTutorialPath().raw() +
                                                             "KSP_Tutorials.swf");
    // The parameters carry the sub-level's tutorial id and the correct-answer word that getCAWord
    // gave.
    EXPECT_EQ(CAppManager::Instance()->PushedParams()[0], "tutorialId=T7&myLetter=" + word);
    const std::string hint = "HintRequest questionID: " + std::to_string(c.getQuestionId()) + " params: ";
    EXPECT_EQ(std::count(log.calls().begin(), log.calls().end(), hint), 4);
    // While the hint sound plays, a request does nothing.
    c.setHintStep(0);
    // No runAudio runs between these two requests, so the second one falls while the first one's
    // sound still plays, and the step moves from 0 only to 1.
    c.showHint(0, -1, "", "");
    c.showHint(0, -1, "", "");
    EXPECT_EQ(c.getHintStep(), 1);
}

TEST_F(CurriculumAnswers, SpellingTutorialGetsTheAnswerAndTheLetterIndex) {
    Curriculum& c = start({{{4, 1}, subLevel(answerSet("True", 2, {"a"}), "", 2, "T8")}}, GADGET_JELLYFISH);
    // Index -1 gives offset 0. The custom spelling word is the third argument, not the answer
    // "apple", so an empty third argument gives an empty custom word.
    c.loadTutorial(-1, "apple", "");
    c.loadTutorial(3, "apple", "x");
    EXPECT_EQ(CAppManager::Instance()->PushedParams(),
              (std::vector<std::string>{"tutorialId=T8&customSpellingWord=&offsetIntoCustomSpellingWord=0",
                                        "tutorialId=T8&customSpellingWord=x&offsetIntoCustomSpellingWord=3"}));
    // The tutorial path depends on the kind: this set's tutorial kind 2 opens TutorialApp.so,
    // while kind 1 opened KSP_Tutorials.swf.
    EXPECT_EQ(CAppManager::Instance()->PushedPaths()[0],
              CSystemData::Instance()->GetBaseTutorialPath().raw() + "TutorialApp.so");
}

TEST_F(CurriculumAnswers, TenRightAnswersInARowEarnTheRunBadgeOnce) {
    Curriculum& c = start({{{2, 1}, subLevels(3, letterSubLevel())}}, GADGET_WORD_BUILDER);
    c.reset();
    // A wrong answer restarts the run and keeps the most.
    for (int i = 0; i < 4; ++i) c.checkToQuickLevelUp();
    EXPECT_FALSE(c.isAnswerCorrect("zz", true));
    EXPECT_EQ(stat(PlayerStatistic::CURRENT_CA_RUN), 0);
    EXPECT_EQ(stat(PlayerStatistic::LONGEST_CA_RUN), 4);
    c.reset();
    // From a fresh reset, the run counts 1 to 12. The ten-in-a-row badge is issued from the 10th
    // right answer on, and its achievement is reported only once, under its number plus 1.
    for (int i = 1; i <= 12; ++i) {
        c.checkToQuickLevelUp();
        EXPECT_EQ(stat(PlayerStatistic::CURRENT_CA_RUN), i);
        EXPECT_EQ(rec<BadgeRecord>().isBadgeIssued(BADGE_CA_IN_A_ROW10), i >= 10) << i;
    }
    EXPECT_EQ(std::count(log.achievements().begin(), log.achievements().end(), badgeAchievementNumber(BADGE_CA_IN_A_ROW10) + 1), 1);
}

TEST_F(CurriculumAnswers, FirstAndFifthActivityEarnTheGadgetsBadges) {
    Curriculum& c = start({}, GADGET_TARGET_WORD);
    race.track = 5;
    race.driver = 4;
    // Plays 1 to 6 set quick counts of 1 to 6. The gadget's first badge is issued from the first
    // play, its five-plays badge from the fifth, and the other gadget's badge never.
    for (int play = 1; play <= 6; ++play) {
        c.reset();
        c.setQuickCACount(play);
        c.checkBadgeRecord();
        EXPECT_TRUE(rec<BadgeRecord>().isBadgeIssued(BADGE_GADGET3_CLEARED)) << play;
        EXPECT_EQ(rec<BadgeRecord>().isBadgeIssued(BADGE_GADGET3_CLEARED5), play >= 5) << play;
    }
    EXPECT_FALSE(rec<BadgeRecord>().isBadgeIssued(BADGE_GADGET2_CLEARED));
    EXPECT_EQ(stats().value<AllGadgetInfos>(PlayerStatistic::GADGET_CLEARED).cleared[GADGET_TARGET_WORD], 6);
    // Right answers by track (the target-word race counts its letters) and in total.
    const TrackRecord& t = stats().value<AllTrackInfos>(PlayerStatistic::TRACK_INFOS).track[5];
    // The track's total is 1 + 2 + ... + 6 = 21. The best single play is 6, with driver 4, the
    // driver set for every play.
    EXPECT_EQ(t.correctAnswers, 1 + 2 + 3 + 4 + 5 + 6);
    EXPECT_EQ(t.bestCorrectAnswers, 6);
    EXPECT_EQ(t.bestCorrectDriver, 4);
    EXPECT_EQ(stat(PlayerStatistic::TOTAL_CA), 21);
}

TEST_F(CurriculumAnswers, WrongAnswerRulesByKind) {
    struct Case {
        const char* name;
        std::string body;
        // Checks a wrong answer against the right choice.
        std::function<bool(const std::string& right, const std::string& wrong, int)> ok;
    };
    auto lower = [](const std::string& s) { return s.size() == 1 && std::islower(static_cast<unsigned char>(s[0])); };
    auto upper = [](const std::string& s) { return s.size() == 1 && std::isupper(static_cast<unsigned char>(s[0])); };
    // Whichever of a and b the right answer does not start with: right "A" gives "B", and right
    // "B" gives "A".
    auto other = [](const std::string& r, char a, char b) { return std::string(1, r[0] == a ? b : a); };
    const Case cases[] = {
        {"upper, generated lower", subLevel(answerSet("True", 1, {"A"}) + answerSet("False", 5, {})),
         [&](const std::string&, const std::string& w, int) { return lower(w); }},
        {"upper, other first letters", subLevel(answerSet("True", 1, {"A", "B"}) + answerSet("False", 6, {"x"})),
         [&](const std::string& r, const std::string& w, int) {
             std::string o = other(r, 'A', 'B');
             // The other first letter in the other case, through the ASCII case gap of 32: right
             // "A" expects "b".
             return w == std::string(1, static_cast<char>(o[0] + 32));
         }},
        {"lower, other first letters", subLevel(answerSet("True", 2, {"a", "b"}) + answerSet("False", 6, {"x"})),
         [&](const std::string& r, const std::string& w, int) {
             std::string o = other(r, 'a', 'b');
             return w == std::string(1, static_cast<char>(o[0] - 32));
         }},
        {"upper, other words", subLevel(answerSet("True", 1, {"A", "B"}) + answerSet("False", 4, {"x"})),
         [&](const std::string& r, const std::string& w, int) { return w == other(r, 'A', 'B'); }},
        {"upper, letters of the second set", subLevel(answerSet("True", 1, {"A"}) + answerSet("False", 3, {"x", "y"})),
         [&](const std::string&, const std::string& w, int) { return w == "x" || w == "y"; }},
        {"lower alone", subLevel(answerSet("True", 2, {"m"})),
         [&](const std::string& r, const std::string& w, int) { return lower(w) && w != r; }},
        {"upper alone", subLevel(answerSet("True", 1, {"M"})),
         [&](const std::string& r, const std::string& w, int) { return upper(w) && w != r; }},
        {"spelled word", subLevel(answerSet("True", 7, {"cat"})),
         [&](const std::string& r, const std::string& w, int) { return lower(w) && w != r; }},
        {"whole words", subLevel(answerSet("True", 10, {"cat"}) + answerSet("False", 10, {"dog", "hat"})),
         [&](const std::string&, const std::string& w, int) { return w == "dog" || w == "hat"; }},
        {"letter pair by id", subLevel(answerSet("True", 9, {"rain"}, 0, "ai") + answerSet("False", 9, {"ran"}, 0, "a")),
         [&](const std::string&, const std::string& w, int) { return w == "ran"; }},
    };
    for (const Case& k : cases) {
        // Each case writes a fresh document and starts the manager again, so no answer state
        // carries over from the case before.
        writeCurriculum(document({{{4, 1}, k.body}}));
        startManager();
        Curriculum& c = *manager().GetCurriculum(GADGET_JELLYFISH);
        const std::string right = answer(c, true);
        ASSERT_FALSE(right.empty()) << k.name;
        std::vector<std::string> w;
        for (int i = 0; i < 8; ++i) {
            w.push_back(answer(c, false));
            EXPECT_TRUE(k.ok(right, w.back(), i)) << k.name << ": " << right << " / " << w.back();
        }
        const std::string& first = w[0];
        // Whole words and the letter pair have two or one candidates, and the "other" kinds have
        // one, so their draws may repeat. Every other kind must never repeat its first wrong
        // answer within the eight draws.
        const bool repeatRule = std::string(k.name) != "whole words" && std::string(k.name) != "letter pair by id";
        if (repeatRule && std::string(k.name).find("other") == std::string::npos) {
            for (size_t i = 1; i < w.size(); ++i) EXPECT_NE(w[i], first) << k.name;
        }
    }
}

TEST_F(CurriculumAnswers, WordBuilderPickUpHintIsOnlySpoken) {
    Curriculum& c = start({{{2, 1}, subLevel(answerSet("True", 2, {"a"}), "", 1, "T9")}}, GADGET_WORD_BUILDER);
    c.reset();
    // Hint type 1 is the pick-up hint: it never moves the step, never opens a tutorial and never
    // logs a HintRequest.
    for (int i = 0; i < 3; ++i) c.showHint(1, -1, "", "");
    EXPECT_EQ(c.getHintStep(), 0);
    EXPECT_TRUE(CAppManager::Instance()->PushedPaths().empty());
    EXPECT_EQ(std::count_if(log.calls().begin(), log.calls().end(),
                            [](const std::string& l) { return l.rfind("HintRequest", 0) == 0; }),
              0);
}

TEST_F(CurriculumAnswers, OtherSubLevelAnswersComeFromAnotherSubLevel) {
    Curriculum& c = start({{{4, 1}, subLevel(answerSet("True", 2, {"a"})) + subLevel(answerSet("True", 2, {"b"})) +
                                         subLevel(answerSet("True", 2, {"c"}))}},
                          GADGET_JELLYFISH);
    Level* level = c.getLevelAt(0);
    for (int i = 0; i < 10; ++i) {
        std::string other;
        // Each call prints something. With three sub-levels, the other right answer is always "b"
        // or "c", the answer of a sub-level other than the one holding "a".
        ASSERT_TRUE(qzk_test::captureStdout([&] { EXPECT_TRUE(level->getOtherCorrectAnswer(other)); }).size() > 0);
        EXPECT_TRUE(other == "b" || other == "c") << other;
    }
}
