// Tests of the waf reader over archives built with qzk_waf: lookups, reads
// across blocks, seeking and clamping, and refusal of damaged archives.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <zlib.h>

#include "General/External/waf/wafexp.h"
#include "WafTestSupport.h"

namespace {

using qzk_test::readFile;

using waftest::patternBytes;
using waftest::randomBytes;

// Tests the waf archive reader against archives packed by the qzk_waf tool through the fixture's
// waf helper, plus one archive built by hand from the layout. ArchivePtr and EntryPtr close
// archives and entries through waf_archive_close and waf_close when they go out of scope. The
// fixture packs four files into good.waf and opens it. Most tests open an entry by name and
// compare reads, seeks and tell positions with the bytes put there, where each block holds at most
// 65536 bytes. Other tests repack with options that damage the header, the directory or a block
// chain, and expect open to return null or the reaching read or seek to return -1.
struct ArchiveCloser {
    void operator()(waf_archive* a) const { waf_archive_close(a); }
};
struct EntryCloser {
    void operator()(waf_file* f) const { waf_close(f); }
};
using ArchivePtr = std::unique_ptr<waf_archive, ArchiveCloser>;
using EntryPtr = std::unique_ptr<waf_file, EntryCloser>;

// Each test starts from a freshly packed good.waf, opened at archive offset 0, with the source
// strings kept for comparison.
class WafReaderTest : public waftest::WafTest {
protected:
    void SetUp() override {
        WafTest::SetUp();
        // 100000 bytes fill one 65536-byte block and 34464 bytes of a second block.
        big = patternBytes(100000, 1);
        // 131072 is exactly 2 × 65536, so the entry ends right at a block boundary.
        twoBlocks = randomBytes(131072, 2);
        put("src/big.bin", big);
        put("src/two.bin", twoBlocks);
        put("src/empty.bin", "");
        put("src/Page/menu.xml", "<page/>");
        ASSERT_EQ(waf({"pack", path("good.waf"), path("src")}), 0);
        // The second argument is where the archive begins inside the file; 0 means at its first
        // byte.
        arc.reset(waf_archive_open(path("good.waf").c_str(), 0));
        ASSERT_NE(arc, nullptr);
    }
    void TearDown() override {
        // The archive is closed before the base TearDown runs.
        arc.reset();
        WafTest::TearDown();
    }
    // Holds null when the name is not in the archive.
    EntryPtr open(const char* name) { return EntryPtr(waf_open(arc.get(), name)); }

    std::string big, twoBlocks;
    ArchivePtr arc;
};

// An archive written byte by byte from the format's layout, with zlib called
// directly, so that a mistake shared by the reader and qzk_waf cannot pass:
// "waf\0", the version word 0x10000 and the entry count; per entry the name
// length, the name, the size and the offset of its block chain from the
// archive's start; each block a length word and a zlib stream of at most
// 65536 bytes; a zero length ends the chain. Words are little-endian.
std::string le32(uint32_t v) {
    // Writes the low byte first. For example, 0x10000 becomes the bytes 00 00 01 00.
    std::string out;
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
    return out;
}

std::string zlibBlock(const std::string& data) {
    // compressBound gives a worst-case size for the buffer. compress2 then sets length to the real
    // size, and the string is cut to that.
    uLongf length = compressBound(static_cast<uLong>(data.size()));
    std::string out(length, '\0');
    EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(out.data()), &length, reinterpret_cast<const Bytef*>(data.data()),
                        static_cast<uLong>(data.size()), 6),
              Z_OK);
    out.resize(length);
    // Each block is stored as its compressed length word followed by the zlib stream.
    return le32(static_cast<uint32_t>(length)) + out;
}

