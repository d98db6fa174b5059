// Tests of the tools' shared helpers: number arguments, whole-file reads and
// writes, little-endian words and the fatal error.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/Support/TestSupport.h"
#include "tools/common/ToolIO.h"

namespace fs = std::filesystem;

namespace {

TEST(ToolIOTest, NumbersTakeTheir32BitPattern) {
    struct Case {
        const char* text;
        uint32_t value;
    };
    const Case cases[] = {
        {"0", 0u},
        {"69633", 69633u},
        {"0x11000", 0x11000u},
        {"010", 8u},
        {"-1", 0xFFFFFFFFu},
        {"-2147483648", 0x80000000u},
        {"4294967295", 0xFFFFFFFFu},
        {"0x80000010", 0x80000010u},
    };
    for (const Case& c : cases) EXPECT_EQ(qzk_tool::parseNumber(c.text), c.value) << c.text;
}

// Empty text, trailing characters, a bare "0x" and anything outside -2147483648 to 4294967295 make
// parseNumber exit with code 1, and the message begins with the name given to setToolName first.
TEST(ToolIOTest, BadNumbersEndTheToolWithItsName) {
    qzk_tool::setToolName("qzk_test");
    for (const char* bad : {"", "x", "12x", "4294967296", "-2147483649", "0x", "99999999999999999999"})
        EXPECT_EXIT(qzk_tool::parseNumber(bad), ::testing::ExitedWithCode(1), "qzk_test: not a 32-bit number")
            << bad;
}

TEST(ToolIOTest, LittleEndianWords) {
    std::string out;
    qzk_tool::putLE32(out, 0x04030201u);
    qzk_tool::putLE32(out, 0xFFFEFDFCu);
    ASSERT_EQ(out, std::string("\x01\x02\x03\x04\xFC\xFD\xFE\xFF", 8));
    EXPECT_EQ(qzk_tool::getLE32(out, 0), 0x04030201u);
    EXPECT_EQ(qzk_tool::getLE32(out, 4), 0xFFFEFDFCu);
    // Offset 2 spans both words: bytes 03 04 FC FD read back as 0xFDFC0403.
    EXPECT_EQ(qzk_tool::getLE32(out, 2), 0xFDFC0403u);
    // setLE32 overwrites four bytes in place, so the string stays 8 bytes long.
    qzk_tool::setLE32(out, 2, 0xA1B2C3D4u);
    EXPECT_EQ(out, std::string("\x01\x02\xD4\xC3\xB2\xA1\xFE\xFF", 8));
}

TEST(ToolIOTest, FilesRoundTripAndFailuresAreReported) {
    qzk_test::TempFolder folder;
    const fs::path& dir = folder.path();
    ASSERT_FALSE(dir.empty());
    // The NUL, CR LF and 0xFF bytes check that nothing is translated as text; the explicit length
    // 6 keeps the NUL from cutting the string short.
    std::string bytes("a\0b\r\n\xFF", 6);
    ASSERT_TRUE(qzk_tool::writeFile(dir / "f.bin", bytes));
    ASSERT_TRUE(qzk_tool::writeFile(dir / "f.bin", bytes));  // replaces, does not append
    // Starting with "old" shows that readFile replaces the buffer's contents rather than appending
    // to them.
    std::string back = "old";
    ASSERT_TRUE(qzk_tool::readFile(dir / "f.bin", back));
    EXPECT_EQ(back, bytes);
    ASSERT_TRUE(qzk_tool::writeFile(dir / "empty.bin", ""));
    ASSERT_TRUE(qzk_tool::readFile(dir / "empty.bin", back));
    EXPECT_EQ(back, "");
    EXPECT_FALSE(qzk_tool::readFile(dir / "missing.bin", back));
    // writeFile creates no missing folders, so this write reports false.
    EXPECT_FALSE(qzk_tool::writeFile(dir / "no" / "such" / "folder.bin", bytes));
}

}  // namespace
