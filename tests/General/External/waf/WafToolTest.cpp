// Tests of the qzk_waf tool: a folder packed, listed and extracted gives back
// every byte; bad command lines fail with a message naming the problem.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "WafTestSupport.h"

namespace {

using qzk_test::readFile;

// Each test gets its own temporary folder from the fixture, so the names t.waf, in, out and
// one.out used below do not clash between tests.
class WafToolTest : public waftest::WafTest {};

TEST_F(WafToolTest, PackListExtractRoundTrip) {
    // The entries cover an empty file, 100000 random bytes that barely compress, sizes exactly at
    // and one byte past multiples of 65536, CRLF text whose line ends must come back unchanged,
    // and a name three folders deep.
    std::map<std::string, std::string> files = {
        {"empty.bin", ""},
        {"big.bin", waftest::randomBytes(100000, 11)},
        {"two.bin", waftest::patternBytes(131072, 12)},
        {"three.bin", waftest::patternBytes(3 * 65536 + 1, 13)},
        {"Page/menu_in_game_menu.xml", "<page>\r\n</page>\r\n"},
        {"deep/er/still/x.txt", "x"},
    };
    for (const auto& [name, data] : files) put("in/" + name, data);
    ASSERT_EQ(waf({"pack", path("t.waf"), path("in")}), 0);

    // Each line of the listing is read as the size in text, a tab, then the entry name.
    ASSERT_EQ(waf({"list", path("t.waf")}, path("list.txt")), 0);
    std::istringstream list(readFile(path("list.txt")));
    std::map<std::string, std::string> listed;
    std::string line;
    while (std::getline(list, line)) {
        size_t tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos);
        // The listing is keyed by name, so a name listed twice would collapse into one key and
        // make the count check below fail.
        listed[line.substr(tab + 1)] = line.substr(0, tab);
    }
    ASSERT_EQ(listed.size(), files.size());
    for (const auto& [name, data] : files) {
        // operator[] yields an empty string for a name missing from the listing, and that never
        // equals a size such as "0".
        EXPECT_EQ(listed[name], std::to_string(data.size())) << name;
        // Every entry is extracted to the same one.out, which each pass overwrites before it is
        // compared.
        ASSERT_EQ(waf({"extract", path("t.waf"), name, path("one.out")}), 0) << name;
        EXPECT_EQ(readFile(path("one.out")), data) << name;
    }
    // extract-all has to rebuild nested names such as deep/er/still/x.txt under out.
    ASSERT_EQ(waf({"extract-all", path("t.waf"), path("out")}), 0);
    for (const auto& [name, data] : files) EXPECT_EQ(readFile(path("out/" + name)), data) << name;
}

// Entries are named by where they lie in the folder: a file that is a link
// to a file outside keeps its own name (not its target's path), and a
// folder named with "." and a trailing "/" names its files as any other.
TEST_F(WafToolTest, EntriesAreNamedByTheirPlaceInTheFolder) {
    put("elsewhere/target.bin", "far");
    put("in/a/b.bin", "near");
    // The link points to a file outside "in", so its content "far" can only come through the link.
    std::filesystem::create_symlink(path("elsewhere/target.bin"), path("in/link.bin"));
    // The extra "/./" must not leak into entry names: the expected listing holds plain "a/b.bin".
    ASSERT_EQ(waf({"pack", path("t.waf"), path("in") + "/./"}), 0);
    ASSERT_EQ(waf({"list", path("t.waf")}, path("list.txt")), 0);
    std::istringstream list(readFile(path("list.txt")));
    std::map<std::string, std::string> listed;
    for (std::string line; std::getline(list, line);) {
        const size_t tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        listed[line.substr(tab + 1)] = line.substr(0, tab);
    }
    // Exactly two entries: the link is stored as a file of three bytes, and nothing from
    // "elsewhere" is added.
    const std::map<std::string, std::string> expected{{"a/b.bin", "4"}, {"link.bin", "3"}};
    EXPECT_EQ(listed, expected) << readFile(path("list.txt"));
    ASSERT_EQ(waf({"extract", path("t.waf"), "link.bin", path("one.out")}), 0);
    EXPECT_EQ(readFile(path("one.out")), "far");
}