TEST(WafLayout, HandWrittenArchiveReadsBack) {
    const std::string first = "hello, waf";
    // 65636 bytes are stored as one block of 65536 bytes and one block of 100 bytes.
    const std::string second = patternBytes(65536 + 100, 5);  // one full block and 100 bytes
    const struct {
        std::string name, data, chain;
    } entries[] = {
        {"a.txt", first, zlibBlock(first) + le32(0)},
        {"dir/b.bin", second, zlibBlock(second.substr(0, 65536)) + zlibBlock(second.substr(65536)) + le32(0)},
        {"empty", "", le32(0)},
    };
    // The header takes 12 bytes: the magic, the version word and the count. Each directory entry
    // takes 12 bytes for its three words plus the name, so the entries here take 17, 21 and 17
    // bytes, and the first chain starts at 67.
    uint32_t offset = 12;
    for (const auto& e : entries) offset += 12 + static_cast<uint32_t>(e.name.size());
    // The length 4 keeps the terminating zero of "waf" as the fourth magic byte.
    std::string image = std::string("waf", 4) + le32(0x10000) + le32(3);
    std::string chains;
    for (const auto& e : entries) {
        image += le32(static_cast<uint32_t>(e.name.size())) + e.name + le32(static_cast<uint32_t>(e.data.size())) +
                 le32(offset + static_cast<uint32_t>(chains.size()));
        chains += e.chain;
    }
    image += chains;

    qzk_test::TempFolder folder;
    const std::string prefix = "PREFIX!";  // offsets count from the archive's start
    // The second pass puts 7 bytes in front of the image and opens at offset 7. Reads still
    // succeed because the stored offsets are counted from the archive's start.
    for (int32_t at : {0, static_cast<int32_t>(prefix.size())}) {
        const std::string file = folder.file("hand.waf");
        ASSERT_TRUE(qzk_test::writeFile(file, (at == 0 ? "" : prefix) + image));
        ArchivePtr arc(waf_archive_open(file.c_str(), at));
        ASSERT_NE(arc, nullptr) << at;
        for (const auto& e : entries) {
            EntryPtr f(waf_open(arc.get(), e.name.c_str()));
            ASSERT_NE(f, nullptr) << e.name;
            EXPECT_EQ(waf_size(f.get()), static_cast<int32_t>(e.data.size())) << e.name;
            // The buffer is 10 bytes larger than the entry, so the read must stop at the entry's
            // size.
            std::string got(e.data.size() + 10, '\0');
            const int32_t n = waf_read(f.get(), got.data(), static_cast<int32_t>(got.size()));
            ASSERT_EQ(n, static_cast<int32_t>(e.data.size())) << e.name;
            got.resize(static_cast<size_t>(n));
            EXPECT_EQ(got, e.data) << e.name;
        }
        // Only the case of the first letter differs, and lookup does not match it.
        EXPECT_EQ(EntryPtr(waf_open(arc.get(), "A.txt")), nullptr);
    }
}

TEST_F(WafReaderTest, LookupIsExactAndCaseSensitive) {
    EXPECT_NE(open("big.bin"), nullptr);
    EXPECT_NE(open("Page/menu.xml"), nullptr);
    EXPECT_EQ(open("Big.bin"), nullptr);
    EXPECT_EQ(open("page/menu.xml"), nullptr);
    EXPECT_EQ(open("big"), nullptr);
    EXPECT_EQ(open("big.bin2"), nullptr);
    // An empty name, a null archive and a null name each give null, not an entry.
    EXPECT_EQ(open(""), nullptr);
    EXPECT_EQ(waf_open(nullptr, "big.bin"), nullptr);
    EXPECT_EQ(waf_open(arc.get(), nullptr), nullptr);
}

TEST_F(WafReaderTest, EmptyEntry) {
    EntryPtr f = open("empty.bin");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(waf_size(f.get()), 0);
    char b[4];
    EXPECT_EQ(waf_read(f.get(), b, 4), 0);
    EXPECT_EQ(waf_read(f.get(), b, 0), 0);
    // A seek past the end of an empty entry succeeds but clamps to 0.
    EXPECT_EQ(waf_seek(f.get(), 10, 0), 0);
    EXPECT_EQ(waf_tell(f.get()), 0);
}

