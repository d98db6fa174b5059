// Tests of the engine data archive over "Data/main.waf" files built with
// qzk_gda and qzk_waf: ids, sizes, names, shared records and every damaged
// table refused without reading out of bounds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "RacingEngine/System/ArcFileManager.h"
#include "tests/Support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

using qzk_test::runTool;
using qzk_test::shellQuote;

// Runs each test inside its temporary folder.
class ArcFileManagerTest : public qzk_test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        oldCwd = fs::current_path();
        fs::current_path(dir);
        fs::create_directories("files");
        std::mt19937 rng(3);
        names = {"car/kart01.bin", "track/t1.bin", "sky.nt", "empty.bin"};
        sizes = {100, 70000, 16, 0};
        for (size_t i = 0; i < names.size(); ++i) {
            std::string bytes(sizes[i], '\0');
            for (char& c : bytes) c = static_cast<char>(rng());
            contents.push_back(bytes);
            fs::create_directories(fs::path("files/" + names[i]).parent_path());
            std::ofstream("files/" + names[i], std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        }
    }
    void TearDown() override {
        ArcFileManager::close();
        fs::current_path(oldCwd);
        TempFolderTest::TearDown();
    }

    // Writes the tables with qzk_gda (ids in the order of names) and packs
    // them into Data/main.waf; skip leaves one of the three out.
    void build(const std::string& gdaOptions = "", const std::string& skip = "") {
        std::string args = "pack gda";
        for (const std::string& n : names) args += " --file " + shellQuote(n + "=files/" + n);
        ASSERT_EQ(runTool("qzk_gda", args + " " + gdaOptions), 0) << args;
        if (!skip.empty()) fs::remove("gda/" + skip);
        fs::create_directories("Data");
        ASSERT_EQ(runTool("qzk_waf", "pack Data/main.waf gda"), 0);
    }

    std::vector<std::string> names, contents;
    std::vector<size_t> sizes;
    fs::path oldCwd;
};

// The three tables written byte by byte from their layout, so that a mistake
// shared by the manager and qzk_gda cannot pass. "Data.gdt": "GDT", 1, the
// file count, then per id the offset in "Data.gda" and the size word (bit 31:
// stored compressed). "Data.gdf": the name count, per id the name's offset in
// the name area, then the zero-terminated names. Words are little-endian.
std::string word(uint32_t v) {
    std::string out;
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
    return out;
}

TEST_F(ArcFileManagerTest, HandWrittenTablesFromTheLayout) {
    const std::string gda = "ABCDEFGHIJ" "0123456789";
    const std::string gdt = std::string("GDT\1", 4) + word(4) +
                            word(0) + word(10) +             // id 0: "ABCDEFGHIJ"
                            word(10) + word(6) +             // id 1: "012345"
                            word(0) + word(10) +             // id 2: shares id 0's bytes
                            word(16) + word(0x80000004u);    // id 3: 4 bytes stored compressed
    const std::string names[] = {"a.bin", "dir/b.bin", "same.bin", "packed.bin"};
    std::string area;
    std::string gdf = word(4);
    for (const std::string& n : names) {
        gdf += word(static_cast<uint32_t>(area.size()));
        area += n + std::string(1, '\0');
    }
    gdf += area;
    put("tables/Data.gda", gda);
    put("tables/Data.gdt", gdt);
    put("tables/Data.gdf", gdf);
    fs::create_directories("Data");
    ASSERT_EQ(runTool("qzk_waf", std::vector<std::string>{"pack", "Data/main.waf", "tables"}), 0);

    ASSERT_TRUE(bool(ArcFileManager::open()));
    ASSERT_EQ(ArcFileManager::fileCount(), 4);
    const struct {
        int id;
        const char* bytes;
        int32_t size;
        bool compressed;
    } files[] = {{0, "ABCDEFGHIJ", 10, false}, {1, "012345", 6, false}, {2, "ABCDEFGHIJ", 10, false}, {3, "", 4, true}};
    for (const auto& f : files) {
        EXPECT_STREQ(ArcFileManager::filename(f.id), names[f.id].c_str());
        EXPECT_EQ(ArcFileManager::size(f.id), f.size) << f.id;
        EXPECT_EQ(bool(ArcFileManager::isCompressed(f.id)), f.compressed) << f.id;
        char buffer[16] = {};
        if (f.compressed) {
            EXPECT_EQ(ArcFileManager::read(f.id, buffer), -1);  // only plain files are read
            continue;
        }
        ASSERT_EQ(ArcFileManager::read(f.id, buffer), f.size) << f.id;
        EXPECT_EQ(std::string(buffer, static_cast<size_t>(f.size)), f.bytes) << f.id;
    }
    EXPECT_TRUE(bool(ArcFileManager::isTwoFileSame(0, 2)));
    EXPECT_FALSE(bool(ArcFileManager::isTwoFileSame(0, 1)));
    EXPECT_FALSE(bool(ArcFileManager::exists(4)));
    EXPECT_EQ(ArcFileManager::filename(4), nullptr);
}

