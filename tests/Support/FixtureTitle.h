// The small title folder written by scripts/fixture-title.sh with the
// project's tools from the sample title's sources (one font, tones for the
// spoken tips): enough data for the game to start, step and exit quickly.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "tests/Support/TestSupport.h"

namespace qzk_test {

// Writes the title into folder (made once per test program, then copied);
// false when the script or a tool failed, which also fails the test with
// what the script printed.
bool writeFixtureTitle(const std::filesystem::path& folder);

// A copy in folder of the sample title that the build makes (target
// sample_title) with its main archive "Data/main.waf" damaged by the data
// tools: unpacked (qzk_waf extract-all), one file of its engine data
// changed by qzk_gda's damage when gdaDamage is given (NAME then the damage,
// e.g. {"ring.gfx", "--flip", "100:3"}, {"ring.col", "--truncate", "64"},
// {"ring.gfx", "--empty"}), packed again with qzk_waf pack and the options
// wafOptions (e.g. {"--truncate", "5000"}). False (with a failure naming
// what the tools printed) when a step failed.
bool writeDamagedSampleTitle(const std::filesystem::path& folder, const std::vector<std::string>& gdaDamage,
                             const std::vector<std::string>& wafOptions = {});

// A fresh fixture title in the test's folder ("title"), run by the desktop
// host with the players' folder "players".
class FixtureTitleHostTest : public TempFolderTest {
protected:
    void SetUp() override;
    // One host run of a few frames; its whole console output.
    std::string runHost(int& status) const;
};

}  // namespace qzk_test
