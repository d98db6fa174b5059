// The race driver's recordings on the sample title.
#include "tests/ZogKart/GameProcess/MainGameState/Race/RaceRecording.h"

#include <gtest/gtest.h>

#include "tests/Support/TestSupport.h"

namespace racedrive {

hostrec::Recording recordDriving(const std::string& folder, const std::string& profiles, const std::string& menuFile,
                                 const std::vector<ScriptEvent>& menu, long frames, RaceDriverInput& driver) {
    // A failed write counts as a test failure, but the recording still runs with whatever the menu
    // file then holds.
    EXPECT_TRUE(qzk_test::writeFile(menuFile, formatInputScript(menu))) << menuFile;
    HostOptions options;
    options.titleDir = qzk_test::sampleTitleDir();
    options.profileDir = profiles;
    options.inputScript = menuFile;
    options.frames = frames;
    // The report callback reads the driver's races through a reference, so `driver` must stay
    // alive for as long as the recorder may call it.
    return hostrec::record(options, driver, folder, [&driver] { return reportText(driver.races()); });
}

void expectCleanRecording(const hostrec::Recording& r) {
    EXPECT_EQ(r.status, 0) << r.output;
    // "ssert" has no first letter, so it matches both "assert" and "Assert" in the child's output.
    for (const char* bad : {"Sanitizer", "runtime error", "ssert"})
        EXPECT_EQ(r.output.find(bad), std::string::npos) << bad;
}

// The two Stand values exist only to describe a failure; stands and stays are checked separately,
// against kLongestStand and kLongestStay.
void expectNoKartStood(const RaceReport& race, int n) {
    const Stand stand{race.longestStand, race.standingKart, race.standX, race.standZ, race.standFrom};
    EXPECT_LT(race.longestStand, kLongestStand) << "race " << n << ": " << describe(stand);
    const Stand stay{race.longestStay, race.stayingKart, race.stayX, race.stayZ, race.stayFrom};
    EXPECT_LT(race.longestStay, kLongestStay) << "race " << n << ": " << describeStay(stay);
}

}  // namespace racedrive