TEST_F(WafReaderTest, EntryOf100000BytesReadsAcrossTwoBlocks) {
    EntryPtr f = open("big.bin");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(waf_size(f.get()), 100000);
    std::vector<char> buf(200000, 0);
    EXPECT_EQ(waf_read(f.get(), buf.data(), 100000), 100000);
    EXPECT_EQ(std::memcmp(buf.data(), big.data(), 100000), 0);
    EXPECT_EQ(waf_tell(f.get()), 100000);
    // At the end a read returns 0, not -1.
    EXPECT_EQ(waf_read(f.get(), buf.data(), 100), 0);

    EntryPtr fresh = open("big.bin");
    std::vector<char> all(200000, 0);
    // A request larger than the entry returns only the 100000 stored bytes.
    EXPECT_EQ(waf_read(fresh.get(), all.data(), 200000), 100000);
    EXPECT_EQ(std::memcmp(all.data(), big.data(), 100000), 0);
}

TEST_F(WafReaderTest, SmallReadsFollowTheData) {
    EntryPtr f = open("big.bin");
    std::string got;
    // 777 does not divide 65536, so one of these reads straddles the boundary between the two
    // blocks.
    char chunk[777];
    for (;;) {
        int32_t n = waf_read(f.get(), chunk, sizeof chunk);
        ASSERT_GE(n, 0);
        if (n == 0) break;
        got.append(chunk, static_cast<size_t>(n));
    }
    EXPECT_EQ(got, big);
}

TEST_F(WafReaderTest, SeekAndClamp) {
    EntryPtr f = open("big.bin");
    char b[10];
    ASSERT_EQ(waf_seek(f.get(), 70000, 0), 0);
    ASSERT_EQ(waf_read(f.get(), b, 10), 10);
    EXPECT_EQ(std::string(b, 10), big.substr(70000, 10));
    // A seek far past the end still returns 0; the position is clamped to the size, 100000.
    EXPECT_EQ(waf_seek(f.get(), 1000000, 0), 0);
    EXPECT_EQ(waf_tell(f.get()), 100000);
    EXPECT_EQ(waf_read(f.get(), b, 10), 0);
    // Back into the first block after reaching the end.
    ASSERT_EQ(waf_seek(f.get(), 5, 0), 0);
    ASSERT_EQ(waf_read(f.get(), b, 10), 10);
    EXPECT_EQ(std::string(b, 10), big.substr(5, 10));
}

TEST_F(WafReaderTest, WhenceValues) {
    EntryPtr f = open("big.bin");
    struct Case {
        int32_t start, offset, whence, expectResult, expectPos;
    };
    // whence 0, 1 and 2 count from the start, the current position and the end. A target below
    // zero, or a whence of 3 or -1, returns -1 and keeps the position at 500; a target past the
    // end clamps. For example, 70000 + 65536 = 135536 clamps to 100000.
    const Case cases[] = {
        {0, 1234, 0, 0, 1234},       {1000, 500, 1, 0, 1500},     {1000, -400, 1, 0, 600},
        {0, -10, 2, 0, 99990},       {0, 0, 2, 0, 100000},        {0, 50, 2, 0, 100000},
        {500, -501, 1, -1, 500},     {500, -1, 0, -1, 500},       {500, -100001, 2, -1, 500},
        {500, 10, 3, -1, 500},       {500, 10, -1, -1, 500},      {70000, 65536, 1, 0, 100000},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(waf_seek(f.get(), c.start, 0), 0);
        EXPECT_EQ(waf_seek(f.get(), c.offset, c.whence), c.expectResult) << c.offset << "/" << c.whence;
        EXPECT_EQ(waf_tell(f.get()), c.expectPos) << c.offset << "/" << c.whence;
        char b[3];
        int32_t n = waf_read(f.get(), b, 3);
        // Reading at the clamped position gives min(3, bytes left), which is 0 at the end.
        int32_t want = std::min<int32_t>(3, 100000 - c.expectPos);
        ASSERT_EQ(n, want);
        EXPECT_EQ(std::string(b, static_cast<size_t>(n)), big.substr(static_cast<size_t>(c.expectPos), static_cast<size_t>(n)));
    }
    // An absolute seek to a negative position is refused.
    EXPECT_EQ(waf_seekabs(f.get(), -1), -1);
}

