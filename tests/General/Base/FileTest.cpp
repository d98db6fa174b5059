// Tests of File: modes and the atomic write, typed readers, whole-file reads,
// comment-skipping lines and the bounded root path.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "General/Base/File.h"
#include "tests/Support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

using FileTest = qzk_test::TempFolderTest;
using qzk_test::readFile;

// A closed File closes with 0; a write-mode file is atomic and its bytes appear at the target only
// when close returns 1.
TEST_F(FileTest, WriteModesAreAtomicAndCloseReportsIt) {
    File f;
    EXPECT_EQ(f.close(), 0);  // closed file
    ASSERT_TRUE(f.open(path("a.bin").c_str(), "wb"));
    EXPECT_TRUE(f.isAtomic());
    EXPECT_EQ(f.write("abcd", 1, 4), 4u);
    EXPECT_FALSE(fs::exists(path("a.bin")));  // not there before the close
    EXPECT_EQ(f.close(), 1);
    EXPECT_FALSE(f.isOpened());
    EXPECT_EQ(readFile(path("a.bin")), "abcd");

    ASSERT_TRUE(f.open(path("a.bin").c_str(), "rb"));
    EXPECT_FALSE(f.isAtomic());
    // A read-only open is not atomic and its close gives 0.
    EXPECT_EQ(f.close(), 0);
}

// Every mode that can change the file goes through the atomic write, so the
// target keeps its old bytes until the close.
TEST_F(FileTest, EveryWritingModeIsAtomic) {
    struct Case {
        const char* mode;
        bool atomic;
        const char* after;  // the file once "XY" was written and the file closed
    };
    const Case cases[] = {{"wb", true, "XY"},     {"w", true, "XY"},      {"w+", true, "XY"},
                          {"ab", true, "oldXY"},  {"a+", true, "oldXY"},  {"r+", true, "XYd"},
                          {"rb+", true, "XYd"},   {"rb", false, "old"},   {"r", false, "old"}};
    for (const Case& c : cases) {
        put("m.bin", "old");
        File f;
        ASSERT_TRUE(f.open(path("m.bin").c_str(), c.mode)) << c.mode;
        EXPECT_EQ(f.isAtomic(), c.atomic) << c.mode;
        f.write("XY", 1, 2);
        // In every mode the target still reads old before the close, so writes land elsewhere
        // until then.
        EXPECT_EQ(readFile(path("m.bin")), "old") << c.mode;
        EXPECT_EQ(f.close(), c.atomic ? 1 : 0) << c.mode;
        // r+ and rb+ write over the start, giving XYd, while the append modes add after old.
        EXPECT_EQ(readFile(path("m.bin")), c.after) << c.mode;
    }
    // Only m.bin remains, so no mode leaves a second file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 1);  // no temporary files left
}

TEST_F(FileTest, WriteIntoMissingFolderFailsAndUnfinishedWriteKeepsOldFile) {
    File f;
    // A folder that does not exist makes the open fail and leaves the File closed.
    EXPECT_FALSE(f.open(path("missing/x.bin").c_str(), "wb"));
    EXPECT_FALSE(f.isOpened());

    put("keep.bin", "old");
    {
        File w(path("keep.bin").c_str(), "wb");
        ASSERT_TRUE(w.isOpened());
        w.write("new data", 1, 8);
        EXPECT_EQ(readFile(path("keep.bin")), "old");
    }  // the destructor finishes the write
    EXPECT_EQ(readFile(path("keep.bin")), "new data");
}

TEST_F(FileTest, OpenOnOpenFileClosesTheFirstAndFinishesItsWrite) {
    File f(path("one.txt").c_str(), "w");
    ASSERT_TRUE(f.isOpened());
    f.write("1", 1, 1);
    // Reopening closes the first open and finishes its write, so the read sees 1.
    ASSERT_TRUE(f.open(path("one.txt").c_str(), "r"));
    EXPECT_EQ(f.readUChar(), '1');
}

TEST_F(FileTest, TypedReadersAreLittleEndianAndGiveZeroAtTheEnd) {
    const unsigned char bytes[] = {0x78, 0x56, 0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x80, 0x3F,
                                   0x34, 0x12, 0xFE, 0xFF, 0xFF, 0x80, 0x01};
    put("t.bin", std::string(reinterpret_cast<const char*>(bytes), sizeof bytes));
    File f(path("t.bin").c_str(), "rb");
    ASSERT_TRUE(f.isOpened());
    // The readers take 4, 4, 4, 2, 2, 1 and 1 bytes, 18 of the 19, and assemble multi-byte values
    // low byte first.
    EXPECT_EQ(f.getFileSize(), static_cast<int32_t>(sizeof bytes));
    EXPECT_EQ(f.readUInt(), 0x12345678u);
    EXPECT_EQ(f.readInt(), -2);
    EXPECT_EQ(f.readFloat(), 1.0f);
    EXPECT_EQ(f.readUShort(), 0x1234);
    EXPECT_EQ(f.readShort(), -2);
    EXPECT_EQ(f.readChar(), 0xFF);   // both char readers give 0 to 255
    EXPECT_EQ(f.readUChar(), 0x80);
    EXPECT_EQ(f.tell(), 18);
    // A readInt needing four bytes with one left reads nothing and gives 0; the size stays 19.
    EXPECT_EQ(f.readInt(), 0);       // only one byte left: nothing read
    EXPECT_TRUE(f.eof());
    EXPECT_EQ(f.getFileSize(), static_cast<int32_t>(sizeof bytes));
}

