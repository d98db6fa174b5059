// Loading of visibility tables from an archive built by the archive tool:
// tag, counts, file order and files that end early or claim too much.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "General/External/waf/wafexp.h"
#include "General/RenderSystem/DisplayList/RunTimePVS.h"
#include "Platform/Control/MissingNames.h"
#include "tests/General/RenderSystem/DisplayListFixtures.h"
#include "tests/Support/TestSupport.h"

namespace {

// Builds a table file image: the tag, then each value appended with dlfix::u32. The default tag is
// the one the loader takes; order.pvsi shows that the reversed spelling is refused.
std::string words(std::initializer_list<uint32_t> values, const std::string& tag = "2SVP") {
    std::string s = tag;
    for (uint32_t v : values) dlfix::u32(s, v);
    return s;
}

class PvsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A cell count of 3, then per cell a length and its entries: 3 gives {5, 3, 5}, 0 gives {}
        // and 1 gives {9}, so duplicates and empty cells survive.
        put("TrackID_1.pvsi", words({3, 3, 5, 3, 5, 0, 1, 9}));
        put("order.pvsi", words({1, 0}, "PVS2"));
        put("zero.pvsi", words({0}));
        put("short.pvsi", words({1000000, 2, 7, 8}));
        // One cell whose length claims every word there is; only the single 9 that follows is
        // read, so the load still succeeds as {{9}}.
        put("greedy.pvsi", words({1, 0xffffffffu, 9}));
        // Three bytes, shorter than the four-character tag, so the load fails.
        put("tiny.pvsi", "2SV");
        ASSERT_EQ(qzk_test::runTool("qzk_waf", "pack " + qzk_test::shellQuote(folder.file("pvs.waf")) + " " +
                                                   qzk_test::shellQuote(folder.file("in"))),
                  0);
        archive = waf_archive_open(folder.file("pvs.waf").c_str(), 0);
        ASSERT_NE(archive, nullptr);
        // Single-argument loads read from this archive. TearDown unregisters it before closing the
        // handle, so nothing points at a closed archive.
        PVS::SetVisibilityArchive(archive);
    }
    void TearDown() override {
        PVS::SetVisibilityArchive(nullptr);
        if (archive != nullptr) waf_archive_close(archive);
    }
    void put(const std::string& name, const std::string& bytes) {
        ASSERT_TRUE(qzk_test::writeFile(folder.path() / "in" / name, bytes));
    }
    qzk_test::TempFolder folder;
    waf_archive* archive = nullptr;
};

TEST_F(PvsTest, CellsKeepFileOrderAndDuplicates) {
    std::unique_ptr<PVS::Table> t(PVS::RunTimePVS::load("TrackID_1.pvsi"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(*t, (PVS::Table{{5, 3, 5}, {}, {9}}));
}

TEST_F(PvsTest, Results) {
    struct Case {
        const char* name;
        bool loads;
        PVS::Table expected;
    };
    const Case cases[] = {
        {"order.pvsi", false, {}},
        {"missing.pvsi", false, {}},
        {"tiny.pvsi", false, {}},
        {"zero.pvsi", true, {}},
        // A count past the end is bounded by the words left: three cells.
        {"short.pvsi", true, {{7, 8}, {}, {}}},
        {"greedy.pvsi", true, {{9}}},
    };
    // Empties the shared record so only this test's lookups appear in the check below.
    Platform::MissingNames::clear();
    for (const Case& c : cases) {
        std::unique_ptr<PVS::Table> t(PVS::RunTimePVS::load(c.name));
        EXPECT_EQ(t != nullptr, c.loads) << c.name;
        if (t != nullptr) {
            EXPECT_EQ(*t, c.expected) << c.name;
        }
    }
    // An explicit null archive yields no table, even for a member that exists.
    EXPECT_EQ(PVS::RunTimePVS::load(nullptr, "zero.pvsi"), nullptr);
    // Only the member the archive lacks is missing; no archive asks for nothing.
    EXPECT_EQ(Platform::MissingNames::lines(), (std::vector<std::string>{"archive member: missing.pvsi"}));
    Platform::MissingNames::clear();
    EXPECT_STREQ(PVS::PVS_EXTEND_NAME, ".pvsi");
}

}  // namespace
