// The word filter: exact and containment checks (the containment search
// stops at the first longer entry), broken entries and unreadable lists,
// and generated letters checked over many seeds against the list.
#include <gtest/gtest.h>

#include <set>

#include "RacingEngine/Common/SR_Random.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/BadWordFilter.h"
#include "tests/Support/TestSupport.h"

namespace {

std::string list(const std::vector<std::string>& words) {
    std::string out = "<BadWordList>";
    for (const std::string& w : words)
        out += "<Word length=\"" + std::to_string(w.size()) + "\" Content=\"" + w + "\"/>";
    return out + "</BadWordList>";
}

class BadWords : public ::testing::Test {
protected:
    void TearDown() override { BadWordFilter::sDestroy(); }
    BadWordFilter filter;
};

}  // namespace

TEST_F(BadWords, AscendingListFindsWordsInsideLongerTexts) {
    ASSERT_TRUE(filter.loadText(list({"bad", "vile"})));
    struct Case {
        const char* text;
        bool bad;
    } cases[] = {
        {"bad", true},  {"bid", false}, {"xbadx", true}, {"badxx", true}, {"xxbad", true},
        {"xvile", true}, {"vila", false}, {"ba", false},  {"", false},     {"xbxaxd", false},
    };
    for (const Case& c : cases) EXPECT_EQ(filter.isBadWord(c.text), c.bad) << c.text;
}

TEST_F(BadWords, ExactCheckNeverLooksInsideALongerText) {
    ASSERT_TRUE(filter.loadText(list({"bad", "vile"})));
    EXPECT_TRUE(filter.isBadWord("bad", 3));
    EXPECT_FALSE(filter.isBadWord("xbadx", 5));
    EXPECT_FALSE(filter.isBadWord("bad", 4));
    EXPECT_TRUE(filter.isBadWord("vile", 4));
}

TEST_F(BadWords, ALongerEntryFirstStopsTheContainmentSearch) {
    ASSERT_TRUE(filter.loadText(list({"vile", "bad"})));
    EXPECT_TRUE(filter.isBadWord("xbadx"));  // "vile" is shorter than the text: the search goes on to "bad"
    EXPECT_FALSE(filter.isBadWord("bad"));   // "vile" is longer than the text: the search ends there
    EXPECT_TRUE(filter.isBadWord("bad", 3));  // the exact check still finds it
    EXPECT_TRUE(filter.isBadWord("xvile"));
}

// A broken entry costs only itself: the entries around it still filter. An
// entry whose "length" is not its word's length is loaded as it reads and
// never matches, inside a text or exactly; one that names no word (no
// length, no content, a length below 1) is left out. Each is named.
TEST_F(BadWords, ABrokenEntryCostsOnlyItself) {
    struct Case {
        const char* entry;
        const char* printed;
        size_t kept;  // entries loaded of the three
    } cases[] = {
        {"<Word length=\"5\" Content=\"rude\"/>",
         "[BadWordFilter] the word list, entry 2: \"length\" 5 is not the length of \"Content\" (4); the entry never "
         "matches.\n",
         3},
        {"<Word length=\"3\" Content=\"rude\"/>",
         "[BadWordFilter] the word list, entry 2: \"length\" 3 is not the length of \"Content\" (4); the entry never "
         "matches.\n",
         3},
        {"<Word Content=\"rude\"/>",
         "[BadWordFilter] the word list, entry 2: no number \"length\"; the entry is left out.\n", 2},
        {"<Word length=\"4\"/>",
         "[BadWordFilter] the word list, entry 2: no attribute \"Content\"; the entry is left out.\n", 2},
        {"<Word length=\"0\" Content=\"\"/>",
         "[BadWordFilter] the word list, entry 2: \"length\" is below 1; the entry is left out.\n", 2},
        {"<Word length=\"-2\" Content=\"rude\"/>",
         "[BadWordFilter] the word list, entry 2: \"length\" is below 1; the entry is left out.\n", 2},
    };
    for (const Case& c : cases) {
        const std::string xml = std::string("<L><Word length=\"3\" Content=\"bad\"/>") + c.entry +
                                "<Word length=\"4\" Content=\"vile\"/></L>";
        std::string printed = qzk_test::captureStdout([&] { EXPECT_TRUE(filter.loadText(xml)) << xml; });
        EXPECT_EQ(printed, c.printed) << xml;
        EXPECT_EQ(filter.words().size(), c.kept) << xml;
        // The entries before and after still filter, inside texts and exactly.
        EXPECT_TRUE(filter.isBadWord("xbadx")) << xml;
        EXPECT_TRUE(filter.isBadWord("xvile")) << xml;
        EXPECT_TRUE(filter.isBadWord("bad", 3)) << xml;
        EXPECT_TRUE(filter.isBadWord("vile", 4)) << xml;
        // The broken entry's word is found nowhere.
        EXPECT_FALSE(filter.isBadWord("rude")) << xml;
        EXPECT_FALSE(filter.isBadWord("xrudex")) << xml;
        EXPECT_FALSE(filter.isBadWord("rude", 4)) << xml;
        EXPECT_FALSE(filter.isBadWord("okay")) << xml;  // nothing matches every text
    }
}

