// The curriculum data classes: keys, choice and display parts, the letter
// hand-out, question ids, the clock-seeded shuffle against a reference
// written from the rule, and the document check that refuses broken files.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstdlib>
#include <memory>

#include "General/Base/Singleton.h"
#include "Platform/Control/Clock.h"
#include "RacingEngine/Common/SR_Random.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/Curriculum.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumCheck.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumLoader.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumManager.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/ShuffleClock.h"
#include "tests/Support/Services.h"
#include "tests/Support/TestSupport.h"
#include "tests/ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumFixtures.h"

using namespace curriculum_test;

namespace {

// Fake clock reading that fixedClock returns. SetUp puts it back to 1000 before each
// CurriculumData test. The shuffle test shows that a load with gNow at 1000 gives the same order
// as referenceOrder seeded with 1000, so a test that changes gNow changes the seed of every later
// shuffle.
uint64_t gNow = 1000;
uint64_t fixedClock() { return gNow; }

class CurriculumData : public ::testing::Test {
protected:
    // Installing fixedClock here means every answer set loaded in these tests is shuffled from
    // gNow. TearDown removes it so other tests fall back to the device clock.
    void SetUp() override {
        gNow = 1000;
        ShuffleClock::set(fixedClock);
    }
    void TearDown() override { ShuffleClock::set(nullptr); }

    // Loads the first element of the text as an answer set.
    std::unique_ptr<AnswerSet> set(const std::string& xml) {
        TiXmlDocument d;
        d.Parse(xml.c_str());
        EXPECT_FALSE(d.Error()) << xml;
        auto s = std::make_unique<AnswerSet>();
        s->load(d.RootElement());
        return s;
    }
    // Unlike set(), this also runs SubLevel::shuffle after loading, so sub-level tests see the
    // order a shuffled sub-level would have.
    std::unique_ptr<SubLevel> sub(const std::string& xml) {
        TiXmlDocument d;
        d.Parse(xml.c_str());
        EXPECT_FALSE(d.Error()) << xml;
        auto s = std::make_unique<SubLevel>();
        s->load(d.RootElement());
        s->shuffle();
        return s;
    }
    // The output string starts as "unchanged" so a test can tell a kind that writes no choice part
    // from one that writes an empty one; display() uses the same trick.
    static std::string choice(AnswerSet& s) {
        std::string out = "unchanged";
        s.getChoicePart(out);
        return out;
    }
    static std::string display(const AnswerSet& s) {
        std::string out = "unchanged";
        s.getDisplayPart(out);
        return out;
    }
};

}  // namespace

// A word that holds one alternative of the pattern gets that alternative as its key ("play" gets
// "ay"). A word that holds none gets the last alternative: "dig" has neither a nor e and still
// gets "e". An empty pattern gives an empty key.
TEST_F(CurriculumData, KeysFollowThePattern) {
    struct Case {
        const char* word;
        const char* pattern;
        const char* key;
    } cases[] = {
        {"cat", "a/e", "a"}, {"bed", "a/e", "e"},   {"rain", "ai/ay", "ai"}, {"play", "ai/ay", "ay"},
        {"ship", "sh", "sh"}, {"fish", "sh", "sh"}, {"dog", "", ""},         {"dig", "a/e", "e"},
    };
    for (const Case& c : cases) EXPECT_EQ(Answer::deriveKey(c.word, c.pattern), c.key) << c.word << " " << c.pattern;
}

// For kind 8, the key's letters are blanked in the displayed word and the key becomes the choice.
// The letter index is where the key starts: in "cat", a is at 1, so "c_t". When the key is absent,
// the word is shown whole and the index is -1.
TEST_F(CurriculumData, MissingLetterShowsTheWordWithItsKeyBlanked) {
    auto s = set(answerSet("True", 8, {"cat"}, 0, "a/e"));
    EXPECT_EQ(display(*s), "c_t");
    EXPECT_EQ(choice(*s), "a");
    EXPECT_EQ(s->getCurLetterIndex(), 1);
    // The key of "dog" under a/e is e, which dog lacks: the word is shown as it is.
    auto miss = set(answerSet("True", 8, {"dog"}, 0, "a/e"));
    EXPECT_EQ(display(*miss), "dog");
    EXPECT_EQ(miss->getCurLetterIndex(), -1);
}