TEST_F(WafReaderTest, NullEntryGivesMinusOne) {
    char b[4];
    EXPECT_EQ(waf_read(nullptr, b, 4), -1);
    EXPECT_EQ(waf_seek(nullptr, 0, 0), -1);
    EXPECT_EQ(waf_seekabs(nullptr, 0), -1);
    EXPECT_EQ(waf_size(nullptr), -1);
    EXPECT_EQ(waf_tell(nullptr), -1);
    waf_close(nullptr);
    waf_archive_close(nullptr);
    EntryPtr f = open("big.bin");
    EXPECT_EQ(waf_read(f.get(), nullptr, 4), -1);
    // A null buffer or a negative length returns -1 even on a valid entry.
    EXPECT_EQ(waf_read(f.get(), b, -1), -1);
}

TEST_F(WafReaderTest, EntryOfTwoFullBlocks) {
    EntryPtr f = open("two.bin");
    ASSERT_EQ(waf_size(f.get()), 131072);
    std::vector<char> buf(131072);
    ASSERT_EQ(waf_read(f.get(), buf.data(), 131072), 131072);
    EXPECT_EQ(std::memcmp(buf.data(), twoBlocks.data(), buf.size()), 0);
    char b[8];
    // A seek to exactly 131072 lands at the end of the last full block, so the read returns 0.
    EXPECT_EQ(waf_seek(f.get(), 131072, 0), 0);
    EXPECT_EQ(waf_read(f.get(), b, 8), 0);
    // 65536 is the first byte of the second block, which the read has to load.
    EXPECT_EQ(waf_seek(f.get(), 65536, 0), 0);
    ASSERT_EQ(waf_read(f.get(), b, 8), 8);
    EXPECT_EQ(std::string(b, 8), twoBlocks.substr(65536, 8));
    EntryPtr fresh = open("two.bin");
    EXPECT_EQ(waf_seek(fresh.get(), 131072, 0), 0);
    EXPECT_EQ(waf_read(fresh.get(), b, 8), 0);
    // -8 from the end gives 131064, the last eight bytes.
    EXPECT_EQ(waf_seek(fresh.get(), -8, 2), 0);
    ASSERT_EQ(waf_read(fresh.get(), b, 8), 8);
    EXPECT_EQ(std::string(b, 8), twoBlocks.substr(131064, 8));
}

TEST_F(WafReaderTest, RandomSeeksAndReadsMatchTheData) {
    EntryPtr f = open("two.bin");
    EntryPtr g = open("big.bin");
    // A fixed seed makes the 300 seeks and reads the same on every run.
    std::mt19937 rng(77);
    std::vector<char> buf(70000);
    for (int i = 0; i < 300; ++i) {
        bool useTwo = rng() & 1;
        waf_file* e = useTwo ? f.get() : g.get();
        const std::string& data = useTwo ? twoBlocks : big;
        // Positions reach up to 1000 bytes past the end, so clamped seeks are mixed in with normal
        // ones.
        int32_t pos = static_cast<int32_t>(rng() % (data.size() + 1000));
        int32_t len = static_cast<int32_t>(rng() % buf.size());
        ASSERT_EQ(waf_seek(e, pos, 0), 0);
        int32_t at = std::min<int32_t>(pos, static_cast<int32_t>(data.size()));
        // The expected count is the request cut to the bytes left after the clamped position.
        int32_t want = std::min<int32_t>(len, static_cast<int32_t>(data.size()) - at);
        ASSERT_EQ(waf_read(e, buf.data(), len), want);
        ASSERT_EQ(std::memcmp(buf.data(), data.data() + at, static_cast<size_t>(want)), 0) << i;
        EXPECT_EQ(waf_tell(e), at + want);
    }
}