TEST_F(BadWords, AListThatDoesNotParseIsRefusedWhole) {
    std::string printed = qzk_test::captureStdout([&] { EXPECT_FALSE(filter.loadText("<L><Word")); });
    EXPECT_EQ(printed.rfind("[BadWordFilter] Cannot read the word list: ", 0), 0u) << printed;
    EXPECT_TRUE(filter.words().empty());
    EXPECT_FALSE(filter.isBadWord("bad"));
}

TEST_F(BadWords, FirstChildIsTakenWhateverItsNameThenOnlyWords) {
    ASSERT_TRUE(filter.loadText("<L><Entry length=\"3\" Content=\"bad\"/><Other length=\"3\" Content=\"mad\"/>"
                                "<Word length=\"3\" Content=\"sad\"/></L>"));
    EXPECT_TRUE(filter.isBadWord("bad", 3));
    EXPECT_FALSE(filter.isBadWord("mad", 3));
    EXPECT_TRUE(filter.isBadWord("sad", 3));
}

TEST_F(BadWords, MissingFileLeavesAnEmptyList) {
    qzk_test::TempFolder folder;
    std::string printed = qzk_test::captureStdout(
        [&] { EXPECT_FALSE(filter.loadFile((folder.path() / "BadWordList.xml").c_str())); });
    EXPECT_NE(printed.find("[BadWordFilter] Cannot read"), std::string::npos);
    EXPECT_FALSE(filter.isBadWord("anything"));
}

TEST_F(BadWords, GeneratedLettersAreNeverTheLetterNorCompleteAListedWord) {
    // After the prefix "ba" only g, n and t complete no three-letter entry;
    // with the right letter t placed after the new one, "bagt" rules out g.
    std::vector<std::string> words;
    for (char c = 'a'; c <= 'z'; ++c)
        if (c != 'g' && c != 'n' && c != 't') words.push_back(std::string("ba") + c);
    words.push_back("bagt");
    ASSERT_TRUE(filter.loadText(list(words)));
    std::set<char> seenBehind, seenAhead;
    for (unsigned seed = 1; seed <= 200; ++seed) {
        Random::sSeed(seed);
        char behind = filter.generateADifferentLowerCaseLetter('t', 1, 2, "BA");  // the prefix is lowered
        EXPECT_TRUE(behind == 'g' || behind == 'n') << seed << " " << behind;
        seenBehind.insert(behind);
        char ahead = filter.generateADifferentLowerCaseLetter('t', 3, 2, "ba");
        EXPECT_TRUE(ahead >= 'a' && ahead <= 'z' && ahead != 't' && ahead != 'g') << seed << " " << ahead;
        seenAhead.insert(ahead);
    }
    EXPECT_EQ(seenBehind, (std::set<char>{'g', 'n'}));
    EXPECT_GT(seenAhead.size(), 10u);
}

TEST_F(BadWords, LetterGenerationEndsWhenEveryLetterIsRefused) {
    std::vector<std::string> words;
    for (char c = 'a'; c <= 'z'; ++c) words.push_back(std::string("x") + c);
    ASSERT_TRUE(filter.loadText(list(words)));
    Random::sSeed(3);
    char c = filter.generateADifferentLowerCaseLetter('a', 0, 1, "x");
    EXPECT_EQ(c, 'b');  // every letter forms a word: any letter but the given one
    c = filter.generateADifferentLowerCaseLetter('e', 0, 1, "x");
    EXPECT_EQ(c, 'a');
    // With only a few refused letters the first acceptable one from a is taken once the draws run out.
    BadWordFilter few;
    ASSERT_TRUE(few.loadText(list({"xa", "xb"})));
    int draws = 0;
    static int* counter = nullptr;
    counter = &draws;
    static const Random::Source alwaysA{[] { ++*counter; return 0; }, [](unsigned) {}};
    Random::sSetSource(&alwaysA);
    c = few.generateADifferentLowerCaseLetter('c', 0, 1, "x");
    Random::sSetSource(nullptr);
    EXPECT_EQ(c, 'd');
    EXPECT_EQ(draws, 32);
}

TEST(BadWordFilterInstance, CreatedOnceAndRequiredBeforeUse) {
    EXPECT_DEATH(BadWordFilter::sInstance(), "sBadWordFilter != __null");
    BadWordFilter::sCreate();
    EXPECT_NE(BadWordFilter::sInstance(), nullptr);
    EXPECT_DEATH(BadWordFilter::sCreate(), "sBadWordFilter == 0");
    BadWordFilter::sDestroy();
    EXPECT_EQ(BadWordFilter::sBadWordFilter, nullptr);
}
