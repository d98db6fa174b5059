// Tests of the qzk_gda tool: the table layout it writes for a folder, its
// listing, the damaging options and bad command lines.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/Support/TestSupport.h"
#include "tools/common/ToolIO.h"

namespace fs = std::filesystem;

namespace {

class GdaToolTest : public qzk_test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        put("in/b/two.bin", "22");
        put("in/a.bin", "1");
        put("in/c.bin", "");
        put("extra.bin", "three");
    }

    // The whole file, read with the tools' own reader, which must succeed.
    std::string slurp(const std::string& name) const {
        std::string data;
        EXPECT_TRUE(qzk_tool::readFile(dir / name, data)) << name;
        return data;
    }
    // Runs qzk_gda; the exit status. Standard output goes to dir/stdout.txt.
    int gda(const std::string& args) const { return qzk_test::runTool("qzk_gda", args, path("stdout.txt")); }
};

uint32_t word(const std::string& s, size_t at) {
    return uint32_t(uint8_t(s[at])) | uint32_t(uint8_t(s[at + 1])) << 8 | uint32_t(uint8_t(s[at + 2])) << 16 |
           uint32_t(uint8_t(s[at + 3])) << 24;
}

TEST_F(GdaToolTest, FolderThenFilesInIdOrder) {
    ASSERT_EQ(gda("pack " + path("out") + " " + path("in") + " --file extra=" + path("extra.bin")), 0);
    // Ids: a.bin, b/two.bin, c.bin (sorted paths), then extra.
    const std::vector<std::string> names = {"a.bin", "b/two.bin", "c.bin", "extra"};
    const std::vector<std::string> bytes = {"1", "22", "", "three"};
    std::string pack = slurp("out/Data.gda"), gdt = slurp("out/Data.gdt"), gdf = slurp("out/Data.gdf");
    ASSERT_EQ(gdt.size(), 8u + 8u * names.size());
    ASSERT_EQ(word(gdf, 0), names.size());
    size_t area = 4 + 4 * names.size();
    for (size_t id = 0; id < names.size(); ++id) {
        uint32_t offset = word(gdt, 8 + 8 * id), size = word(gdt, 12 + 8 * id);
        ASSERT_EQ(size, bytes[id].size()) << id;
        ASSERT_LE(offset + size, pack.size());
        EXPECT_EQ(pack.substr(offset, size), bytes[id]) << id;
        EXPECT_EQ(std::string(gdf.c_str() + area + word(gdf, 4 + 4 * id)), names[id]) << id;
    }
    EXPECT_EQ(gdf.back(), '\0');

    ASSERT_EQ(gda("list " + path("out")), 0);
    EXPECT_EQ(slurp("stdout.txt"), "0\t0\t1\t\ta.bin\n1\t1\t2\t\tb/two.bin\n2\t3\t0\t\tc.bin\n3\t3\t5\t\textra\n");
}

// A file of the folder that is a link to a file outside is named by its
// place in the folder, not by its target's path.
TEST_F(GdaToolTest, ALinkedFileKeepsItsNameInTheFolder) {
    put("elsewhere/far.bin", "far");
    std::filesystem::create_symlink(path("elsewhere/far.bin"), path("in/link.bin"));
    ASSERT_EQ(gda("pack " + path("out") + " " + path("in")), 0);
    ASSERT_EQ(gda("list " + path("out")), 0);
    EXPECT_EQ(slurp("stdout.txt"), "0\t0\t1\t\ta.bin\n1\t1\t2\t\tb/two.bin\n2\t3\t0\t\tc.bin\n3\t3\t3\t\tlink.bin\n");
}

