// Shared set-up for the application-object tests: a temporary title folder
// holding the fixture title,
// the virtual clock and clean device stand-in state.
#pragma once
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <optional>
#include <string>

#include <unistd.h>

#include "Platform/AppManager.h"
#include "Platform/Control/Clock.h"
#include "Platform/Control/Events.h"
#include "Platform/Control/Reset.h"
#include "Platform/EventMPI.h"
#include "Platform/SystemData.h"
#include "tests/Support/FixtureTitle.h"
#include "tests/Support/TestSupport.h"

// Returns the process's working directory, or an empty string when getcwd fails, for example when
// the path does not fit in PATH_MAX bytes.
inline std::string currentDirectory() {
    char buffer[PATH_MAX];
    return getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string();
}

// Each test gets a fresh temporary title folder holding the fixture title, set as the current
// title path, and a virtual clock; SetUp clears shared state before anything else, and TearDown
// undoes the steps in reverse.
class DeviceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Control::resetAll();
        startDir = currentDirectory();
        title.emplace();
        ASSERT_FALSE(title->path().empty());
        // The canonical form of the folder is both where the fixture title is written and the path
        // handed to the system data.
        titleDir = std::filesystem::canonical(title->path()).string();
        ASSERT_TRUE(qzk_test::writeFixtureTitle(titleDir));
        CSystemData::Instance()->SetCurrentTitlePath(titleDir);
        Platform::Clock::setVirtual(true);
        Platform::Clock::advance(1000000);
    }
    // The working directory is restored before the folder is deleted, since a test may have moved
    // into it; a failed chdir is only recorded, so the remaining clean-up still runs.
    void TearDown() override {
        if (chdir(startDir.c_str()) != 0) ADD_FAILURE() << "cannot return to " << startDir;
        title.reset();
        Platform::Control::resetAll();
        Platform::Clock::setVirtual(false);
    }
    std::string startDir;
    // Held in an optional so the folder is made in SetUp and deleted at a chosen point in
    // TearDown.
    std::optional<qzk_test::TempFolder> title;
    std::string titleDir;
};
