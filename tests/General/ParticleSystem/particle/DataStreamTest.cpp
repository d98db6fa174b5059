// Line and byte reading over memory, standard file streams and stdio
// handles: pieces of 127 bytes, carriage returns, lines longer than the
// buffer, positions and the end of the data.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "General/ParticleSystem/particle/Base/OgreDataStream.h"
#include "tests/Support/TestSupport.h"

using Ogre::DataStream;
using Ogre::FileHandleDataStream;
using Ogre::FileStreamDataStream;
using Ogre::MemoryDataStream;

namespace {

// A memory stream over a copy of the text that notes what every read delivered.
class CountingStream : public MemoryDataStream {
public:
    // The stream is sized to the text, and the bytes are copied through getPtr after construction.
    explicit CountingStream(const std::string& text)
        : MemoryDataStream(static_cast<uint32_t>(text.size()), true, true) {
        memcpy(getPtr(), text.data(), text.size());
    }
    // Each count is recorded as returned, so a test can check the piece sizes getLine asks for.
    uint32_t read(void* buf, uint32_t count) override {
        const uint32_t n = MemoryDataStream::read(buf, count);
        reads.push_back(n);
        return n;
    }
    std::vector<uint32_t> reads;
};

using DataStreamFiles = qzk_test::TempFolderTest;

TEST(DataStreamTest, GetLineTrimsAndEndsWithAnEmptyLine) {
    // getLine(true) trims the leading spaces and drops the carriage return before the line feed.
    // Once "{" is read the stream is at its end, and further calls give empty lines.
    CountingStream s("  emitter Box\r\n{\n");
    EXPECT_EQ(s.getLine(true), "emitter Box");
    EXPECT_EQ(s.getLine(true), "{");
    EXPECT_TRUE(s.eof());
    EXPECT_EQ(s.getLine(true), "");
    CountingStream untrimmed(" a \r\nb");
    EXPECT_EQ(untrimmed.getLine(false), " a ");
    EXPECT_EQ(untrimmed.getLine(false), "b");  // the last line has no line feed
}

TEST(DataStreamTest, ALongLineIsAssembledFromPiecesOf127) {
    const std::string line(300, 'x');
    CountingStream s(line + "\nnext line" + std::string(100, '.') + "\n");
    EXPECT_EQ(s.getLine(true), line);
    // 127 + 127 + a third piece whose line feed follows 46 characters; the
    // stream then stands just after that line feed.
    EXPECT_EQ(s.reads, (std::vector<uint32_t>{127, 127, 127}));
    // 301 is the 300 characters plus their line feed. The unused part of the third piece is handed
    // back to the stream.
    EXPECT_EQ(s.tell(), 301u);
    EXPECT_EQ(s.getLine(true).substr(0, 9), "next line");
}

TEST(DataStreamTest, MemoryLinesPositionsAndEnd) {
    char text[] = "ab\ncd";
    MemoryDataStream s(text, 5, false, true);
    // 3 is "ab" plus the delimiter.
    EXPECT_EQ(s.skipLine("\n"), 3u);
    char c = 0;
    EXPECT_EQ(s.read(&c, 1), 1u);
    EXPECT_EQ(c, 'c');

    char ten[10] = {};
    MemoryDataStream block(ten, 10, false, true);
    // Seeking to the size itself is allowed and stands at the end.
    block.seek(10);
    EXPECT_TRUE(block.eof());
    EXPECT_EQ(block.read(&c, 1), 0u);
    EXPECT_EQ(block.write("z", 1), 0u);  // read-only

    char lines[] = "abcdefg\nhi\r\n";
    // With the last argument false the block is writable. Writes land in `lines` itself, as the
    // check on the array shows.
    MemoryDataStream m(lines, 12, false, false);
    char buf[16];
    // With a limit of 4 the line is cut at "abcd" without its delimiter, and the next call carries
    // on from "e".
    EXPECT_EQ(m.readLine(buf, 4, "\n"), 4u);
    EXPECT_STREQ(buf, "abcd");
    EXPECT_EQ(m.readLine(buf, 10, "\n"), 3u);
    EXPECT_STREQ(buf, "efg");
    EXPECT_EQ(m.readLine(buf, 10, "\n"), 2u);  // the carriage return is dropped
    EXPECT_STREQ(buf, "hi");
    // At the end, 0 characters are read.
    EXPECT_EQ(m.readLine(buf, 10, "\n"), 0u);
    m.seek(0);
    EXPECT_EQ(m.write("XY", 2), 2u);
    EXPECT_EQ(std::string(lines, 3), "XYc");
}

TEST(DataStreamDeathTest, MemoryPositionsStayInTheBlock) {
    char ten[10] = {};
    MemoryDataStream block(ten, 10, false, true);
    // Moving past the end or before the start trips the assertions quoted in the patterns.
    EXPECT_DEATH(block.seek(11), "mData \\+ pos <= mEnd");
    EXPECT_DEATH(block.skip(-1), "mData \\+ newpos <= mEnd");
}

TEST(DataStreamTest, AStreamCopiedIntoMemory) {
    CountingStream source("particle text");
    MemoryDataStream copy(source, true, true);
    // The copy holds all 13 bytes of the source. With the last argument true it is read-only.
    EXPECT_EQ(copy.size(), 13u);
    EXPECT_EQ(copy.getAsString(), "particle text");
    EXPECT_FALSE(copy.isWriteable());
}

TEST_F(DataStreamFiles, FileStreamReadLineContinuesALineTooLongForTheBuffer) {
    ASSERT_TRUE(qzk_test::writeFile(path("lines.txt"), std::string("abcdefg\nxy\r\nlast")));
    auto* file = new std::ifstream(path("lines.txt"), std::ios::binary);
    FileStreamDataStream s("lines", file, true);
    // 16 = 7 + 1 + 2 + 2 + 4 bytes.
    EXPECT_EQ(s.size(), 16u);
    char buf[16];
    EXPECT_EQ(s.readLine(buf, 4, "\n"), 4u);
    EXPECT_STREQ(buf, "abcd");
    EXPECT_EQ(s.readLine(buf, 4, "\n"), 3u);
    EXPECT_STREQ(buf, "efg");
    // The carriage return is dropped, as with memory streams.
    EXPECT_EQ(s.readLine(buf, 10, "\n"), 2u);
    EXPECT_STREQ(buf, "xy");
    EXPECT_EQ(s.readLine(buf, 10, "\n"), 4u);
    EXPECT_STREQ(buf, "last");
    EXPECT_TRUE(s.eof());
    EXPECT_EQ(s.getAsString(), "abcdefg\nxy\r\nlast");
}

TEST_F(DataStreamFiles, FileStreamLinesAsTheScriptReaderReadsThem) {
    ASSERT_TRUE(qzk_test::writeFile(path("a.particle"), std::string("  emitter Box\r\n{\n")));
    std::fstream file(path("a.particle"), std::ios::in | std::ios::out | std::ios::binary);
    {
        // The inner scope ends the stream before the file is checked.
        FileStreamDataStream s(&file, false);
        EXPECT_TRUE(s.isWriteable());
        std::vector<std::string> lines;
        while (!s.eof() && lines.size() < 10) lines.push_back(s.getLine(true));
        EXPECT_EQ(lines, (std::vector<std::string>{"emitter Box", "{", ""}));
    }
    EXPECT_FALSE(file.is_open());  // closed, but the object stays its owner's
}

// A folder opens as a stream but never reads: a reader looping until the
// end must still stop.
TEST_F(DataStreamFiles, AFailedStreamIsAtItsEnd) {
    // Five passes bound each loop. EXPECT_LT then shows the end was reported before the bound was
    // reached.
    std::fstream folder(dir.string(), std::ios::in | std::ios::binary);
    if (folder.is_open()) {
        FileStreamDataStream s(&folder, false);
        int lines = 0;
        while (!s.eof() && lines < 5) {
            s.getLine(true);
            ++lines;
        }
        EXPECT_LT(lines, 5);
    }
    FILE* handle = fopen(dir.string().c_str(), "r");
    ASSERT_NE(handle, nullptr);
    FileHandleDataStream h(handle);
    int lines = 0;
    while (!h.eof() && lines < 5) {
        h.getLine(true);
        ++lines;
    }
    EXPECT_LT(lines, 5);
}

TEST_F(DataStreamFiles, FileHandleSharesTheLineReaders) {
    ASSERT_TRUE(qzk_test::writeFile(path("h.txt"), std::string("ab\r\nabcdefg\nrest")));
    FileHandleDataStream s("h", fopen(path("h.txt").c_str(), "rb"));
    // 16 = 2 + 2 + 7 + 1 + 4 bytes.
    EXPECT_EQ(s.size(), 16u);
    char buf[16];
    EXPECT_EQ(s.readLine(buf, 10, "\n"), 2u);
    EXPECT_STREQ(buf, "ab");
    EXPECT_EQ(s.readLine(buf, 4, "\n"), 4u);
    EXPECT_STREQ(buf, "abcd");
    EXPECT_EQ(s.readLine(nullptr, 10, "\n"), 3u);  // counts only
    // 12 = "ab\r\n" (4) + "abcd" (4) + "efg" (3) + its line feed.
    EXPECT_EQ(s.tell(), 12u);
    EXPECT_EQ(s.skipLine("x"), 4u);  // no delimiter: the rest
    // The handle stream refuses writes.
    EXPECT_EQ(s.write("z", 1), 0u);
    EXPECT_EQ(s.getAsString(), "ab\r\nabcdefg\nrest");
    s.close();
    EXPECT_TRUE(s.eof());
}

}  // namespace
