// Tests of the engine's stream reader over a File and the memory writer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "General/Base/File.h"
#include "RacingEngine/System/ArcFileStreamReader.h"
#include "RacingEngine/System/MemoryStreamWriter.h"
#include "tests/Support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

// Each test starts with ten.bin holding the ten bytes "0123456789".
class StreamReaderTest : public qzk_test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        put("ten.bin", "0123456789");
    }
};

TEST_F(StreamReaderTest, RefillsThroughASmallCache) {
    File f((dir / "ten.bin").c_str(), "rb");
    unsigned char cache[4];
    // Stream size 10 over a 4-byte cache, so the reader takes the file in chunks and refills as
    // the cache empties.
    ArcFileStreamReader r(f, 10, cache, 4);
    EXPECT_EQ(r.getSize(), 10);
    EXPECT_FALSE(bool(r.isAtEnd()));
    char out[10];
    // The file is read a cache at a time: 4, 4 and 2 bytes.
    struct Step {
        int len;
        int filePos;  // where the file stands after the read
    };
    // Trace: the first 1-byte read fills the cache (file at 4), the next 3 come from it, the next
    // byte refills to 8, and the 4-byte read takes 2 cached bytes then the last 2 of the file.
    const Step steps[] = {{1, 4}, {3, 4}, {1, 8}, {4, 10}, {1, 10}};
    int done = 0;
    for (const Step& st : steps) {
        EXPECT_FALSE(bool(r.isAtEnd())) << done;
        EXPECT_TRUE(bool(r.readData(out + done, st.len)));
        done += st.len;
        EXPECT_EQ(f.tell(), st.filePos) << done;
        // getPos follows the file position, not the bytes handed out: it reads 4 after only one
        // byte.
        EXPECT_EQ(r.getPos(), st.filePos) << done;
    }
    ASSERT_EQ(done, 10);
    EXPECT_EQ(std::string(out, 10), "0123456789");
    EXPECT_EQ(r.getPos(), 10);
    EXPECT_TRUE(bool(r.isAtEnd()));
    // At the end a read copies nothing and answers true.
    char more = 'x';
    EXPECT_TRUE(bool(r.readInt8(more)));
    EXPECT_EQ(more, 'x');
}

TEST_F(StreamReaderTest, TypedReadsAreLittleEndian) {
    std::ofstream((dir / "n.bin").string(), std::ios::binary).write("\x01\x02\x03\x04\x05\x06\x07", 7);
    File f((dir / "n.bin").c_str(), "rb");
    unsigned char cache[3];
    // A 3-byte cache makes the 2- and 4-byte reads cross refills; the bytes still assemble low
    // byte first.
    ArcFileStreamReader r(f, 7, cache, 3);
    char c;
    short s;
    int i;
    ASSERT_TRUE(bool(r.readInt8(c)));
    ASSERT_TRUE(bool(r.readInt16(s)));
    ASSERT_TRUE(bool(r.readInt32(i)));
    EXPECT_EQ(c, 1);
    EXPECT_EQ(s, 0x0302);
    EXPECT_EQ(i, 0x07060504);
    EXPECT_TRUE(bool(r.isAtEnd()));
}

TEST_F(StreamReaderTest, ValueCutByTheEndKeepsItsOtherBytes) {
    File f((dir / "ten.bin").c_str(), "rb");
    unsigned char cache[8];
    // A stream of 5 over the 10-byte file: the int32 takes "0123", leaving the single byte '4'.
    ArcFileStreamReader r(f, 5, cache, 8);
    int i = 0;
    ASSERT_TRUE(bool(r.readInt32(i)));
    EXPECT_EQ(i, 0x33323130);
    short s = 0x7777;
    // One byte is left: it lands in the low byte, the end stops the read.
    EXPECT_TRUE(bool(r.readInt16(s)));
    EXPECT_EQ(s, 0x7734);
    EXPECT_TRUE(bool(r.isAtEnd()));
}

TEST_F(StreamReaderTest, FileShorterThanTheStreamFails) {
    File f((dir / "ten.bin").c_str(), "rb");
    unsigned char cache[4];
    // The stream claims 20 bytes of a 10-byte file: the read fails, but the ten available bytes
    // are still copied.
    ArcFileStreamReader r(f, 20, cache, 4);
    char out[20];
    EXPECT_FALSE(bool(r.readData(out, 20)));
    EXPECT_EQ(std::string(out, 10), "0123456789");
}

TEST_F(StreamReaderTest, StreamSmallerThanTheFileStopsAtItsSize) {
    File f((dir / "ten.bin").c_str(), "rb");
    unsigned char cache[4];
    ArcFileStreamReader r(f, 6, cache, 4);
    // Zeroed so std::string(out) stops where the six copied bytes end.
    char out[10] = {};
    EXPECT_TRUE(bool(r.readData(out, 10)));
    EXPECT_EQ(std::string(out), "012345");
    EXPECT_EQ(r.getPos(), 6);
    EXPECT_TRUE(bool(r.isAtEnd()));
    EXPECT_EQ(f.tell(), 6);  // not read beyond the stream
}

TEST(MemoryStreamWriterTest, FillsTheBlockAndReportsOverflow) {
    unsigned char block[6] = {};
    // A 6-byte block: the second int32 has room for only two bytes, which are written before it
    // reports failure.
    MemoryStreamWriter w(block, 6);
    EXPECT_TRUE(bool(w.writeInt32(0x04030201)));
    EXPECT_EQ(block[0], 1);
    EXPECT_EQ(block[3], 4);
    EXPECT_FALSE(bool(w.writeInt32(0x08070605)));
    EXPECT_EQ(block[4], 5);
    EXPECT_EQ(block[5], 6);
    // At the end every write fails and the position stays 6.
    EXPECT_TRUE(bool(w.isAtEnd()));
    EXPECT_FALSE(bool(w.writeInt8(9)));
    EXPECT_EQ(w.getPos(), 6);
}

TEST(MemoryStreamWriterTest, LengthsAndInt16) {
    char block[4] = {};
    MemoryStreamWriter w(block, 4);
    // A length of 0 writes nothing and succeeds; a negative length fails.
    EXPECT_TRUE(bool(w.write("ab", 0)));
    EXPECT_FALSE(bool(w.write("ab", -1)));
    EXPECT_TRUE(bool(w.writeInt16(0x4241)));
    EXPECT_EQ(std::string(block, 2), "AB");
    EXPECT_TRUE(bool(w.writeInt8('C')));
    // One byte is left after "ABC", so 'D' is written and the call fails.
    EXPECT_FALSE(bool(w.write("DE", 2)));
    EXPECT_EQ(std::string(block, 4), "ABCD");
    EXPECT_EQ(w.getSize(), 4);
}

}  // namespace
