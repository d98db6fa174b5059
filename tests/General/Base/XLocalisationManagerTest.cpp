// Tests of the language-file parser: recognised and ignored lines, ids out
// of range, long digit runs, line ends at the end of the buffer and a missing
// file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "General/Base/XLocalisationManager.h"
#include "SysTestSupport.h"

namespace {

// Runs each test inside a temporary title folder holding Data/Languages.
class LocalisationTest : public ::testing::Test {
protected:
    // Remembers the working folder so TearDown can return to it, then makes Data/Languages inside
    // the temporary folder and moves into it, so the relative path from languageFile lands there;
    // a working path longer than 4096 bytes fails the test here.
    void SetUp() override {
        char here[4096];
        ASSERT_NE(getcwd(here, sizeof here), nullptr);
        previous = here;
        std::filesystem::create_directories(dir.file("Data/Languages"));
        ASSERT_EQ(chdir(dir.path().c_str()), 0);
    }
    // Moves back out before the fixture is destroyed, so the next test does not start inside this
    // test's folder.
    void TearDown() override { ASSERT_EQ(chdir(previous.c_str()), 0); }

    // Binary mode keeps each \r\n as given, and the temporary stream is closed at the end of the
    // statement, so the file is complete before any load reads it.
    void writeLanguage(int language, const std::string& bytes) {
        std::ofstream(XLocalisationManager::languageFile(language), std::ios::binary) << bytes;
    }

    systest::TempDir dir;
    std::string previous;
};

struct Expect {
    int id;
    const char* text;  // null: not defined
};

struct Case {
    const char* name;
    std::string file;
    std::vector<Expect> expect;
};

TEST_F(LocalisationTest, LinesAndTheirIds) {
    // Each expected text keeps the blank after the digits, as in " Hello". The wrap cases use
    // numbers that a 32-bit count would turn into small ids: 4294967303 is 2^32 + 7, and
    // 2147483648 is 2^31, which becomes the lowest int once wrapped.
    const Case cases[] = {
        {"plain line", "ID7 Hello\r\n", {{7, " Hello"}}},
        {"leading zeros", "ID007 Seven\r\n", {{7, " Seven"}}},
        {"id out of range", "ID1024 Big\r\nID1023 Last\r\n", {{1023, " Last"}}},
        {"blank between ID and digits", "ID 5 No\r\n", {{5, nullptr}}},
        {"digits not followed by a blank", "ID5x No\r\nID6\tNo\r\n", {{5, nullptr}, {6, nullptr}}},
        {"comments and blank lines", "// ID1 no\r\n\r\nID1 yes\r\n", {{1, " yes"}}},
        {"later line replaces", "ID2 one\r\nID2 two\r\n", {{2, " two"}}},
        {"last line without line end", "ID3 a\r\nID4 end", {{3, " a"}, {4, " end"}}},
        {"empty text", "ID8 \r\n", {{8, " "}}},
        {"id at line start only", "xID9 no\r\n", {{9, nullptr}}},
        // A long digit run must not wrap around to a small or negative index.
        {"digits past 32 bits", "ID4294967303 wrap\r\n", {{7, nullptr}}},
        {"digits wrapping negative", "ID2147483648 neg\r\nID12 ok\r\n", {{0, nullptr}, {12, " ok"}}},
        {"very long digit run", "ID" + std::string(3000, '9') + " x\r\nID10 ten\r\n", {{10, " ten"}}},
        // A carriage return without a line feed ends the line; the next line
        // starts right after it.
        {"CR without LF", "ID1 a\rID2 b\r\n", {{1, " a"}, {2, " b"}}},
        {"CR at the very end", "ID1 a\r", {{1, " a"}}},
        {"lone CR", "\r", {{0, nullptr}}},
        {"ID at the very end", "ID", {{0, nullptr}}},
        {"digits at the very end", "ID12", {{12, nullptr}}},
    };
    // Every case rewrites language 0 and uses a fresh manager, so no text from an earlier case can
    // satisfy a later one.
    for (const Case& c : cases) {
        writeLanguage(0, c.file);
        XLocalisationManager loc;
        loc.loadLangage(0);
        for (const Expect& e : c.expect) {
            // Testing for a missing text first gives a message naming the case and the id, instead
            // of a string comparison against null.
            if (e.text == nullptr)
                EXPECT_EQ(loc.getText(e.id), nullptr) << c.name << " id " << e.id;
            else if (loc.getText(e.id) == nullptr)
                ADD_FAILURE() << c.name << ": id " << e.id << " missing";
            else
                EXPECT_STREQ(loc.getText(e.id), e.text) << c.name;
        }
    }
}

TEST_F(LocalisationTest, OnlyTheDefinedIdsHaveTexts) {
    writeLanguage(0, "ID7 Hello\r\nID1024 Big\r\n");
    XLocalisationManager loc;
    loc.loadLangage(0);
    int defined = 0;
    // The scan from -5 to 1099 also probes negative ids and ids past 1023; of the two lines only
    // ID7 may give a text, since 1024 is out of range.
    for (int id = -5; id < 1100; ++id)
        if (loc.getText(id) != nullptr) ++defined;
    EXPECT_EQ(defined, 1);
}

TEST_F(LocalisationTest, EachLanguageHasItsFile) {
    const char* names[] = {"English", "Francais", "Espanol", "Deutsch", "Italiano"};
    for (int language = 0; language < 5; ++language) {
        EXPECT_EQ(std::string(XLocalisationManager::languageFile(language)),
                  std::string("Data/Languages/") + names[language] + ".txt");
        // Each file holds its own language name, so loading the wrong file shows up as the wrong
        // text.
        writeLanguage(language, "ID1 " + std::string(names[language]) + "\r\n");
    }
    // One manager serves all five loads, so each load must replace the texts of the one before.
    XLocalisationManager loc;
    for (int language = 0; language < 5; ++language) {
        loc.loadLangage(language);
        EXPECT_STREQ(loc.getText(1), (std::string(" ") + names[language]).c_str());
    }
}

// A new load forgets every text of the earlier one.
TEST_F(LocalisationTest, ALoadReplacesAllEarlierTexts) {
    writeLanguage(0, "ID1 one\r\nID2 two\r\n");
    writeLanguage(3, "ID2 zwei\r\n");
    XLocalisationManager loc;
    loc.loadLangage(0);
    ASSERT_STREQ(loc.getText(1), " one");
    loc.loadLangage(3);
    EXPECT_EQ(loc.getText(1), nullptr);
    EXPECT_STREQ(loc.getText(2), " zwei");
}

TEST_F(LocalisationTest, MissingFileIsTracedAndLeavesNoTexts) {
    writeLanguage(0, "ID1 one\r\n");
    XLocalisationManager loc;
    loc.loadLangage(0);
    ASSERT_NE(loc.getText(1), nullptr);
    // 5 and -1 lie outside the five language indexes. Standard output is captured around the load
    // alone, as that is where the error line goes; the line ends with the requested language in
    // brackets, for example (-1).
    for (int language : {5, -1, 1}) {  // 1: no Francais file in this folder
        testing::internal::CaptureStdout();
        loc.loadLangage(language);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find("cLocalisationManager::LoadLangage Error langage file not found (" +
                           std::to_string(language) + ")"),
                  std::string::npos)
            << out;
        EXPECT_EQ(loc.getText(1), nullptr);
    }
}

}  // namespace