TEST_F(WafReaderTest, DuplicateNamesOpenTheEarlierAndArchiveOffsetWorks) {
    put("one.txt", "first");
    put("two.txt", "second");
    // Two entries named "same", packed behind a 37-byte prefix.
    ASSERT_EQ(waf({"pack", path("dup.waf"), "--entry", "same=" + path("one.txt"), "--entry",
                   "same=" + path("two.txt"), "--prefix", "37"}),
              0);
    // At offset 0 the prefix is read as the header, so the open is refused.
    EXPECT_EQ(waf_archive_open(path("dup.waf").c_str(), 0), nullptr);
    ArchivePtr dup(waf_archive_open(path("dup.waf").c_str(), 37));
    ASSERT_NE(dup, nullptr);
    EntryPtr f(waf_open(dup.get(), "same"));
    char b[16];
    // The earlier entry, "first", is found and read, not the later "second".
    ASSERT_EQ(waf_read(f.get(), b, 16), 5);
    EXPECT_EQ(std::string(b, 5), "first");
    // A negative archive offset, a missing file and a null path each give null.
    EXPECT_EQ(waf_archive_open(path("dup.waf").c_str(), -1), nullptr);
    EXPECT_EQ(waf_archive_open(path("missing.waf").c_str(), 0), nullptr);
    EXPECT_EQ(waf_archive_open(nullptr, 0), nullptr);
}

TEST_F(WafReaderTest, NameLengthLimits) {
    // 260 bytes, spread over folders because one file name cannot be that long.
    std::string longName = std::string(100, 'a') + "/" + std::string(100, 'b') + "/" + std::string(58, 'c');
    ASSERT_EQ(longName.size(), 260u);
    put("long.txt", "x");
    ASSERT_EQ(waf({"pack", path("long.waf"), "--entry", longName + "=" + path("long.txt")}), 0);
    ArchivePtr a(waf_archive_open(path("long.waf").c_str(), 0));
    ASSERT_NE(a, nullptr);
    // A name of 260 bytes is accepted, while the damaged-header test expects 261 to be refused.
    EXPECT_NE(EntryPtr(waf_open(a.get(), longName.c_str())), nullptr);
}

// Every damaged variant is refused at open: null, no crash, nothing leaked.
TEST_F(WafReaderTest, DamagedHeadersAndDirectoriesAreRefused) {
    // Small entries are enough to damage the header and the directory.
    put("small/big.bin", "big");
    put("small/two.bin", "two");
    put("small/empty.bin", "");
    const std::string src = path("small");
    const std::vector<std::vector<std::string>> variants = {
        {"--magic", "wax"},
        {"--reserved", "1"},
        {"--version", "0x20000"},
        {"--count", "0"},
        {"--count", "-1"},
        {"--count", "0x7fffffff"},
        {"--count", "1000000"},
        {"--name-length", "0"},
        {"--name-length", "261"},
        {"--name-length", "-5"},
        {"--name-length", "200"},
        {"--target", "two.bin", "--name-length", "0"},
        {"--size", "-1"},
        {"--target", "big.bin", "--size", "0x80000010"},
        {"--truncate", "0"},
        {"--truncate", "11"},
        {"--truncate", "12"},
        {"--truncate", "40"},
    };
    for (const auto& v : variants) {
        // Each variant repacks the small source folder with extra tool options added after the
        // usual arguments.
        std::vector<std::string> args = {"pack", path("bad.waf"), src};
        args.insert(args.end(), v.begin(), v.end());
        ASSERT_EQ(waf(args), 0);
        std::string label;
        // The options, joined with spaces, name the variant in a failure message.
        for (const auto& s : v) label += s + " ";
        ArchivePtr opened(waf_archive_open(path("bad.waf").c_str(), 0));
        EXPECT_EQ(opened, nullptr) << label;
    }
}