// With --prefix 100, list, which gets no offset, fails, while extract given --offset 100 finds the
// entry.
TEST_F(WafToolTest, PrefixedArchiveNeedsItsOffset) {
    put("in/a.txt", "abc");
    ASSERT_EQ(waf({"pack", path("p.waf"), path("in"), "--prefix", "100", "--level", "1"}), 0);
    EXPECT_NE(waf({"list", path("p.waf")}), 0);
    ASSERT_EQ(waf({"extract", path("p.waf"), "a.txt", path("a.out"), "--offset", "100"}), 0);
    EXPECT_EQ(readFile(path("a.out")), "abc");
}

TEST_F(WafToolTest, HelpSucceeds) {
    // The help text goes to standard output and must show the pack usage line.
    EXPECT_EQ(waf({"--help"}, path("help.txt")), 0);
    EXPECT_NE(readFile(path("help.txt")).find("qzk_waf pack OUT.waf"), std::string::npos);
    EXPECT_EQ(waf({"pack", "--help"}), 0);
}

// Every refusal ends with a non-zero status and a message naming the problem.
TEST_F(WafToolTest, RefusalsNameTheProblem) {
    put("in/a.txt", "abc");
    // x.waf is a valid archive and bad.waf has damaged compressed data; the extract cases below
    // need both.
    ASSERT_EQ(waf({"pack", path("x.waf"), path("in")}), 0);
    ASSERT_EQ(waf({"pack", path("bad.waf"), path("in"), "--corrupt-zlib"}), 0);
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{}, "usage:"},
        {{"frobnicate"}, "unknown command frobnicate"},
        {{"pack"}, "pack needs OUT.waf and at most one FOLDER"},
        {{"pack", path("y.waf"), path("no_such_folder")}, "not a folder: "},
        {{"pack", path("y.waf"), path("in"), "--bogus"}, "unknown option --bogus"},
        {{"pack", path("y.waf"), path("in"), "--level", "12"}, "--level must be 0..9"},
        {{"pack", path("y.waf"), path("in"), "--level"}, "missing value after --level"},
        {{"pack", path("y.waf"), path("in"), "--target", "missing"}, "no entry named missing"},
        {{"pack", path("y.waf"), "--entry", "noequals"}, "--entry needs NAME=FILE"},
        {{"pack", path("y.waf"), path("in"), "--block", "2", "--corrupt-zlib"}, "--block 2: the target has 1 blocks"},
        {{"pack", path("y.waf"), path("in"), "--block", "1", "--corrupt-zlib"}, "--corrupt-zlib needs a block with data"},
        {{"list", path("nothing.waf")}, "cannot open archive"},
        {{"list"}, "list needs ARCHIVE.waf"},
        {{"extract", path("x.waf"), "missing", path("o")}, "cannot extract missing"},
        {{"extract", path("bad.waf"), "a.txt", path("o")}, "cannot extract a.txt"},  // a damaged entry
        {{"extract-all", path("x.waf")}, "extract-all needs ARCHIVE.waf OUTFOLDER"},
    };
    for (const auto& c : cases) {
        std::string label;
        for (const std::string& a : c.args) label += a + " ";
        // Standard error goes to err.txt, which each case overwrites before its message is
        // searched.
        EXPECT_NE(waf(c.args, "", path("err.txt")), 0) << label;
        const std::string err = readFile(path("err.txt"));
        EXPECT_NE(err.find(c.message), std::string::npos) << label << "-> " << err;
    }
    // No refused pack leaves y.waf behind, including the refusals that fail only after the folder
    // has been read.
    EXPECT_FALSE(std::filesystem::exists(path("y.waf")));
}

}  // namespace
