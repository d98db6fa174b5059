// The word-builder race's word game over placed bubbles, testers and gates:
// the groups gathered, questions put on them with the listed-word check
// (its retries worked through, the group without testers, the sub-level
// whose every pair is listed), the player's and a computer kart's answers
// with their rewards, pay, sounds and log records, the display's answers,
// the hint and the announcer's comment on missed groups.
#include <algorithm>
#include <string>
#include <vector>

#include "RacingEngine/Car/Car.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/Curriculum.h"
#include "ZogKart/GameObjects/PlayerProfile/CoinMan.h"
#include "ZogKart/GameObjects/PlayerProfile/TutorialRecord.h"
#include "ZogKart/Race/SceneRaceFacts.h"
#include "tests/ZogKart/GameObjects/GamePlay/Gadget/WordBuilderFixture.h"

namespace {

using objkit::Placed;
using wbtest::group;
using wbtest::questions;
using wbtest::testerOf;

// Kinds of the placed entries, passed as each entry's first field to put a letter bubble, an
// answer tester or a shortcut gate on the track.
constexpr int kBubble = 30, kTester = 31, kGate = 29;

// Group 1: two bubbles in section 2, testers of the type on both sides in
// section 3.
std::vector<Placed> oneGroup(int type, int g = 1, int section = 2) {
    // Entries are kind, section, side, forward distance and config, and the track objects are
    // numbered in entry order: the bubbles become objects 0 and 1, the tester at side -4 object 2
    // and the one at side +4 object 3. A group appended after this one therefore starts at object
    // 4.
    return {{kBubble, section, -2.0, 3.0, group(g)},
            {kBubble, section, 2.0, 3.0, group(g)},
            {kTester, section + 1, -4.0, 5.0, testerOf(g, type)},
            {kTester, section + 1, 4.0, 5.0, testerOf(g, type)}};
}

// The answer with its blank filled by the part, worked from the table.
std::string filled(const std::string& answer, const std::string& part) {
    // Keeps the answer up to its first blank and appends the part: "b__" with "at" gives "b" +
    // "at" = "bat". An answer with no blank makes find return npos, so the whole answer is kept
    // and the part is appended to it.
    return answer.substr(0, answer.find('_')) + part;
}

// The k of every refused pair, from the trace, in order.
std::vector<int> refusals(const std::string& out) {
    std::vector<int> ks;
    const std::string key = "word build gate refused CA gate:";
    // Each search starts one past the last match, so every occurrence is counted once and in trace
    // order.
    for (size_t at = out.find(key); at != std::string::npos; at = out.find(key, at + 1))
        ks.push_back(out[at + key.size()] - '0');
    return ks;
}

// Google Test builds a fresh fixture for each test, so the curriculum, ring race, recording
// display and race mode start anew every time.
class WordBuilderGameTest : public wbtest::WordBuilderEnv {};

TEST_F(WordBuilderGameTest, GroupsAreGatheredAndEachGetsAQuestionWithOneRightTester) {
    std::vector<Placed> entries = oneGroup(2);
    for (const Placed& p : oneGroup(3, 4, 6)) entries.push_back(p);
    // The eight entries of the two groups take objects 0 to 7, so this gate becomes object 8, the
    // one the game must file under group 4.
    entries.push_back({kGate, 7, 0.0, 5.0, group(4)});
    start(entries);
    ASSERT_EQ(game().bubbles().size(), 2u);
    ASSERT_EQ(game().testers().size(), 2u);
    ASSERT_EQ(game().gates().size(), 1u);
    EXPECT_EQ(game().gates().at(4), &object<WordBuilderGate>(8));
    // The map goes from a bubble section to its group: group 1's bubbles sit in section 2, group
    // 4's in section 6.
    EXPECT_EQ(game().sections().at(2), 1);
    EXPECT_EQ(game().sections().at(6), 4);
    for (int g : {1, 4}) {
        const std::string q = questionOf(g);
        ASSERT_EQ(questions().count(q), 1u) << q;
        for (WordBuilderLetterBubble* b : game().bubbles().at(g)) {
            EXPECT_EQ(b->mWordPart, q);
            EXPECT_EQ(b->mText, q);
        }
        // Each group must hold one tester with the right answer (answer id other than -1) and one
        // with a wrong one, both matched against the table by the bubbles' part.
        ASSERT_NE(testerWith(g, true), nullptr);
        ASSERT_NE(testerWith(g, false), nullptr);
        EXPECT_EQ(testerWith(g, true)->getAnswer(), questions().at(q).right);
        EXPECT_EQ(testerWith(g, false)->getAnswer(), questions().at(q).wrong);
        EXPECT_EQ(testerWith(g, true)->mManager, &game());
    }
    // Two groups in a row take two questions of the sub-level.
    EXPECT_NE(questionOf(1), questionOf(4));
}

TEST_F(WordBuilderGameTest, TestersUnlikeTheirGroupsFirstAndGroupsWithoutTestersAreLeftOut) {
    std::vector<Placed> entries = oneGroup(2);
    // This extra tester, object 4, is of type 1 while group 1's testers are type 2, so it is
    // disabled and kept out of the group.
    entries.push_back({kTester, 3, 0.0, 6.0, testerOf(1, 1)});
    // A bubble whose group has no tester anywhere gets no question, so its part stays empty.
    entries.push_back({kBubble, 8, 0.0, 3.0, group(9)});
    const std::string out = start(entries);
    // Still only the two type-2 testers; the stray one is not added.
    EXPECT_EQ(game().testers().at(1).size(), 2u);
    EXPECT_FALSE(bool(object<WordBuilderAnswerTester>(4).mEnabled));
    EXPECT_NE(out.find("group 1 has type 1, its group 2; left out"), std::string::npos) << out;
    EXPECT_NE(out.find("group 9 has no answer tester; no question placed"), std::string::npos) << out;
    EXPECT_EQ(questionOf(9), "");
    // The display asked for a group without testers: nothing shown.
    hud.calls.clear();
    game().showHudForAnswer(9, true);
    EXPECT_TRUE(hud.calls.empty());
}

TEST_F(WordBuilderGameTest, TheWordCheckReadsTheAnswersAroundTheQuestionLowered) {
    // With "butt" listed, a formed word is refused when it contains the listed one, as "tbutt" and
    // "buttu" show, not only when it equals it.
    listWords({"butt"});
    start({});
    const struct {
        const char *first, *second, *question;
        bool bad;
    } cases[] = {
        {"B", "T", "ut", true},    // "butt"
        {"b", "t", "Ut", true},    // the question's first letter lowered too
        {"B", "X", "ut", false},   // "butx"
        {"_", "T", "but", true},   // a blank takes the question's last letter: "tbutt"
        {"B", "_", "utt", true},   // and its first: "buttu"
        {"Bu", "T", "tt", false},  // only the last letter of the first answer: "utt" + "t"
    };
    for (const auto& c : cases)
        EXPECT_EQ(game().checkForBadWord(c.first, c.second, c.question), c.bad)
            << c.first << " " << c.second << " " << c.question;
}

TEST_F(WordBuilderGameTest, AboveLevelOneARefusedPairMovesTheRightAnswerToTheMirrorTester) {
    start(oneGroup(2));
    Curriculum& cur = *game().getCurriculum();
    // The answer type is read again after the level changes; level 2 selects WBAT_LEVEL_2, under
    // which a refused pair moves its right answer to the other tester.
    cur.setLevelId(2);
    game().refreshCurrentAnswerType();
    EXPECT_EQ(game().getAnswerType(), WBAT_LEVEL_2);
    // The question due now: both pairs listed; the next one listed only
    // with the right answer on tester 0's far side.
    std::string first;
    // Only this question's pairs are listed, so any other question passes the check.
    cur.getQuestion(first);
    std::vector<std::string> listed;
    for (const auto& [part, q] : questions()) {
        // Worked for "at": the first answer's blank takes "t", giving "tat", then "c" from the
        // wrong answer "c__" when the right answer is on tester 0, or "b" from "b__" when it is on
        // tester 1: "tatc" and "tatb".
        const std::string x(1, part.back());
        if (part == first) {
            listed.push_back(x + part + q.wrong.substr(0, 1));  // right on tester 0
            listed.push_back(x + part + q.right.substr(0, 1));  // right on tester 1
        }
    }
    std::sort(listed.begin(), listed.end());
    listWords(listed);
    // Every draw now returns 1, so the first try puts the right answer on tester 1; TearDown
    // removes the source again.
    wbtest::FixedDraw::value = 1;  // the right answer drawn for tester 1
    Random::sSetSource(&wbtest::kFixedSource);
    const std::string out = qzk_test::captureStdout([&] { game().refreshGroup(1); });
    // The first question is tried three times, on the drawn tester 1, its mirror 0, then 1 again,
    // and each pair is listed; the next question forms no listed word.
    EXPECT_EQ(refusals(out), (std::vector<int>{1, 0, 1})) << out;
    // Then the next question, checked from tester 1 again and placed.
    const std::string placed = questionOf(1);
    EXPECT_NE(placed, first);
    // The draw still gives 1, so the placed question's right answer goes on tester 1.
    EXPECT_NE(out.find("word build gate random CA gate:1"), std::string::npos) << out;
    EXPECT_EQ(game().testers().at(1)[1]->getAnswer(), questions().at(placed).right);
    EXPECT_EQ(game().testers().at(1)[0]->getAnswer(), questions().at(placed).wrong);
}

TEST_F(WordBuilderGameTest, OnLevelOneRefusedPairsKeepTheirTester) {
    start(oneGroup(2));
    std::string first;
    game().getCurriculum()->getQuestion(first);
    const std::string part = first;
    // Only the pair with the right answer on tester 1 is listed, "tatb" for "at". With every draw
    // giving 1, the level-1 game retries that same tester three times, never trying the unlisted
    // mirror, and then moves to another question.
    listWords({std::string(1, part.back()) + part + questions().at(part).right.substr(0, 1)});
    wbtest::FixedDraw::value = 1;
    Random::sSetSource(&wbtest::kFixedSource);
    const std::string out = qzk_test::captureStdout([&] { game().refreshGroup(1); });
    EXPECT_EQ(refusals(out), (std::vector<int>{1, 1, 1})) << out;
    EXPECT_NE(questionOf(1), first);
}

TEST_F(WordBuilderGameTest, WhenEveryQuestionIsRefusedTheLastPairIsPlacedTraced) {
    start(oneGroup(2));
    std::vector<std::string> listed;
    // Both questions are listed with the right answer on either tester, so no try can pass; the
    // draws come from the normal source, hence only the count of refusals is checked.
    for (const auto& [part, q] : questions()) {
        const std::string x(1, part.back());
        listed.push_back(x + part + q.wrong.substr(0, 1));
        listed.push_back(x + part + q.right.substr(0, 1));
    }
    std::sort(listed.begin(), listed.end());
    listWords(listed);
    const std::string out = qzk_test::captureStdout([&] { game().refreshGroup(1); });
    // Two questions, three tries each, then the pair stays.
    EXPECT_EQ(refusals(out).size(), 6u) << out;
    EXPECT_NE(out.find("every question of the sub-level forms a listed word"), std::string::npos) << out;
    // After the last refusal the pair is placed anyway, so the bubbles still show one of the
    // table's questions.
    EXPECT_EQ(questions().count(questionOf(1)), 1u);
}

TEST_F(WordBuilderGameTest, ThePlayersRightBoostAnswerIsPaidLoggedAndGetsANewQuestion) {
    start(oneGroup(2));
    // Coins are compared with the balance before the answer, whatever the profile starts with.
    const int coins = rec<CoinMan>().balance();
    const std::string q = questionOf(1);
    burst(1);
    // A burst sets hint mode 2 and records the collected part; the answer puts the mode back to 1.
    EXPECT_EQ(game().getHintMode(), 2);
    EXPECT_EQ(game().getCollectedWord(), q);
    WordBuilderAnswerTester& right = *testerWith(1, true);
    const int answerId = right.mAnswerId;
    const int questionId = game().getCurriculum()->getQuestionId();
    hud.calls.clear();
    drive(player(), right);
    EXPECT_NE(player().mBehavior.mStatus & VORCarBehavior::CBS_BOOST, 0u);
    // 4096 is 1.0 in the fixed point the placement uses as well (side -4.0 is stored as -4 *
    // 4096).
    EXPECT_EQ(player().mBehavior.mBoostDuration, 4096);
    // A right boost answer by the player pays 3 coins.
    EXPECT_EQ(rec<CoinMan>().balance(), coins + 3);
    EXPECT_TRUE(hud.has("showRainbow"));
    // The effect's first argument is 1 for a tester on the track's left, the second is 1 for a
    // right answer.
    EXPECT_TRUE(hud.has("startWordAnsweringEffect " + std::to_string(right.isOnTheTrackLeft() ? 1 : 0) + " 1"));
    // For "at", whose right answer is "b__", the logged word is "bat".
    const std::string word = filled(questions().at(q).right, q);
    ASSERT_EQ(questionLog().size(), 1u);
    // The learning log passes no params on.
    EXPECT_EQ(questionLog()[0],
              "Question type: 0 questionID: " + std::to_string(questionId) + " params:  answer: " + word + " time: 0");
    // The id is taken before the drive, since a right answer moves the group on to a new question.
    EXPECT_GE(answerId, 0);
    EXPECT_NE(questionOf(1), q) << "a new question";
    // The answer uses up the carried part, so the kart cannot answer again with it.
    EXPECT_EQ(player().mWordPart, "");
    EXPECT_EQ(game().getHintMode(), 1);
    EXPECT_TRUE(game().isHintAllowed());
    EXPECT_EQ(game().getCurrentRewardKind(), WordBuilderGadgetManager::REWARD_BOOST);
}

TEST_F(WordBuilderGameTest, AComputerKartsRightAnswerGivesOnlyTheReward) {
    start(oneGroup(2));
    const int coins = rec<CoinMan>().balance();
    const std::string q = questionOf(1);
    // Kart 0 is the player, so kart 1 is a computer kart.
    Car& kart = cpu();
    kart.mWordPart = q;
    hud.calls.clear();
    drive(kart, *testerWith(1, true));
    EXPECT_NE(kart.mBehavior.mStatus & VORCarBehavior::CBS_BOOST, 0u);
    EXPECT_EQ(kart.mWordPart, "");
    // A computer kart gets the same reward and loses its part, but there is no pay, no display
    // call, no log record and no new question.
    EXPECT_EQ(rec<CoinMan>().balance(), coins);
    EXPECT_TRUE(hud.calls.empty());
    EXPECT_TRUE(questionLog().empty());
    EXPECT_EQ(questionOf(1), q) << "the group keeps its question";
    // A kart carrying nothing passes without an answer.
    drive(kart, *testerWith(1, false));
    EXPECT_TRUE(questionLog().empty());
}

TEST_F(WordBuilderGameTest, ThePlayersWrongAnswerIsLoggedWithTheSpelledWord) {
    start(oneGroup(2));
    // The two questions alternate: take the one whose wrong answer is "c__".
    if (questionOf(1) != "at") qzk_test::captureStdout([&] { game().refreshGroup(1); });
    const std::string q = questionOf(1);
    ASSERT_EQ(q, "at");
    burst(1);
    const int questionId = game().getCurriculum()->getQuestionId();
    hud.calls.clear();
    WordBuilderAnswerTester& wrong = *testerWith(1, false);
    drive(player(), wrong);
    ASSERT_EQ(questionLog().size(), 1u);
    // Type 2 marks a wrong answer where a right one logged 0; the word is the wrong answer "c__"
    // filled with "at".
    EXPECT_EQ(questionLog()[0],
              "Question type: 2 questionID: " + std::to_string(questionId) + " params:  answer: cat time: 0");
    EXPECT_TRUE(hud.has("startWordAnsweringEffect " + std::to_string(wrong.isOnTheTrackLeft() ? 1 : 0) + " 0"));
    EXPECT_FALSE(hud.has("showRainbow"));
    // No boost and no rainbow for a wrong answer, yet the group still moves to a new question.
    EXPECT_EQ(player().mBehavior.mStatus & VORCarBehavior::CBS_BOOST, 0u);
    EXPECT_NE(questionOf(1), q);
}

TEST_F(WordBuilderGameTest, ThePowerUpTesterGivesAPowerUpOrTellsTheDisplayThePlayerHasOne) {
    // Type 1 makes both testers of the group power-up testers.
    start(oneGroup(1));
    std::string q = questionOf(1);
    player().mWordPart = q;
    drive(player(), *testerWith(1, true));
    ASSERT_FALSE(hud.calls.empty());
    EXPECT_EQ(hud.calls.front().rfind("showPowerUp ", 0), 0u) << hud.calls.front();
    EXPECT_EQ(player().mWeaponId, 1);
    // Holding one: the display hears of none (type 9).
    player().mHasWeapon = True;
    hud.calls.clear();
    player().mWordPart = questionOf(1);
    drive(player(), *testerWith(1, true));
    EXPECT_EQ(hud.calls.front(), "OnPowerupAcquired 9");
    // A computer kart is handed its power-up at once.
    Car& kart = cpu();
    kart.mWordPart = questionOf(1);
    drive(kart, *testerWith(1, true));
    EXPECT_TRUE(bool(kart.hasWeapon()));
    EXPECT_EQ(kart.mWeaponId, 2);
    EXPECT_EQ(game().getCurrentRewardKind(), WordBuilderGadgetManager::REWARD_POWERUP);
}

TEST_F(WordBuilderGameTest, AnyKartOpensTheShortcutGateAndOnlyThePlayerGetsTheArrows) {
    std::vector<Placed> entries = oneGroup(3);
    entries.push_back({kGate, 6, 0.0, 5.0, group(1)});
    // The gate reads its opening, opened and closing timings from this resource in the track's
    // object config.
    start(entries, "<resource name=\"wordbuildergate\">" + wbtest::fx("openclosespeed", 2.0) +
                       wbtest::fx("openingtime", 1.0) + wbtest::fx("openedtime", 3.0) +
                       wbtest::fx("mindistancetoclose", 4.0) + "</resource>");
    // The four group entries take objects 0 to 3, so the gate is object 4.
    WordBuilderGate& gate = object<WordBuilderGate>(4);
    Car& kart = cpu();
    kart.mWordPart = questionOf(1);
    drive(kart, *testerWith(1, true));
    EXPECT_EQ(gate.getState(), WordBuilderGate::Opening);
    // A computer kart opens the gate but gets neither the arrows nor the sign timer.
    EXPECT_EQ(game().getTriangleCount(), 0);
    EXPECT_EQ(game().getSignTimer(), 0);
    // Resetting the gate makes the next Opening state the result of the player's answer alone.
    gate.reset();
    burst(1);
    drive(player(), *testerWith(1, true));
    EXPECT_EQ(gate.getState(), WordBuilderGate::Opening);
    EXPECT_GT(game().getTriangleCount(), 0);
    // Only the player's answer sets the sign timer to kSignTime and puts arrows up.
    EXPECT_EQ(game().getSignTimer(), WordBuilderGadgetManager::kSignTime);
    EXPECT_EQ(game().getCurrentRewardKind(), WordBuilderGadgetManager::REWARD_SHORTCUT);
}

TEST_F(WordBuilderGameTest, TestersTakeTypesOneToThreeAndAKartPassingThroughTheirSphere) {
    const std::string out = start({{kTester, 3, -4.0, 5.0, testerOf(1, 1)},
                                   {kTester, 3, 4.0, 5.0, testerOf(1, 0)},
                                   {kTester, 3, 4.0, 5.0, testerOf(1, 4)},
                                   {kTester, 3, 4.0, 5.0, group(1)},
                                   {kTester, 30, 4.0, 5.0, testerOf(1, 2)}});
    // Only the first entry becomes an object: types 0 and 4 are refused with a trace, and neither
    // the entry without a type nor the one in section 30 is placed.
    ASSERT_EQ(mode.mTrackObjectManager.getTrackObjectNum(), 1) << out;
    EXPECT_NE(out.find("type 0 is not 1 to 3; placement refused"), std::string::npos) << out;
    EXPECT_NE(out.find("type 4 is not 1 to 3; placement refused"), std::string::npos) << out;
    WordBuilderAnswerTester& t = object<WordBuilderAnswerTester>(0);
    EXPECT_EQ(t.getWordBuilderType(), WordBuilderGadgetManager::REWARD_POWERUP);
    // 14336 is 3.5 * 4096, the sphere's radius.
    EXPECT_EQ(t.mRes.mRadius, 14336);
    EXPECT_EQ(t.mTrackSectionIndex, 3);
    EXPECT_EQ(t.mSide, -4 * 4096);
    EXPECT_EQ(t.mForward, 5 * 4096);
    EXPECT_EQ(t.getClass(), ECO_WordBuilderAnswerTester);
    // The sphere of 3.5 (and the kart's own radius) 1.5 above the tester.
    Car& kart = player();
    // Places the player in section 3 before the cases set its section and positions directly.
    race->placeKart(0, 3, 5.0, -4.0, 0.0);
    const Vector3Fx at = t.mPosition;
    // Half a unit, so a kart reaches the tester within 3.5 + 0.5 = 4.0 of the sphere's centre: 3.9
    // beside it hits, 4.1 misses.
    kart.mSphere.mRadius = 4096 / 2;
    const struct {
        const char* what;
        int section;
        double dx, height;
        bool hit;
    } cases[] = {
        {"through the middle", 3, 0.0, 1.5, true},
        {"3.9 beside it", 3, 3.9, 1.5, true},
        {"4.1 beside it", 3, 4.1, 1.5, false},
        {"on the road below the centre", 3, 0.0, 0.0, true},
        {"counted in the next section", 4, 0.0, 1.5, false},
    };
    for (const auto& c : cases) {
        // The kart's section must match the tester's, since the same path counted in section 4
        // misses.
        kart.getTrackPosition()->mLane.mSection = ring->section(c.section);
        const fx32 x = at.x + static_cast<fx32>(c.dx * 4096), y = at.y + static_cast<fx32>(c.height * 4096);
        // The kart moves from 2 behind to 2 ahead along z in one step. At 3.9 beside the tester
        // both ends lie about 4.38 from the centre (the root of 3.9² + 2²), beyond 4.0, so the hit
        // comes from the path between them.
        kart.mBehavior.mPrevPosition = Vector3Fx(x, y, at.z - 2 * 4096);
        kart.mBehavior.mPosition = Vector3Fx(x, y, at.z + 2 * 4096);
        EXPECT_EQ(bool(t.collide(&kart).mHit), c.hit) << c.what;
    }
    kart.getTrackPosition()->mLane.mSection = ring->section(3);
    kart.mBehavior.mPrevPosition = Vector3Fx(at.x, at.y, at.z - 2 * 4096);
    kart.mBehavior.mPosition = Vector3Fx(at.x, at.y, at.z + 2 * 4096);
    // A disabled tester is never hit, even through its middle.
    t.mEnabled = False;
    EXPECT_FALSE(bool(t.collide(&kart).mHit));
}

TEST_F(WordBuilderGameTest, TheFirstOfTwoTestersInOnePassAnswersAndTheSecondFindsNoPart) {
    start(oneGroup(2));
    burst(1);
    drive(player(), *testerWith(1, true));
    const std::vector<std::string> after = questionLog();
    // The right answer cleared the carried part, so the wrong tester passed in the same run finds
    // none and logs nothing.
    drive(player(), *testerWith(1, false));
    EXPECT_EQ(questionLog(), after);
    EXPECT_EQ(questionLog().size(), 1u);
}

TEST_F(WordBuilderGameTest, InABackwardsRaceATesterOnThePositiveSideIsOnTheLeft) {
    start(oneGroup(2));
    WordBuilderAnswerTester& minus = object<WordBuilderAnswerTester>(2);
    WordBuilderAnswerTester& plus = object<WordBuilderAnswerTester>(3);
    GameLogicData logic;
    // The testers read the race settings through this global. EXPECT failures do not stop the
    // test, so it is always cleared before the local object goes away.
    GameLogicData::sm_instance = &logic;
    EXPECT_TRUE(minus.isOnTheTrackLeft());
    EXPECT_FALSE(plus.isOnTheTrackLeft());
    // Reversed, the sides swap, and the tester at +4 is on the left.
    logic.getRaceSettings().mReverse = 1;
    EXPECT_FALSE(minus.isOnTheTrackLeft());
    EXPECT_TRUE(plus.isOnTheTrackLeft());
    GameLogicData::sm_instance = nullptr;
}

TEST_F(WordBuilderGameTest, TheRaceFactsReadTheRewardKindFromTheWordGame) {
    std::vector<Placed> entries = oneGroup(3);
    for (const Placed& p : oneGroup(2, 2, 6)) entries.push_back(p);
    start(entries);
    SceneRaceFacts facts;
    // Before any burst the facts report 0; then the shortcut group gives 2 and the boost group 1,
    // following the last group burst.
    EXPECT_EQ(facts.wordBuilderRewardKind(), 0);
    burst(1);
    EXPECT_EQ(facts.wordBuilderRewardKind(), 2);
    burst(2);
    EXPECT_EQ(facts.wordBuilderRewardKind(), 1);
    // Once the race mode is withdrawn the facts find no word game and report 0.
    GadgetRace::withdraw(&mode);
    EXPECT_EQ(facts.wordBuilderRewardKind(), 0);
}

TEST_F(WordBuilderGameTest, NoAnswerCountsOnceTheRaceIsOver) {
    start(oneGroup(2));
    const std::string q = questionOf(1);
    player().mWordPart = q;
    // With the race over, the answer gives no boost and no log record, yet the carried part is
    // still cleared; the flag is set back afterwards.
    race->mScene.mRaceOver = True;
    drive(player(), *testerWith(1, true));
    EXPECT_EQ(player().mBehavior.mStatus & VORCarBehavior::CBS_BOOST, 0u);
    EXPECT_TRUE(questionLog().empty());
    EXPECT_EQ(player().mWordPart, "");
    race->mScene.mRaceOver = False;
}

TEST_F(WordBuilderGameTest, TheDisplayGetsTheAnswersBySideAndTheHintFollowsTheCollectedPart) {
    start(oneGroup(3));
    const std::string q = questionOf(1);
    // Object 2 is the tester at side -4, which is on the left in a forward race.
    WordBuilderAnswerTester& left = object<WordBuilderAnswerTester>(2);  // side -4
    WordBuilderAnswerTester& right = object<WordBuilderAnswerTester>(3);
    ASSERT_TRUE(left.isOnTheTrackLeft());
    ASSERT_FALSE(right.isOnTheTrackLeft());
    rec<TutorialRecord>().setPlayed(TutorialRecord::tiWordBuilder);
    burst(1);
    // The display takes the answers by track side, left then right, then the question and the
    // answer type, which is 0 here on level 1.
    EXPECT_EQ(hud.calls[0], "setWordAnswer " + left.getAnswer() + "|" + right.getAnswer() + "|" + q + "|0");
    EXPECT_EQ(hud.calls[1], "showWordBuilderGateAnswer 1");
    EXPECT_TRUE(left.mAnswerShown && right.mAnswerShown);
    EXPECT_EQ(game().getCurrentRewardKind(), WordBuilderGadgetManager::REWARD_SHORTCUT);
    // The hint: none without permission, then the carried part's help.
    game().showHint();
    EXPECT_TRUE(mode.tutorials.empty());
    // Hints need this permission; showHint then asks the race mode for the carried part's tutorial
    // with flag 0.
    game().allowedShowHint(true);
    game().showHint();
    EXPECT_EQ(mode.tutorials, (std::vector<std::string>{q + " 0"}));
    // Hidden again.
    game().showHudForAnswer(1, false);
    EXPECT_EQ(hud.calls.back(), "showWordBuilderGateAnswer 0");
    EXPECT_FALSE(left.mAnswerShown || right.mAnswerShown);
}

TEST_F(WordBuilderGameTest, TheAnnouncerCommentsOnEveryOtherGroupPassedUntouched) {
    std::vector<Placed> entries;
    // Group g's bubbles are in section 2g-2 and its testers in 2g-1: group 1 in sections 0 and 1,
    // group 6 in 10 and 11.
    for (int g = 1; g <= 6; ++g)
        for (const Placed& p : oneGroup(2, g, 2 * g - 2)) entries.push_back(p);
    start(entries);
    // The player drives from each group's bubble section to the next
    // section; group 3's part was collected.
    game().setLastCollectedGroup(3);
    int comments = 0;
    std::vector<int> commentedAt;
    // Clears the audio log so only the cues of this drive are counted.
    Platform::Audio::clearLog();
    for (int g = 1; g <= 6; ++g) {
        // Each update sees the kart in one section: first the group's bubble section, then its
        // tester section.
        race->placeKart(0, 2 * g - 2, 5.0, 0.0, 0.0);
        game().update(68);
        race->placeKart(0, 2 * g - 1, 5.0, 0.0, 0.0);
        game().update(68);
        runAudio();
        const auto played = started();
        // Counts the miss cues started so far; a rise since the previous group marks a comment on
        // this one.
        const int now = static_cast<int>(
            std::count(played.begin(), played.end(), std::string(WordBuilderGadgetManager::kMissCue) + ".wav"));
        if (now > comments) commentedAt.push_back(g);
        comments = now;
    }
    // Misses at groups 1, 2, 4, 5 and 6: the comment on misses 1, 3 and 5.
    EXPECT_EQ(commentedAt, (std::vector<int>{1, 4, 6}));
}

}  // namespace