// Damage inside a block chain shows when the read or seek reaches it.
TEST_F(WafReaderTest, DamagedBlocksFailTheReadThatReachesThem) {
    // 200000 bytes fill three 65536-byte blocks and 3392 bytes of a fourth.
    put("ok.bin", patternBytes(200000, 3));
    struct Variant {
        std::vector<std::string> options;
    };
    const std::vector<std::vector<std::string>> variants = {
        {"--block-length", "69633"},
        {"--block-length", "0xffffffff"},
        {"--block-length", "60000"},  // longer than the data that follows
        {"--corrupt-zlib"},
        {"--one-block"},  // a block that inflates past 64 KiB
        {"--offset-word", "0xfffffff0"},  // the chain lies beyond the file
        {"--offset-word", "12"},          // the chain starts inside the directory
        {"--offset-word", "0"},           // the chain starts at the header
    };
    for (const auto& v : variants) {
        std::vector<std::string> args = {"pack", path("chain.waf"), "--entry", "ok.bin=" + path("ok.bin"), "--target",
                                         "ok.bin"};
        args.insert(args.end(), v.begin(), v.end());
        ASSERT_EQ(waf(args), 0);
        ArchivePtr a(waf_archive_open(path("chain.waf").c_str(), 0));
        ASSERT_NE(a, nullptr) << v[0];
        EntryPtr f(waf_open(a.get(), "ok.bin"));
        ASSERT_NE(f, nullptr);
        std::vector<char> buf(200000);
        // The read that reaches the damage fails, and a later small read on the same entry fails
        // too.
        EXPECT_EQ(waf_read(f.get(), buf.data(), 200000), -1) << v[0];
        EXPECT_EQ(waf_read(f.get(), buf.data(), 10), -1) << v[0];
        EntryPtr g(waf_open(a.get(), "ok.bin"));
        // On a fresh entry the seek also fails, and the failed seek leaves the position at 0.
        EXPECT_EQ(waf_seek(g.get(), 100, 0), -1) << v[0];
        EXPECT_EQ(waf_tell(g.get()), 0);
        EXPECT_EQ(waf_read(g.get(), buf.data(), 10), -1) << v[0];
    }
}

// An entry whose block offset points outside the file spoils only itself.
TEST_F(WafReaderTest, BadBlockOffsetFailsOnlyItsOwnEntry) {
    // Only big.bin gets the out-of-range chain offset; the other entries keep their own chains.
    ASSERT_EQ(waf({"pack", path("off.waf"), path("src"), "--target", "big.bin", "--offset-word", "0x7ffffff0"}), 0);
    ArchivePtr a(waf_archive_open(path("off.waf").c_str(), 0));
    ASSERT_NE(a, nullptr);
    EntryPtr bad(waf_open(a.get(), "big.bin"));
    ASSERT_NE(bad, nullptr);
    // The size comes from the directory, so it is still reported even though the chain cannot be
    // read.
    EXPECT_EQ(waf_size(bad.get()), 100000);
    char b[16];
    EXPECT_EQ(waf_read(bad.get(), b, 16), -1);
    EntryPtr good(waf_open(a.get(), "two.bin"));
    std::vector<char> buf(131072);
    ASSERT_EQ(waf_read(good.get(), buf.data(), 131072), 131072);
    EXPECT_EQ(std::memcmp(buf.data(), twoBlocks.data(), buf.size()), 0);
}

