// The test main's care for order independence (tests/Support/TestMain.cpp),
// on the cases of qzk_test_main_cases: a case that leaves an environment
// variable or another working folder fails, naming it; the next case finds
// both of these, the device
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
             "[  FAILED  ] Leaves.AVariable",
             "the case left the environment variable QZK_LEFT_BEHIND set (to \"1\")",
             "[  FAILED  ] Leaves.TheWorkingFolder",
             "the case left the working folder at / (it started in ",
             "[       OK ] Leaves.TheDeviceControls",
             "[       OK ] FindsEverythingBack.AfterTheCasesBefore",
             "2 FAILED TESTS",
         })
        EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
}

TEST_F(TestMainTest, AloneEveryCaseRunsInAProcessOfItsOwn) {
    const std::string out = runCases({"QZK_TEST_ALONE=1"});
    EXPECT_EQ(status, 1) << out;
    for (const char* line : {
             "[ ALONE    ] Leaves.AVariable: status 1",
             "[ ALONE    ] Leaves.TheWorkingFolder: status 1",
             "[ ALONE    ] Leaves.TheDeviceControls: status 0",
             "[ ALONE    ] FindsEverythingBack.AfterTheCasesBefore: status 0",
             "[ ALONE    ] 2 of 4 cases failed alone",
         })
        EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
}

}  // namespace