// Kind 9 blanks one underscore per key letter, so "rain" with key "ai" at index 1 shows "r__n". A
// ChoicePart of 0 swaps the roles: the key is displayed and the blanked word becomes the choice.
// For "play", key "ay" starts at 2, giving "pl__".
TEST_F(CurriculumData, LetterPairChoiceDependsOnTheChoicePart) {
    auto keyChosen = set(answerSet("True", 9, {"rain"}, 1, "ai/ay"));
    EXPECT_EQ(display(*keyChosen), "r__n");
    EXPECT_EQ(choice(*keyChosen), "ai");
    EXPECT_EQ(keyChosen->getCurLetterIndex(), 1);
    auto wordChosen = set(answerSet("True", 9, {"rain"}, 0, "ai/ay"));
    EXPECT_EQ(display(*wordChosen), "ai");
    EXPECT_EQ(choice(*wordChosen), "r__n");
    auto play = set(answerSet("True", 9, {"play"}, 1, "ai/ay"));
    EXPECT_EQ(display(*play), "pl__");
}

// Kinds 4, 5 and 6 write neither text. Kind 10 writes the word as the choice but still leaves the
// display text untouched.
TEST_F(CurriculumData, KindsWithoutAChoiceOrDisplayLeaveTheTextAlone) {
    for (int kind : {4, 5, 6}) {
        auto s = set(answerSet("False", kind, {"cat", "dog"}));
        EXPECT_EQ(choice(*s), "unchanged") << kind;
        EXPECT_EQ(display(*s), "unchanged") << kind;
    }
    auto words = set(answerSet("True", 10, {"cat"}));
    EXPECT_EQ(choice(*words), "cat");
    EXPECT_EQ(display(*words), "unchanged");
}

// For kind 7, getCorrectAnswer hands out one letter of the word at a time, and nextAnswer steps to
// the next letter. setAnswerComplete marks nothing until the last letter ("g", index 2) has been
// reached.
TEST_F(CurriculumData, SpelledWordHandsOutItsLettersThenSetsTheEndMark) {
    auto s = sub(subLevel(answerSet("True", 7, {"dog"})));
    std::string c;
    s->getCorrectAnswer(c);
    EXPECT_EQ(c, "d");
    EXPECT_EQ(s->getCurLetterIndex(), 0);
    s->nextAnswer();
    s->getCorrectAnswer(c);
    EXPECT_EQ(c, "o");
    s->setAnswerComplete();  // not yet at the end: not marked
    EXPECT_FALSE(s->isAnswerComplete());
    s->nextAnswer();
    s->getCorrectAnswer(c);
    EXPECT_EQ(c, "g");
    const AnswerSet* first = s->getAnswerSet(0);
    EXPECT_TRUE(first->isAnswerEndReached());
    EXPECT_EQ(s->getCurLetterIndex(), 2);
    s->setAnswerComplete();
    EXPECT_TRUE(s->isAnswerComplete());

    // An empty word has no letter to hand out, so it reports the end at once.
    Answer empty("");
    EXPECT_EQ(empty.getNextLetter(), "");
    EXPECT_TRUE(empty.isTheEnd());
}

// The IsCorrect attribute is compared case-sensitively: "true" counts as not correct.
TEST_F(CurriculumData, IsCorrectIsExactlyTrue) {
    EXPECT_TRUE(set(answerSet("True", 2, {"a"}))->isCorrect());
    EXPECT_FALSE(set(answerSet("true", 2, {"a"}))->isCorrect());
}

// A set with no answers keeps index -1 and a null current answer, and nextAnswer leaves it that
// way. The reported answer type is 7 even though the set's Type is 5.
TEST_F(CurriculumData, EmptySetKeepsNoCurrentAnswer) {
    auto s = set("<AnswerSet ID=\"1\" IsCorrect=\"False\" Type=\"5\" ChoicePart=\"0\"/>");
    EXPECT_EQ(s->getCurIndex(), -1);
    EXPECT_EQ(s->getCurAnswer(), nullptr);
    EXPECT_EQ(s->getAnswerType(), 7);
    s->nextAnswer();
    EXPECT_EQ(s->getCurAnswer(), nullptr);
}