// Found by fuzzing: a directory size near 2 GiB overflowed the block count.
TEST_F(WafReaderTest, DirectorySizeLargerThanTheChain) {
    // Each stated size is larger than the 100000 bytes the chain actually holds.
    for (const char* size : {"0x7fffffff", "0x7fff0001", "200000"}) {
        ASSERT_EQ(waf({"pack", path("huge.waf"), "--entry", "h=" + path("src/big.bin"), "--size", size}), 0);
        ArchivePtr a(waf_archive_open(path("huge.waf").c_str(), 0));
        ASSERT_NE(a, nullptr) << size;
        EntryPtr f(waf_open(a.get(), "h"));
        ASSERT_NE(f, nullptr) << size;
        std::vector<char> buf(300000);
        // Reading follows the chain, which ends after the stored bytes.
        EXPECT_EQ(waf_read(f.get(), buf.data(), 300000), 100000) << size;
        EXPECT_EQ(std::memcmp(buf.data(), big.data(), 100000), 0);
        // Seeking past the chain's end is a damaged chain.
        EntryPtr g(waf_open(a.get(), "h"));
        EXPECT_EQ(waf_seek(g.get(), 0, 2), -1) << size;
        EntryPtr h(waf_open(a.get(), "h"));
        // A seek inside the stored bytes still works.
        EXPECT_EQ(waf_seek(h.get(), 70000, 0), 0) << size;
        ASSERT_EQ(waf_read(h.get(), buf.data(), 10), 10);
        EXPECT_EQ(std::string(buf.data(), 10), big.substr(70000, 10));
    }
}

// A read of 0 bytes at the end of a block still loads the next one, so a
// damaged second block shows there.
TEST_F(WafReaderTest, ZeroByteReadLoadsTheNextBlock) {
    ASSERT_EQ(waf({"pack", path("z.waf"), "--entry", "r=" + path("src/two.bin")}), 0);
    const std::string image = readFile(path("z.waf"));
    // A one-entry directory ends after 12 header bytes, a 4-byte name length, the 1-byte name "r",
    // the size word and the offset word, at byte 25, where the first block's length word starts.
    const size_t firstBlock = 12 + 4 + 1 + 4 + 4;
    ASSERT_GT(image.size(), firstBlock + 4);
    uint32_t length = 0;
    // Reads the little-endian length word of the first block.
    for (int i = 0; i < 4; ++i) length |= uint32_t(uint8_t(image[firstBlock + i])) << (8 * i);
    // The cut keeps the first block whole, keeps the second block's 4-byte length word and keeps
    // 10 bytes of the second block's data.
    const size_t cut = firstBlock + 4 + length + 4 + 10;  // into the second block's data
    ASSERT_EQ(waf({"pack", path("z.waf"), "--entry", "r=" + path("src/two.bin"), "--truncate", std::to_string(cut)}), 0);
    ArchivePtr a(waf_archive_open(path("z.waf").c_str(), 0));
    ASSERT_NE(a, nullptr);
    EntryPtr f(waf_open(a.get(), "r"));
    std::vector<char> buf(65536);
    // The whole first block reads fine and leaves the position at its end, 65536.
    ASSERT_EQ(waf_read(f.get(), buf.data(), 65536), 65536);
    EXPECT_EQ(std::memcmp(buf.data(), twoBlocks.data(), 65536), 0);
    // A 0-byte read at the block end tries to load the truncated second block and returns -1.
    EXPECT_EQ(waf_read(f.get(), buf.data(), 0), -1);

    EntryPtr g(waf_open(a.get(), "r"));
    // On a fresh entry the 0-byte read loads the intact first block, so it returns 0.
    EXPECT_EQ(waf_read(g.get(), buf.data(), 0), 0);  // loads the intact first block
    EXPECT_EQ(waf_read(g.get(), buf.data(), 10), 10);
}

