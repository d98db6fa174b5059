// Host runs of the game on the fixture title with one archive taken away:
// the first thing the run says about it is a line naming the archive's path
// and that it is missing, before the stop that archive's users make (or,
// for the engine data, before the first complaint of the run that goes on).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/Support/FixtureTitle.h"
#include "tests/Support/TestSupport.h"

namespace {

using MissingArchiveRunTest = qzk_test::FixtureTitleHostTest;

struct Case {
    const char* archive;
    bool stops;         // the run cannot go on without it
    const char* after;  // what the run reports next about it (the stop, or the first complaint)
};

// The first of these marks of a report or a stop in the output; npos when none.
size_t firstComplaint(const std::string& out) {
    size_t first = std::string::npos;
    for (const char* mark : {"Assert", "assert", "Warning", "Error", "error", "failed", "Can't", "does not exist"}) {
        size_t at = out.find(mark);
        if (at < first) first = at;
    }
    return first;
}

}  // namespace

TEST_F(MissingArchiveRunTest, TheRunNamesTheMissingArchiveFirst) {
    const Case cases[] = {
        {"fonts.waf", true, "arc != __null"},
        {"ui.waf", true, nullptr},
        // The splash goes on without its pictures; start-up shows no loading
        // screen, the other reader, and no track is loaded here.
        {"splash.waf", false, nullptr},
        {"misc.waf", true, nullptr},
        {"main.waf", false, "gameplay/score does not exist"},
        {"pvs.waf", false, nullptr},  // no track is raced here, so nothing needs it yet
    };
    const std::filesystem::path data = dir / "title" / "Data";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.archive);
        ASSERT_TRUE(std::filesystem::exists(data / c.archive));
        const std::filesystem::path kept = dir / c.archive;
        std::filesystem::rename(data / c.archive, kept);
        int status = -1;
        const std::string out = runHost(status);
        std::filesystem::rename(kept, data / c.archive);

        const std::string line =
            "Archive " + (data / c.archive).string() + " is missing (No such file or directory).\n";
        const size_t named = out.find(line);
        ASSERT_NE(named, std::string::npos) << out;
        EXPECT_LT(named, firstComplaint(out)) << out;
        if (c.after != nullptr) {
            const size_t next = out.find(c.after);
            ASSERT_NE(next, std::string::npos) << out;
            EXPECT_LT(named, next) << out;
        }
        if (c.stops) EXPECT_NE(status, 0) << out;
        else EXPECT_EQ(status, 0) << out;
    }
}