// Each answer is found by its word, since load may reorder them. Both answers carry Type 6 in the
// text: the one-letter "x" keeps 6, while the two-letter "xy" reports 7.
TEST_F(CurriculumData, WrongTypedAnswersTakeTheirKind) {
    TiXmlDocument d;
    d.Parse("<AnswerSet ID=\"1\" IsCorrect=\"False\" Type=\"3\" ChoicePart=\"0\">"
            "<Answer ID=\"1\" Content=\"x\" Type=\"6\"/><Answer ID=\"2\" Content=\"xy\" Type=\"6\"/></AnswerSet>");
    AnswerSet s;
    s.load(d.RootElement());
    int one = -1, two = -1;
    for (int i = 0; i < 2; ++i) (s.getAnswer(i)->getWord() == "x" ? one : two) = s.getAnswer(i)->getType();
    EXPECT_EQ(one, 6);
    EXPECT_EQ(two, 7);
}

// The rule: srand(seconds), then for i from n - 1 down to 1 swap i with
// rand() mod n.
static std::vector<std::string> referenceOrder(std::vector<std::string> words, unsigned seconds) {
    // Reseeding makes the draws depend only on the seconds value. Two calls with the same seconds
    // and the same size therefore swap the same positions.
    std::srand(seconds);
    const size_t n = words.size();
    // The swap partner is drawn from all n positions, not just 0 to i. The reference must draw the
    // same way to reproduce the shuffle's order. With one word the loop never runs.
    for (size_t i = n - 1; i >= 1; --i) std::swap(words[i], words[static_cast<size_t>(std::rand()) % n]);
    return words;
}

// Reads the words in the order the set now stores them, after any shuffle done by load.
static std::vector<std::string> order(const AnswerSet& s) {
    std::vector<std::string> out;
    for (int i = 0; i < s.getAnswerNum(); ++i) out.push_back(s.getAnswer(i)->getWord());
    return out;
}