// After a damaged block, reads fail until a seek loads a good block again;
// seeks into the damaged block keep failing and keep the position.
TEST_F(WafReaderTest, SeekToAGoodBlockRecoversFromADamagedOne) {
    // 3 × 65536 + 500 bytes make four blocks, and "--block 1" damages the second.
    const std::string three = patternBytes(3 * 65536 + 500, 9);
    put("three.bin", three);
    for (const char* damage : {"--corrupt-zlib", "--block-length=69633", "--block-length=0x7fffffff"}) {
        std::vector<std::string> args = {"pack", path("d.waf"), "--entry", "t=" + path("three.bin"), "--block", "1"};
        std::string option = damage;
        size_t eq = option.find('=');
        // An option written as "name=value" is split into two arguments for the tool.
        args.push_back(option.substr(0, eq));
        if (eq != std::string::npos) args.push_back(option.substr(eq + 1));
        ASSERT_EQ(waf(args), 0) << damage;
        ArchivePtr a(waf_archive_open(path("d.waf").c_str(), 0));
        ASSERT_NE(a, nullptr);
        EntryPtr f(waf_open(a.get(), "t"));
        std::vector<char> buf(200000);
        // The read copies the first block and then fails when it reaches the damaged second one.
        EXPECT_EQ(waf_read(f.get(), buf.data(), 70000), -1) << damage;
        EXPECT_EQ(waf_tell(f.get()), 65536) << damage;  // the first block was copied
        EXPECT_EQ(std::memcmp(buf.data(), three.data(), 65536), 0);
        EXPECT_EQ(waf_read(f.get(), buf.data(), 10), -1) << damage;
        // A seek into the first block loads a good block again, so reading recovers.
        ASSERT_EQ(waf_seek(f.get(), 100, 0), 0) << damage;
        ASSERT_EQ(waf_read(f.get(), buf.data(), 10), 10) << damage;
        EXPECT_EQ(std::string(buf.data(), 10), three.substr(100, 10));
        // 70000 is inside the damaged block, so the seek fails and the position stays at 110.
        EXPECT_EQ(waf_seek(f.get(), 70000, 0), -1) << damage;
        EXPECT_EQ(waf_tell(f.get()), 110) << damage;
        // With a damaged length word, the chain cannot be walked past block 1 to reach block 2, so
        // only the zlib damage lets this seek succeed.
        EXPECT_EQ(waf_seek(f.get(), 2 * 65536 + 7, 0), std::string(damage) == "--corrupt-zlib" ? 0 : -1) << damage;
        if (std::string(damage) == "--corrupt-zlib") {
            // The chain's length words are intact, so the third block is reached.
            ASSERT_EQ(waf_read(f.get(), buf.data(), 10), 10);
            EXPECT_EQ(std::string(buf.data(), 10), three.substr(2 * 65536 + 7, 10));
        }
        // A seek back to the first block succeeds after each kind of damage.
        ASSERT_EQ(waf_seek(f.get(), 5, 0), 0);
        ASSERT_EQ(waf_read(f.get(), buf.data(), 3), 3);
        EXPECT_EQ(std::string(buf.data(), 3), three.substr(5, 3));
    }
}

TEST_F(WafReaderTest, TruncatedChainFailsCleanly) {
    for (const char* cut : {"200", "1000", "60000", "90000"}) {
        ASSERT_EQ(waf({"pack", path("cut.waf"), "--entry", "r=" + path("src/two.bin"), "--truncate", cut}), 0);
        ArchivePtr a(waf_archive_open(path("cut.waf").c_str(), 0));
        if (a == nullptr) continue;  // the cut reached the directory
        EntryPtr f(waf_open(a.get(), "r"));
        ASSERT_NE(f, nullptr);
        std::vector<char> buf(131072);
        // When the archive opens, a read of the whole entry reaches the cut and returns -1.
        EXPECT_EQ(waf_read(f.get(), buf.data(), 131072), -1) << cut;
        EntryPtr g(waf_open(a.get(), "r"));
        // A seek near the end has to pass the cut and fails too.
        EXPECT_EQ(waf_seek(g.get(), 131000, 0), -1) << cut;
    }
}

}  // namespace