TEST_F(FileTest, ClosedFileAnswersNothing) {
    // A closed File gives 0, nothing read, no buffer and no line, and opening a missing file for
    // reading fails.
    File f;
    EXPECT_EQ(f.getFileSize(), 0);
    EXPECT_EQ(f.readInt(), 0);
    char buf[4];
    EXPECT_EQ(f.read(buf, 1, 4), 0u);
    File::FBuffer fb;
    EXPECT_FALSE(f.readFile2Buf(&fb));
    EXPECT_EQ(f.getNextLine(), nullptr);
    EXPECT_FALSE(f.open(path("nothing.bin").c_str(), "rb"));
}

TEST_F(FileTest, ReadFile2BufReadsTheRestAndRefusesEmptyFiles) {
    std::string data(100, '\0');
    for (int i = 0; i < 100; ++i) data[i] = static_cast<char>(i * 7);
    put("h.bin", data);
    File f(path("h.bin").c_str(), "rb");
    char skip[10];
    ASSERT_EQ(f.read(skip, 1, 10), 10u);
    File::FBuffer fb;
    // readFile2Buf reads from the current position to the end, so 10 skipped bytes leave 90.
    ASSERT_TRUE(f.readFile2Buf(&fb));
    ASSERT_EQ(fb.length, 90);
    EXPECT_EQ(std::memcmp(fb.buffer, data.data() + 10, 90), 0);
    // releaseFileBuf frees the buffer and resets it to null and length 0.
    File::releaseFileBuf(&fb);
    EXPECT_EQ(fb.buffer, nullptr);
    EXPECT_EQ(fb.length, 0);

    put("empty.bin", "");
    File e(path("empty.bin").c_str(), "rb");
    File::FBuffer none;
    // An empty file is refused and the buffer stays null.
    EXPECT_FALSE(e.readFile2Buf(&none));
    EXPECT_EQ(none.buffer, nullptr);
}

TEST_F(FileTest, ReadFile2BufRefusesAShortRead) {
    // A write-only stream reports a length but cannot be read: the short read
    // must be a failure with nothing allocated.
    put("w.bin", "0123456789");
    File f(path("w.bin").c_str(), "ab");
    ASSERT_TRUE(f.isOpened());
    f.seek(0, SEEK_SET);
    File::FBuffer fb;
    EXPECT_FALSE(f.readFile2Buf(&fb));
    EXPECT_EQ(fb.buffer, nullptr);
    EXPECT_EQ(fb.length, 0);
}

TEST_F(FileTest, GetNextLineSkipsComments) {
    // Lines starting with a slash are skipped; returned lines keep their line break.
    put("l.txt", "// comment\nfirst\n/skip\nsecond\n");
    File f(path("l.txt").c_str(), "r");
    char* a = f.getNextLine();
    ASSERT_NE(a, nullptr);
    EXPECT_STREQ(a, "first\n");
    char* b = f.getNextLine();
    ASSERT_NE(b, nullptr);
    EXPECT_STREQ(b, "second\n");
    // The previous read stopped at the line break: this read meets the end.
    char* c = f.getNextLine();
    ASSERT_NE(c, nullptr);
    EXPECT_STREQ(c, "");
    EXPECT_EQ(f.getNextLine(), nullptr);
    // Each returned line is a new[] array that the caller deletes.
    delete[] a;
    delete[] b;
    delete[] c;
}

TEST_F(FileTest, GetStringAndExistence) {
    put("s.txt", "line one\nline two");
    File f(path("s.txt").c_str(), "r");
    char buf[64];
    // Each call gives the next line with its break, the last one without, then an empty text at
    // the end.
    EXPECT_EQ(f.getString(buf, sizeof buf), "line one\n");
    EXPECT_EQ(f.getString(buf, sizeof buf), "line two");
    EXPECT_EQ(f.getString(buf, sizeof buf), "");
    EXPECT_TRUE(File::isFileExist(path("s.txt").c_str()));
    EXPECT_FALSE(File::isFileExist(path("nope.txt").c_str()));
}

TEST(FileRootPath, BoundedCopy) {
    // 254 characters fit; 255, 4000 and null are refused with null and leave the old root.
    const std::string fits(254, 'a');
    ASSERT_NE(File::setRootPath(fits.c_str()), nullptr);
    EXPECT_EQ(std::string(File::getRootPath()), fits);

    const std::string tooLong(255, 'b');
    EXPECT_EQ(File::setRootPath(tooLong.c_str()), nullptr);
    EXPECT_EQ(std::string(File::getRootPath()), fits);  // the old root stays
    EXPECT_EQ(File::setRootPath(std::string(4000, 'c').c_str()), nullptr);
    EXPECT_EQ(File::setRootPath(nullptr), nullptr);

    // A successful set returns the stored root.
    EXPECT_STREQ(File::setRootPath("/title"), "/title");
    EXPECT_STREQ(File::getRootPath(), "/title");
}

}  // namespace