// Both sets are loaded while gNow is 1000. Each load reseeds, so two six-word sets get the same
// permutation, compared below by each letter's offset from its set's first letter.
TEST_F(CurriculumData, ShuffleReseedsFromTheClockInWholeSeconds) {
    const std::vector<std::string> a = {"a", "b", "c", "d", "e", "f"};
    const std::vector<std::string> b = {"u", "v", "w", "x", "y", "z"};
    auto first = set(answerSet("True", 10, a));
    auto second = set(answerSet("True", 10, b));
    EXPECT_EQ(order(*first), referenceOrder(a, 1000));
    EXPECT_EQ(order(*second), referenceOrder(b, 1000));
    // Same size, same second: the same permutation.
    for (size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ(order(*first)[i][0] - 'a', order(*second)[i][0] - 'u') << i;
    // One second later the seed is 1001 and the order follows referenceOrder with 1001. The
    // shuffle also leaves the current index at 0.
    gNow = 1001;
    auto later = set(answerSet("True", 10, a));
    EXPECT_EQ(order(*later), referenceOrder(a, 1001));
    EXPECT_EQ(later->getCurIndex(), 0);
}

// Without a test's clock the shuffle reads the device's calendar, which the
// host's virtual clock makes repeatable: the same reading of the device's
// clock gives the same order in any run, another second another order.
TEST_F(CurriculumData, ShuffleReadsTheDeviceClock) {
    // Clearing the test clock makes the shuffle read Platform::Clock, which is switched to its
    // virtual mode here.
    ShuffleClock::set(nullptr);
    Platform::Clock::setVirtual(true);
    // Advances to a whole-second boundary between 89 and 90 seconds ahead, so the two loads below
    // fall inside one second. For example, a reading of 2.3 s advances by 89.7 s to exactly 92 s.
    Platform::Clock::advance(90 * 1000000u - Platform::Clock::nowMicroseconds() % 1000000u);
    const unsigned seconds =
        static_cast<unsigned>(Platform::Clock::kVirtualEpoch + Platform::Clock::nowMicroseconds() / 1000000u);
    const std::vector<std::string> words = {"ship", "shop", "fish", "dish", "wish", "shed", "shin"};
    auto first = set(answerSet("True", 10, words));
    auto again = set(answerSet("True", 10, words));
    EXPECT_EQ(order(*first), referenceOrder(words, seconds));
    EXPECT_EQ(order(*again), order(*first));
    // Exactly one more second, so the seed becomes seconds + 1 and the order must differ from the
    // first.
    Platform::Clock::advance(1000000u);
    auto later = set(answerSet("True", 10, words));
    EXPECT_EQ(order(*later), referenceOrder(words, seconds + 1));
    EXPECT_NE(order(*later), order(*first));
    Platform::Clock::setVirtual(false);
}

TEST_F(CurriculumData, ResetMovesTheFirstSetOnByTwoAndSpelledWordsByOne) {
    // A fixed seed of 7 keeps the starting answer id the same in every run.
    gNow = 7;
    auto s = sub(subLevel(answerSet("True", 10, {"a", "b", "c", "d"})));
    int before = s->getAnswerId();
    // Reset moves a kind-10 first set's answer id on by two, wrapping at the set size: with four
    // answers, id 3 becomes (3 + 2) % 4 = 1.
    s->reset();
    EXPECT_EQ(s->getAnswerId(), (before + 2) % 4);
    auto w = sub(subLevel(answerSet("True", 7, {"ab", "cd", "ef"})));
    before = w->getAnswerId();
    // A spelled-word set moves on by one instead, and the letter hand-out starts again from the
    // new word's first letter.
    w->reset();
    EXPECT_EQ(w->getAnswerId(), (before + 1) % 3);
    std::string c;
    w->getCorrectAnswer(c);
    EXPECT_EQ(c, w->getAnswerSet(0)->getCurAnswer()->getWord().substr(0, 1));  // its first letter again
}

TEST_F(CurriculumData, AnswersAddedInCodeBuildTheirSubLevels) {
    // addAnswer groups answers by their id into sub-levels. Ids 1 and 2 give two sub-levels, and
    // both uppercase answers with id 2 land in one set. An uppercase sub-level also gets a fixed
    // message and a second, generated set that is not correct. Sub-levels built this way report id
    // 0.
    Level level;
    level.addAnswer(1, ANSWER_SET_SPELLED_WORD, "can", true);
    level.addAnswer(2, ANSWER_SET_UPPER_CASE, "C", true);
    level.addAnswer(2, ANSWER_SET_UPPER_CASE, "A", true);
    ASSERT_EQ(level.getSubLevelNum(), 2);
    std::string c;
    level.getSubLevel(0)->getCorrectAnswer(c);
    EXPECT_EQ(c, "c");
    SubLevel* letters = level.getSubLevel(1);
    letters->getCorrectAnswer(c);
    EXPECT_EQ(c, "C");
    EXPECT_EQ(letters->getDisplayMsg(), "Tap all the uppercase letters in each row.");
    ASSERT_EQ(letters->getAnswerSetNum(), 2);
    EXPECT_EQ(letters->getAnswerSet(1)->getType(), ANSWER_SET_GENERATED_LETTERS);
    EXPECT_FALSE(letters->getAnswerSet(1)->isCorrect());
    EXPECT_EQ(letters->getAnswerSet(0)->getAnswerNum(), 2);
    EXPECT_EQ(letters->getId(), 0);
}

TEST_F(CurriculumData, QuestionIdsRunOnAcrossGadgets) {
    // Gadget 1's level 4 gets three sub-levels, and the rest of the document keeps one sub-level
    // per level. Ids then run on across gadgets: gadget 1 uses 1 to 6, gadget 2 starts at 7, and
    // gadgets 2 to 5 take four ids each, ending at 22.
    std::string three = letterSubLevel() + letterSubLevel() + letterSubLevel();
    TiXmlDocument d;
    d.Parse(document({{{1, 4}, three}}).c_str());
    std::vector<Curriculum*> out;
    std::string fault;
    for (int round = 0; round < 2; ++round) {  // a second load numbers from 1 again
        ASSERT_TRUE(loadCurriculumDocument(d, out, fault)) << fault;
        ASSERT_EQ(out.size(), 5u);
        EXPECT_EQ(out[0]->getType(), GADGET_STAGING_LIGHT);
        EXPECT_EQ(out[0]->getLevelAt(0)->getQuestionId(), 1);
        EXPECT_EQ(out[0]->getLevelAt(3)->getSubLevel(2)->getId(), 6);
        EXPECT_EQ(out[1]->getLevelAt(0)->getQuestionId(), 7);
        EXPECT_EQ(out[4]->getType(), GADGET_GARAGE);
        EXPECT_EQ(out[4]->getLevelAt(3)->getQuestionId(), 22);
        // The loader hands the curricula to the caller, who must delete them. The second round
        // also shows that numbering restarts at 1.
        for (Curriculum* c : out) delete c;
        out.clear();
    }
}

namespace {

// One broken document: a label for the failure output, its text, and the exact fault the check
// must report.
struct Broken {
    const char* name;
    std::string xml;
    const char* fault;
};

std::string replaced(std::string s, const std::string& from, const std::string& to) {
    // Only the first occurrence is replaced, which is why the cases pick text that appears first
    // where the fault belongs.
    size_t at = s.find(from);
    if (at != std::string::npos) s.replace(at, from.size(), to);
    return s;
}

}  // namespace

TEST_F(CurriculumData, CheckRefusesBrokenDocumentsNamingTheFirstFault) {
    const std::string ok = document();
    // "<Curriculum>" is 12 characters. Cutting from there up to gadget 5 keeps gadgets 1 to 4
    // inside a new root.
    const std::string four = "<Curriculum>" + ok.substr(12, ok.rfind("<Gadget ID=\"5\"") - 12) + "</Curriculum>";
    const Broken cases[] = {
        {"no root", "", "no root element"},
        {"four gadgets", four, "4 gadgets, not 5"},
        {"six gadgets", replaced(ok, "</Curriculum>", "<Gadget ID=\"6\" Type=\"0\"/></Curriculum>"),
         "more than 5 gadgets, not 5"},
        {"ids out of order", replaced(ok, "<Gadget ID=\"2\"", "<Gadget ID=\"3\""), "gadget 2: ID 3 where 2 belongs"},
        {"gadget without Type", replaced(ok, "<Gadget ID=\"1\" Type=\"0\"", "<Gadget ID=\"1\""),
         "gadget 1: no attribute \"Type\""},
        {"three levels", replaced(ok, "<Level ID=\"4\" Type=\"0\">" + letterSubLevel() + "</Level>", ""),
         "gadget 1: 3 levels, not 4"},
        {"level without sub-levels", document({{{3, 2}, ""}}), "gadget 3, level 2: no sub-levels"},
        {"level id not a number", replaced(ok, "<Level ID=\"1\"", "<Level ID=\"one\""),
         "gadget 1, level 1: attribute \"ID\" is not a number"},
        {"sub-level without message", replaced(ok, "DisplayMsg=\"\" ", ""),
         "gadget 1, level 1, sub-level 1: no attribute \"DisplayMsg\""},
        {"sub-level without sets", document({{{2, 1}, subLevel("")}}), "gadget 2, level 1, sub-level 1: no answer set"},
        {"empty first set", document({{{1, 1}, subLevel(answerSet("True", 2, {}))}}),
         "gadget 1, level 1, sub-level 1, answer set 1: the first set has no answers"},
        {"first set not True", document({{{1, 1}, subLevel(answerSet("true", 2, {"a"}))}}),
         "gadget 1, level 1, sub-level 1, answer set 1: the first set is not marked \"True\""},
        {"kind 8 without Content", document({{{5, 3}, subLevel(answerSet("True", 8, {"cat"}))}}),
         "gadget 5, level 3, sub-level 1, answer set 1: no attribute \"Content\""},
        {"kind 9 without Content",
         document({{{5, 4}, subLevel(answerSet("True", 9, {"rain"}) + answerSet("False", 9, {"rain"}))}}),
         "gadget 5, level 4, sub-level 1, answer set 1: no attribute \"Content\""},
        {"kind 9 choice 1 with four sets",
         document({{{5, 4},
                    subLevel(answerSet("True", 9, {"rain"}, 1, "ai/ay") + answerSet("False", 10, {"ay"}) +
                             answerSet("False", 10, {"ee"}) + answerSet("False", 10, {"ea"}))}}),
         "gadget 5, level 4, sub-level 1: kind 9 with \"ChoicePart\" 1 needs five answer sets, has 4"},
        {"kind 9 alone", document({{{4, 2}, subLevel(answerSet("True", 9, {"rain"}, 0, "ai/ay"))}}),
         "gadget 4, level 2, sub-level 1: kind 9 needs a second answer set"},
        {"kind 10 alone", document({{{4, 3}, subLevel(answerSet("True", 10, {"cat"}))}}),
         "gadget 4, level 3, sub-level 1: kind 10 needs a second answer set"},
        {"kind 1 and kind 4 with one right answer",
         document({{{1, 2}, subLevel(answerSet("True", 1, {"cat"}) + answerSet("False", 4, {"dog"}))}}),
         "gadget 1, level 2, sub-level 1: kind 1 with a second set of kind 4 needs two right answers, has 1"},
        {"kind 2 and kind 6 with one right answer",
         document({{{3, 4}, subLevel(answerSet("True", 2, {"sun"}) + answerSet("False", 6, {"moon"}))}}),
         "gadget 3, level 4, sub-level 1: kind 2 with a second set of kind 6 needs two right answers, has 1"},
        {"kind 1 and kind 3 with an answer of kind 6 and one right answer",
         document({{{2, 3},
                    subLevel(answerSet("True", 1, {"a"}) +
                             "<AnswerSet ID=\"2\" IsCorrect=\"False\" Type=\"3\" ChoicePart=\"0\">"
                             "<Answer ID=\"1\" Content=\"b\" Type=\"0\"/><Answer ID=\"2\" Content=\"c\" "
                             "Type=\"6\"/></AnswerSet>")}}),
         "gadget 2, level 3, sub-level 1: kind 1 with a second set of kind 3 needs two right answers, has 1"},
        {"kind 11", document({{{2, 2}, subLevel(answerSet("True", 11, {"a"}))}}),
         "gadget 2, level 2, sub-level 1, answer set 1: kind 11 is not 1 to 10"},
        {"empty word", document({{{3, 1}, subLevel(answerSet("True", 2, {"a", ""}))}}),
         "gadget 3, level 1, sub-level 1, answer set 1, answer 2: empty answer word"},
        {"answer without id", replaced(ok, "<Answer ID=\"1\" ", "<Answer "),
         "gadget 1, level 1, sub-level 1, answer set 1, answer 1: no attribute \"ID\""},
        {"one-letter wrong answer without Type",
         document({{{2, 1},
                    subLevel(answerSet("True", 2, {"a"}) +
                             "<AnswerSet ID=\"2\" IsCorrect=\"False\" Type=\"3\" ChoicePart=\"0\">"
                             "<Answer ID=\"1\" Content=\"b\"/></AnswerSet>")}}),
         "gadget 2, level 1, sub-level 1, answer set 2, answer 1: no attribute \"Type\""},
    };
    // Each broken document must fail both the check, with exactly the first fault, and the loader.
    // The loader must leave the output empty rather than keep curricula built before the fault.
    for (const Broken& c : cases) {
        TiXmlDocument d;
        d.Parse(c.xml.c_str());
        std::string fault;
        EXPECT_FALSE(checkCurriculumDocument(d, fault)) << c.name;
        EXPECT_EQ(fault, c.fault) << c.name;
        std::vector<Curriculum*> out;
        EXPECT_FALSE(loadCurriculumDocument(d, out, fault)) << c.name;
        EXPECT_TRUE(out.empty()) << c.name;
    }
    TiXmlDocument good;
    good.Parse(ok.c_str());
    // Prefilled with "x" to prove that a passing check clears the fault text.
    std::string fault = "x";
    EXPECT_TRUE(checkCurriculumDocument(good, fault));
    EXPECT_EQ(fault, "");
}

// The letter rules that draw no other right answer accept a single one; two
// right answers satisfy the rules that do.
TEST_F(CurriculumData, CheckAcceptsLetterSetsWhoseWrongAnswersNeedNoSecondRightAnswer) {
    // Each body goes into gadget 1, level 2. Single right answers pass when the second set is of
    // kind 5, 3, 10 or absent, or when the first set is kind 7; two right answers pass the kind 4
    // and kind 6 rules.
    const std::string cases[] = {
        subLevel(answerSet("True", 1, {"cat"}) + answerSet("False", 5, {"x"})),
        subLevel(answerSet("True", 1, {"a"}) + answerSet("False", 3, {"x", "y"})),
        subLevel(answerSet("True", 2, {"cat"}) + answerSet("False", 10, {"dog"})),
        subLevel(answerSet("True", 2, {"cat"})),
        subLevel(answerSet("True", 1, {"cat", "cow"}) + answerSet("False", 4, {"dog"})),
        subLevel(answerSet("True", 2, {"sun", "sea"}) + answerSet("False", 6, {"moon"})),
        subLevel(answerSet("True", 7, {"cat"}) + answerSet("False", 4, {"dog"})),
    };
    for (const std::string& body : cases) {
        TiXmlDocument d;
        d.Parse(document({{{1, 2}, body}}).c_str());
        std::string fault;
        EXPECT_TRUE(checkCurriculumDocument(d, fault)) << body << ": " << fault;
    }
}

class CurriculumFile : public qzk_test::TempFolderTest {
protected:
    // The manager reads the relative path Data/Curriculum/QLM_MDD.xml, so the working directory is
    // moved into the temp folder. TearDown stops the services before moving it back.
    void SetUp() override {
        TempFolderTest::SetUp();
        old = std::filesystem::current_path();
        std::filesystem::current_path(dir);
    }
    void TearDown() override {
        life.stopAll();
        std::filesystem::current_path(old);
        TempFolderTest::TearDown();
    }
    std::filesystem::path old;
    qzk_test::Services life;
};

TEST_F(CurriculumFile, ManagerLoadsOneCurriculumPerGadget) {
    put("Data/Curriculum/QLM_MDD.xml", document({{{2, 1}, subLevel(answerSet("True", 10, {"cat"}) +
                                                                     answerSet("False", 10, {"dog"}))}}));
    // The file only changes gadget 2, level 1; all five gadgets load from it.
    CurriculumManager* m = life.make<CurriculumManager>();
    EXPECT_EQ(m->loadFault(), "");
    ASSERT_EQ(m->getCurriculumNum(), 5);
    Curriculum* c = m->GetCurriculum(GADGET_WORD_BUILDER);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->getType(), GADGET_WORD_BUILDER);
    EXPECT_EQ(m->mCurGadget, GADGET_WORD_BUILDER);
    // GetCurriculum records the requested gadget in mCurGadget even when it finds no curriculum
    // for it.
    EXPECT_EQ(m->GetCurriculum(GADGET_TUTORIAL), nullptr);
    EXPECT_EQ(m->mCurGadget, GADGET_TUTORIAL);
}

