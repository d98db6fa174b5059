// The build's own folders, written into a source of their own when the build
// is configured (TestPaths.cpp.in): the test support's defaults where the
// environment names none.
#pragma once

namespace qzk_test::build_paths {

extern const char* const kToolDir;
extern const char* const kSourceDir;
extern const char* const kBinaryDir;
extern const char* const kFont;
// The run build's title; empty when the build has no run build.
extern const char* const kRunTitleDir;

}  // namespace qzk_test::build_paths
