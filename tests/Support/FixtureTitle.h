// The small title folder written by scripts/fixture-title.sh with the
// project's tools from the sample title's sources (one font, tones for the
// spoken tips): enough data for the game to start, step and exit quickly.
#pragma once
#include <filesystem>

namespace qzk_test {

// Writes the title into folder (made once per test program, then copied);
// false when the script or a tool failed, which also fails the test with
// what the script printed.
bool writeFixtureTitle(const std::filesystem::path& folder);

}  // namespace qzk_test
