// The test main's care for order independence (tests/Support/TestMain.cpp),
// on the cases of qzk_test_main_cases: a case that leaves a file in the
// program's temporary folder, an environment variable or another working
// folder fails, naming it (a death test's child that dies with the files of
// its fixture leaves nothing); the next case finds all of these, the device
// stand-in's controls, its clock and the C library's generator as the
// program's first case does; QZK_TEST_ALONE runs each case in a process of
// its own.
#include <gtest/gtest.h>

#include <string>

#include "tests/Support/TestSupport.h"

namespace {

class TestMainTest : public qzk_test::TempFolderTest {
protected:
    // Runs the cases (in their own order) in a working folder and with a
    // temporary folder of this case's; what they printed.
    std::string runCases(const std::vector<std::string>& env) {
        put("start/.keep", "");
        put("tmp/.keep", "");
        std::vector<std::string> args = {"env", "TMPDIR=" + path("tmp"), "QZK_START_FOLDER=" + path("start")};
        args.insert(args.end(), env.begin(), env.end());
        args.push_back(qzk_test::binaryDir() + "/tests/Support/qzk_test_main_cases");
        const std::string previous = std::filesystem::current_path().string();
        std::filesystem::current_path(path("start"));
        status = qzk_test::runProgram("/usr/bin/env", args, path("out.txt"), path("out.txt"));
        std::filesystem::current_path(previous);
        return qzk_test::readFile(path("out.txt"));
    }
    int status = -1;
};

TEST_F(TestMainTest, ACaseThatLeavesSomethingBehindFailsAndTheNextFindsItBack) {
    const std::string out = runCases({});
    EXPECT_EQ(status, 1) << out;
    for (const char* line : {
             "[  FAILED  ] Leaves.AFileInTheTemporaryFolder",
             "the case left left.txt in the temporary folder",
             "[  FAILED  ] Leaves.AVariable",
             "the case left the environment variable QZK_LEFT_BEHIND set (to \"1\")",
             "[  FAILED  ] Leaves.TheWorkingFolder",
             "the case left the working folder at / (it started in ",
             "[       OK ] Leaves.ACache",
             "[       OK ] Leaves.TheDeviceControls",
             "[       OK ] WithAFolderDeathTest.AChildStartedAnewLeavesNothing",
             "[       OK ] FindsEverythingBack.AfterTheCasesBefore",
             "3 FAILED TESTS",
         })
        EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
    // The program's own temporary folder went with it, the cache in it too.
    EXPECT_EQ(qzk_test::namesIn(path("tmp")), std::vector<std::string>{".keep"});
}

TEST_F(TestMainTest, AloneEveryCaseRunsInAProcessOfItsOwn) {
    const std::string out = runCases({"QZK_TEST_ALONE=1"});
    EXPECT_EQ(status, 1) << out;
    for (const char* line : {
             "[ ALONE    ] Leaves.AFileInTheTemporaryFolder: status 1",
             "[ ALONE    ] Leaves.AVariable: status 1",
             "[ ALONE    ] Leaves.TheWorkingFolder: status 1",
             "[ ALONE    ] Leaves.ACache: status 0",
             "[ ALONE    ] Leaves.TheDeviceControls: status 0",
             "[ ALONE    ] WithAFolderDeathTest.AChildStartedAnewLeavesNothing: status 0",
             "[ ALONE    ] FindsEverythingBack.AfterTheCasesBefore: status 0",
             "[ ALONE    ] 3 of 7 cases failed alone",
         })
        EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
    EXPECT_EQ(qzk_test::namesIn(path("tmp")), std::vector<std::string>{".keep"});
}

}  // namespace
