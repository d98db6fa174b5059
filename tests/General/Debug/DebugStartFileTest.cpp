// Tests of the debug start file: writing, reading back and refused modes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "General/Debug/DebugStartFile.h"
#include "tests/Support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

using DebugStartFileTest = qzk_test::TempFolderTest;
using qzk_test::readFile;

// Tests DebugStartFile, which writes a start mode and one DebugStartParam (text, value, first,
// second) as five lines: the mode name first, then each field on its own line. Load reads the same
// words back. SetDebug only accepts modes one to four and refuses an unwritable path, and in both
// cases the object stays at DEBUG_START_NONE. Load matches mode names exactly. When a name is
// unknown or a field cannot be parsed, the values from earlier loads are kept.
TEST_F(DebugStartFileTest, WritesFiveLinesAndReadsThemBack) {
    fs::path file = dir / "debugstart.txt";
    DebugStartFile writer;
    DebugStartParam param{"track3", 42, 1.5f, -0.25f};
    ASSERT_TRUE(writer.SetDebug(file.c_str(), DEBUG_START_CUTSCENE, param));
    EXPECT_EQ(writer.mode(), DEBUG_START_CUTSCENE);
    EXPECT_EQ(readFile(file), "cutscene\ntrack3\n42\n1.5\n-0.25\n");
    // Exactly one entry in the folder means writing left no extra or temporary file beside
    // debugstart.txt.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 1);

    DebugStartFile reader;
    ASSERT_TRUE(reader.Load(file.c_str()));
    EXPECT_EQ(reader.mode(), DEBUG_START_CUTSCENE);
    EXPECT_EQ(reader.param().text, "track3");
    EXPECT_EQ(reader.param().value, 42);
    EXPECT_EQ(reader.param().first, 1.5f);
    EXPECT_EQ(reader.param().second, -0.25f);
}

TEST_F(DebugStartFileTest, ModesOutsideOneToFourAreRefusedWithoutAFile) {
    fs::path file = dir / "none.txt";
    DebugStartFile f;
    // 0 and 5 lie just outside the accepted range of one to four, and -1 checks a negative mode
    // cast to the enum.
    const int bad[] = {0, 5, -1};
    for (int mode : bad) {
        EXPECT_FALSE(f.SetDebug(file.c_str(), static_cast<EDebugStartMode>(mode), DebugStartParam{"x", 1, 0, 0}));
        EXPECT_FALSE(fs::exists(file));
    }
    // After three refusals the mode is still the default NONE; a refused SetDebug never changes
    // it.
    EXPECT_EQ(f.mode(), DEBUG_START_NONE);
}

TEST_F(DebugStartFileTest, UnwritableFolderFailsAndKeepsTheObject) {
    DebugStartFile f;
    EXPECT_FALSE(f.SetDebug((dir / "missing" / "d.txt").c_str(), DEBUG_START_MENU, DebugStartParam{"m", 1, 0, 0}));
    EXPECT_EQ(f.mode(), DEBUG_START_NONE);
    // Loading a file that does not exist returns false.
    EXPECT_FALSE(f.Load((dir / "missing.txt").c_str()));
}

TEST_F(DebugStartFileTest, LoadMatchesModeNamesAndKeepsUnreadFields) {
    struct Case {
        const char* text;
        EDebugStartMode mode;
    };
    // Each case is loaded into the same object in turn. "LEVEL" in capitals matches no mode name,
    // so the mode stays MENU from the case before it.
    const Case cases[] = {{"level a 1 2 3", DEBUG_START_LEVEL},
                          {"gadget b 1 2 3", DEBUG_START_GADGET},
                          {"menu", DEBUG_START_MENU},
                          {"LEVEL c 1 2 3", DEBUG_START_MENU}};  // unknown name: mode stays
    fs::path file = dir / "in.txt";
    DebugStartFile f;
    for (const Case& c : cases) {
        std::ofstream(file) << c.text;
        ASSERT_TRUE(f.Load(file.c_str()));
        EXPECT_EQ(f.mode(), c.mode) << c.text;
    }
    // Parsing stops at the word that is not a number. The text becomes "word", while value and
    // first keep 1 and 2 from an earlier file.
    std::ofstream(file) << "menu word notanumber";
    ASSERT_TRUE(f.Load(file.c_str()));
    EXPECT_EQ(f.param().text, "word");
    EXPECT_EQ(f.param().value, 1);  // from the previous file
    EXPECT_EQ(f.param().first, 2.0f);
}

}  // namespace
