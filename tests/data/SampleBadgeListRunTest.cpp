// The badge list in the host on the sample title: after its spoken hint, a
// move to the second page and back focuses the first badge, still to earn
// on a fresh profile, whose condition ("Finished Cup 1 - Tambrel Cup") is
// spoken from the title; the game asks for no name the title lacks.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/Support/TestSupport.h"

namespace {

class SampleBadgeListRunTest : public qzk_test::TempFolderTest {};

// Main menu page: down to the music packs, right to the badges, A; the hint
// speaks for about five seconds, then right (the second page) and left (the
// first page, its first badge focused).
const char kScript[] =
    "849 button 2\n853 button 0\n889 button 4\n893 button 0\n949 button 16\n953 button 0\n"
    "1400 button 4\n1404 button 0\n1520 button 8\n1524 button 0\n";

}  // namespace

TEST_F(SampleBadgeListRunTest, TheFirstCupBadgesConditionIsSpokenAndNothingIsMissing) {
    put("script.txt", kScript);
    const int status = qzk_test::runHostProgram(
        {"--title", qzk_test::sampleTitleDir(), "--frames", "1700", "--input", path("script.txt"), "--profile-dir",
         path("players"), "--missing", path("missing.txt"), "--audio-log", path("audio.log")},
        path("out.txt"));
    ASSERT_EQ(status, 0) << qzk_test::readFile(path("out.txt"));
    EXPECT_EQ(qzk_test::readFile(path("missing.txt")), "");
    // The started files, in order.
    std::istringstream log(qzk_test::readFile(path("audio.log")));
    std::string line, started;
    while (std::getline(log, line)) {
        std::istringstream fields(line);
        std::string time, op, id, file;
        if (fields >> time >> op >> id >> file && op == "Start") started += file + "\n";
    }
    // The second page's first badge (the lesson badge), then the first.
    const size_t second = started.find("Data/Sound/h_BN_CompleteALessonInRacingSch_3.ogg\n");
    const size_t first = started.find("Data/Sound/h_BN_FinishedCup1TambrelCup_3.ogg\n");
    ASSERT_NE(second, std::string::npos) << started;
    ASSERT_NE(first, std::string::npos) << started;
    EXPECT_LT(second, first);
}