TEST_F(ArcFileManagerTest, SizesBytesAndNamesById) {
    build();
    ASSERT_TRUE(bool(ArcFileManager::open()));
    ASSERT_EQ(ArcFileManager::fileCount(), 4);
    for (int id = 0; id < 4; ++id) {
        EXPECT_EQ(ArcFileManager::size(id), static_cast<int32_t>(sizes[id])) << id;
        EXPECT_FALSE(bool(ArcFileManager::isCompressed(id)));
        EXPECT_TRUE(bool(ArcFileManager::exists(id)));
        ASSERT_NE(ArcFileManager::filename(id), nullptr);
        EXPECT_EQ(std::string(ArcFileManager::filename(id)), names[id]);
        std::vector<char> buf(sizes[id] + 1);
        EXPECT_EQ(ArcFileManager::read(id, buf.data()), static_cast<int32_t>(sizes[id]));
        EXPECT_EQ(std::string(buf.data(), sizes[id]), contents[id]) << id;
    }
    // Reads in any order: the seek finds each file again.
    std::vector<char> buf(100);
    EXPECT_EQ(ArcFileManager::read(0, buf.data()), 100);
    EXPECT_EQ(std::string(buf.data(), 100), contents[0]);
}

TEST_F(ArcFileManagerTest, SharedAndCompressedRecords) {
    names.push_back("copy.bin");
    contents.push_back(contents[0]);
    sizes.push_back(100);
    std::ofstream("files/copy.bin", std::ios::binary) << contents[0];
    build("--share 4=0 --compressed 2");
    ASSERT_TRUE(bool(ArcFileManager::open()));
    EXPECT_EQ(ArcFileManager::size(2), 16);
    EXPECT_TRUE(bool(ArcFileManager::isCompressed(2)));
    EXPECT_TRUE(bool(ArcFileManager::isTwoFileSame(0, 4)));
    EXPECT_TRUE(bool(ArcFileManager::isTwoFileSame(4, 0)));
    EXPECT_FALSE(bool(ArcFileManager::isTwoFileSame(0, 2)));
    EXPECT_TRUE(bool(ArcFileManager::isTwoFileSame(2, 2)));
    EXPECT_FALSE(bool(ArcFileManager::isTwoFileSame(0, 99)));
    std::vector<char> buf(100);
    EXPECT_EQ(ArcFileManager::read(4, buf.data()), 100);
    EXPECT_EQ(std::string(buf.data(), 100), contents[0]);
    // The compressed flag would reach the archive read as a negative length.
    EXPECT_EQ(ArcFileManager::read(2, buf.data()), -1);
}

TEST_F(ArcFileManagerTest, IdsOutsideTheTableAndAClosedManagerAnswerNothing) {
    std::vector<char> buf(16);
    for (int id : {0, -1, 4}) {
        EXPECT_EQ(ArcFileManager::read(id, buf.data()), -1);
        EXPECT_EQ(ArcFileManager::size(id), 0);
        EXPECT_EQ(ArcFileManager::filename(id), nullptr);
        EXPECT_FALSE(bool(ArcFileManager::exists(id)));
    }
    build();
    ASSERT_TRUE(bool(ArcFileManager::open()));
    for (int id : {-1, 4, 1000000, INT32_MAX, INT32_MIN}) {
        EXPECT_EQ(ArcFileManager::read(id, buf.data()), -1) << id;
        EXPECT_EQ(ArcFileManager::size(id), 0) << id;
        EXPECT_FALSE(bool(ArcFileManager::isCompressed(id)));
        EXPECT_FALSE(bool(ArcFileManager::exists(id)));
        EXPECT_EQ(ArcFileManager::filename(id), nullptr) << id;
        EXPECT_FALSE(bool(ArcFileManager::isTwoFileSame(id, id)));
    }
    EXPECT_EQ(ArcFileManager::read(0, nullptr), -1);
    ArcFileManager::close();
    EXPECT_EQ(ArcFileManager::read(0, buf.data()), -1);
    EXPECT_EQ(ArcFileManager::filename(0), nullptr);
}

TEST_F(ArcFileManagerTest, DamagedNameListAndSizes) {
    build("--name-offset 1=100000 --size-word 0=0x7fffffff --offset-word 2=0x7ffffff0");
    ASSERT_TRUE(bool(ArcFileManager::open()));
    EXPECT_EQ(ArcFileManager::filename(1), nullptr);  // name offset outside
    ASSERT_NE(ArcFileManager::filename(0), nullptr);
    EXPECT_EQ(std::string(ArcFileManager::filename(0)), names[0]);
    // A size beyond the archive: the read stops at the end of Data.gda.
    std::vector<char> buf(70200);
    int32_t all = ArcFileManager::read(0, buf.data());
    EXPECT_EQ(all, 100 + 70000 + 16);
    EXPECT_EQ(ArcFileManager::read(2, buf.data()), 0);  // offset past the end
    ArcFileManager::close();

    build("--name-count 3");
    ASSERT_TRUE(bool(ArcFileManager::open()));
    EXPECT_EQ(ArcFileManager::filename(3), nullptr);  // beyond the name count
    EXPECT_NE(ArcFileManager::filename(0), nullptr);
    ArcFileManager::close();

    build("--name-count 0x40000000");
    ASSERT_TRUE(bool(ArcFileManager::open()));
    for (int id = 0; id < 4; ++id) EXPECT_EQ(ArcFileManager::filename(id), nullptr);
}