TEST_F(CurriculumFile, BrokenOrMissingFileLeavesEveryGadgetWithoutCurriculum) {
    struct Case {
        const char* content;  // null: no file
        const char* printed;
    } cases[] = {
        {nullptr, "[CurriculumManager] The curriculum is not usable: cannot read Data/Curriculum/QLM_MDD.xml"},
        {"<Curriculum><Gadget", "[CurriculumManager] The curriculum is not usable: cannot read"},
        {"<Curriculum/>", "[CurriculumManager] The curriculum is not usable: 0 gadgets, not 5\n"},
    };
    for (const Case& c : cases) {
        // Removing Data first means each case sees only its own file, or none for the null case.
        std::filesystem::remove_all(dir / "Data");
        if (c.content != nullptr) put("Data/Curriculum/QLM_MDD.xml", c.content);
        qzk_test::Services made;  // a fresh manager for each case
        // The manager reports the failure on standard output. The third expected text ends in a
        // newline to show nothing follows the fault.
        std::string printed = qzk_test::captureStdout([&] { made.make<CurriculumManager>(); });
        EXPECT_NE(printed.find(c.printed), std::string::npos) << printed;
        // After a failed load the manager still exists but holds no curricula, so every lookup
        // returns null.
        CurriculumManager* m = Singleton<CurriculumManager, Tag_Singleton_Manual>::instance();
        EXPECT_EQ(m->getCurriculumNum(), 0);
        EXPECT_EQ(m->GetCurriculum(GADGET_STAGING_LIGHT), nullptr);
    }
}
