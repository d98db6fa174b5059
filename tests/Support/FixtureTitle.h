// The small title folder written by scripts/fixture-title.sh with the
// project's tools from the sample title's sources (one font, tones for the
// spoken tips): enough data for the game to start, step and exit quickly.
#pragma once
#include <filesystem>
#include <string>

#include "tests/Support/TestSupport.h"

namespace qzk_test {

// Writes the title into folder (made once per test program, then copied);
// false when the script or a tool failed, which also fails the test with
// what the script printed.
bool writeFixtureTitle(const std::filesystem::path& folder);

// A fresh fixture title in the test's folder ("title"), run by the desktop
// host with the players' folder "players".
class FixtureTitleHostTest : public TempFolderTest {
protected:
    void SetUp() override;
    // One host run of a few frames; its whole console output.
    std::string runHost(int& status) const;
};

}  // namespace qzk_test