TEST_F(ArcFileManagerTest, LastNameWithoutTerminatorStillEndsInTheBuffer) {
    for (const char* extra : {"a", "ab", "abc", "abcd"}) {
        names[3] = extra;  // vary the name list's length against the 4-byte rounding
        std::ofstream("files/" + names[3], std::ios::binary);
        build("--no-terminator");
        ASSERT_TRUE(bool(ArcFileManager::open()));
        ASSERT_NE(ArcFileManager::filename(3), nullptr);
        EXPECT_EQ(std::string(ArcFileManager::filename(3)), extra);
        ArcFileManager::close();
    }
}

TEST_F(ArcFileManagerTest, MissingOrShortEntriesFailTheOpen) {
    struct Case {
        const char* options;
        const char* skip;
    };
    const Case cases[] = {{"", "Data.gdf"}, {"", "Data.gdt"}, {"", "Data.gda"}};
    for (const Case& c : cases) {
        build(c.options, c.skip);
        EXPECT_FALSE(bool(ArcFileManager::open())) << c.skip;
        // What was loaded before the failing step stays until close.
        EXPECT_TRUE(ArcFileManager::isOpened());
        EXPECT_EQ(ArcFileManager::size(0), std::string(c.skip) == "Data.gdf" ? 100 : 0) << c.skip;
        ArcFileManager::close();
        EXPECT_EQ(ArcFileManager::size(0), 0);
        ArcFileManager::close();  // twice is harmless
        EXPECT_FALSE(ArcFileManager::isOpened());
    }
    fs::remove("Data/main.waf");
    EXPECT_FALSE(bool(ArcFileManager::open()));
}

TEST_F(ArcFileManagerTest, ShortTableEntryFailsTheOpen) {
    // A directory size larger than the stored bytes: the read comes up short.
    build();
    ASSERT_EQ(runTool("qzk_waf", "pack Data/main.waf gda --target Data.gdt --size 100"), 0);
    EXPECT_FALSE(bool(ArcFileManager::open()));
    ArcFileManager::close();
    ASSERT_EQ(runTool("qzk_waf", "pack Data/main.waf gda --target Data.gdf --size 1000"), 0);
    EXPECT_FALSE(bool(ArcFileManager::open()));
    ArcFileManager::close();
    ASSERT_EQ(runTool("qzk_waf", "pack Data/main.waf gda --target Data.gdt --corrupt-zlib"), 0);
    EXPECT_FALSE(bool(ArcFileManager::open()));
}

// A damaged block of "Data.gda" fails the files that lie in it; files in
// other blocks are still read.
TEST_F(ArcFileManagerTest, DamagedBlockFailsOnlyTheFilesInIt) {
    build();
    ASSERT_EQ(runTool("qzk_waf", "pack Data/main.waf gda --target Data.gda --block 1 --corrupt-zlib"), 0);
    ASSERT_TRUE(bool(ArcFileManager::open()));
    std::vector<char> buf(70000);
    EXPECT_EQ(ArcFileManager::read(2, buf.data()), -1);  // wholly in the second block
    EXPECT_EQ(ArcFileManager::read(1, buf.data()), -1);  // runs into it
    ASSERT_EQ(ArcFileManager::read(0, buf.data()), 100);
    EXPECT_EQ(std::string(buf.data(), 100), contents[0]);
    EXPECT_EQ(ArcFileManager::read(2, buf.data()), -1);
    ASSERT_EQ(ArcFileManager::read(0, buf.data()), 100);
    EXPECT_EQ(std::string(buf.data(), 100), contents[0]);
}

TEST_F(ArcFileManagerTest, TruncatedTablesLimitTheIds) {
    build("--truncate-gdt 20 --truncate-gdf 6");
    ASSERT_TRUE(bool(ArcFileManager::open()));
    EXPECT_EQ(ArcFileManager::fileCount(), 1);
    EXPECT_EQ(ArcFileManager::size(0), 100);
    EXPECT_EQ(ArcFileManager::size(1), 0);
    EXPECT_EQ(ArcFileManager::filename(0), nullptr);  // name table cut off
}

TEST_F(ArcFileManagerTest, OpenTwiceAndAfterClose) {
    build();
    ASSERT_TRUE(bool(ArcFileManager::open()));
    ASSERT_TRUE(bool(ArcFileManager::open()));
    ArcFileManager::close();
    ASSERT_TRUE(bool(ArcFileManager::open()));
    EXPECT_EQ(ArcFileManager::size(1), 70000);
}

}  // namespace