TEST_F(GdaToolTest, SharedCompressedAndDamagedRecords) {
    ASSERT_EQ(gda("pack " + path("out") + " " + path("in") +
                  " --share 2=1 --compressed 0 --offset-word 1=77 --name-offset 2=1000 --name-count 9 --no-terminator"),
              0);
    std::string pack = slurp("out/Data.gda"), gdt = slurp("out/Data.gdt"), gdf = slurp("out/Data.gdf");
    EXPECT_EQ(pack, "122");  // the shared file's bytes are not stored again
    EXPECT_EQ(word(gdt, 12), 0x80000001u);
    EXPECT_EQ(word(gdt, 16), 77u);
    EXPECT_EQ(word(gdt, 24), 1u);  // the record of file 1 as it was before the offset change
    EXPECT_EQ(word(gdt, 28), 2u);
    EXPECT_EQ(word(gdf, 0), 9u);
    EXPECT_EQ(word(gdf, 12), 1000u);
    EXPECT_NE(gdf.back(), '\0');

    ASSERT_EQ(gda("pack " + path("cut") + " " + path("in") + " --truncate-gdt 12 --truncate-gdf 2 --truncate-gda 1"), 0);
    EXPECT_EQ(slurp("cut/Data.gdt").size(), 12u);
    EXPECT_EQ(slurp("cut/Data.gdf").size(), 2u);
    EXPECT_EQ(slurp("cut/Data.gda").size(), 1u);
}

// damage changes one named file of a written archive and nothing else:
// its size word (truncated, emptied; the compressed flag kept) or one bit of
// its bytes; a file, byte or bit it does not have is refused.
TEST_F(GdaToolTest, DamageChangesOneNamedFileOfAWrittenArchive) {
    ASSERT_EQ(gda("pack " + path("out") + " " + path("in") + " --file extra=" + path("extra.bin") + " --compressed 1"),
              0);
    const std::string pack = slurp("out/Data.gda"), gdt = slurp("out/Data.gdt"), gdf = slurp("out/Data.gdf");
    ASSERT_EQ(pack, "122three");
    ASSERT_EQ(gda("damage " + path("out") + " extra --flip 2:1"), 0);
    EXPECT_EQ(slurp("out/Data.gda"), std::string("122th") + char('r' ^ 2) + "ee");  // byte 2 of "three", bit 1
    ASSERT_EQ(gda("damage " + path("out") + " extra --truncate 3"), 0);
    EXPECT_EQ(word(slurp("out/Data.gdt"), 12 + 8 * 3), 3u);
    ASSERT_EQ(gda("damage " + path("out") + " b/two.bin --empty"), 0);
    const std::string after = slurp("out/Data.gdt");
    EXPECT_EQ(word(after, 12 + 8 * 1), 0x80000000u);    // the compressed flag stays
    EXPECT_EQ(after.substr(0, 16), gdt.substr(0, 16));  // header and file 0 as they were
    EXPECT_EQ(word(after, 8 + 8 * 3), word(gdt, 8 + 8 * 3));
    EXPECT_EQ(slurp("out/Data.gdf"), gdf);
    for (const char* args : {"none.bin --empty", "extra --truncate 6", "extra --flip 5", "extra --flip 0:8",
                             "extra --shred 1", "extra --empty 1", "extra --truncate"})
        EXPECT_NE(gda("damage " + path("out") + " " + args), 0) << args;
}

TEST_F(GdaToolTest, HelpAndCommandLineErrors) {
    EXPECT_EQ(gda("--help"), 0);
    EXPECT_NE(slurp("stdout.txt").find("usage:"), std::string::npos);
    EXPECT_EQ(gda("pack -h"), 0);
    const char* const bad[] = {
        "",
        "frobnicate",
        "pack",
        "pack OUT NOFOLDER",
        "pack OUT IN --bogus",
        "pack OUT IN --share 9=0",
        "pack OUT IN --share 1=0 --share 0=2",
        "pack OUT IN --compressed 3",
        "pack OUT IN --size-word 1",
        "pack OUT IN --name-count x",
        "pack OUT --file =x",
        "list",
        "list NOFOLDER",
    };
    for (const char* args : bad) {
        std::string a = args;
        for (auto [from, to] : {std::pair<std::string, std::string>{"OUT", path("o")}, {"NOFOLDER", path("none")}, {"IN", path("in")}})
            for (size_t at; (at = a.find(from)) != std::string::npos;) a.replace(at, from.size(), to);
        EXPECT_NE(gda(a), 0) << args;
    }
}

}  // namespace
