// Tests of the qzk_waf tool: a folder packed, listed and extracted gives back
// every byte; bad command lines fail with a status.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "WafTestSupport.h"

namespace {

using qzk_test::readFile;

class WafToolTest : public waftest::WafTest {};

TEST_F(WafToolTest, PackListExtractRoundTrip) {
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

    ASSERT_EQ(waf({"list", path("t.waf")}, path("list.txt")), 0);
    std::istringstream list(readFile(path("list.txt")));
    std::map<std::string, std::string> listed;
    std::string line;
    while (std::getline(list, line)) {
        size_t tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos);
        listed[line.substr(tab + 1)] = line.substr(0, tab);
    }
    ASSERT_EQ(listed.size(), files.size());
    for (const auto& [name, data] : files) {
        EXPECT_EQ(listed[name], std::to_string(data.size())) << name;
        ASSERT_EQ(waf({"extract", path("t.waf"), name, path("one.out")}), 0) << name;
        EXPECT_EQ(readFile(path("one.out")), data) << name;
    }
    ASSERT_EQ(waf({"extract-all", path("t.waf"), path("out")}), 0);
    for (const auto& [name, data] : files) EXPECT_EQ(readFile(path("out/" + name)), data) << name;
}

TEST_F(WafToolTest, PrefixedArchiveNeedsItsOffset) {
    put("in/a.txt", "abc");
    ASSERT_EQ(waf({"pack", path("p.waf"), path("in"), "--prefix", "100", "--level", "1"}), 0);
    EXPECT_NE(waf({"list", path("p.waf")}), 0);
    ASSERT_EQ(waf({"extract", path("p.waf"), "a.txt", path("a.out"), "--offset", "100"}), 0);
    EXPECT_EQ(readFile(path("a.out")), "abc");
}

TEST_F(WafToolTest, CommandLineErrors) {
    put("in/a.txt", "abc");
    EXPECT_EQ(waf({"--help"}), 0);
    EXPECT_EQ(waf({"pack", "--help"}), 0);
    EXPECT_NE(waf({}), 0);
    EXPECT_NE(waf({"frobnicate"}), 0);
    EXPECT_NE(waf({"pack"}), 0);
    EXPECT_NE(waf({"pack", path("x.waf"), path("no_such_folder")}), 0);
    EXPECT_NE(waf({"pack", path("x.waf"), path("in"), "--bogus"}), 0);
    EXPECT_NE(waf({"pack", path("x.waf"), path("in"), "--level", "12"}), 0);
    EXPECT_NE(waf({"pack", path("x.waf"), path("in"), "--target", "missing"}), 0);
    EXPECT_NE(waf({"pack", path("x.waf"), "--entry", "noequals"}), 0);
    EXPECT_NE(waf({"pack", path("x.waf"), path("in"), "--block", "2", "--corrupt-zlib"}), 0);  // one block only
    EXPECT_NE(waf({"pack", path("x.waf"), path("in"), "--block", "1", "--corrupt-zlib"}), 0);  // the end marker
    ASSERT_EQ(waf({"pack", path("x.waf"), path("in")}), 0);
    EXPECT_NE(waf({"extract", path("x.waf"), "missing", path("o")}), 0);
    EXPECT_NE(waf({"list", path("nothing.waf")}), 0);
    // A damaged entry cannot be extracted.
    ASSERT_EQ(waf({"pack", path("bad.waf"), path("in"), "--corrupt-zlib"}), 0);
    EXPECT_NE(waf({"extract", path("bad.waf"), "a.txt", path("o")}), 0);
}

}  // namespace
