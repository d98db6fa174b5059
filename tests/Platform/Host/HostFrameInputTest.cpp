// The host's run of an application made in the calling program, with input
// added before each frame: the added events reach the application before
// the frame, ahead of the script's of the same frame, each kept with its
// frame; returning false ends the run before the frame.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <string>
#include <vector>

#include "Platform/Control/Reset.h"
#include "Platform/Host/HostRun.h"
#include "tests/Support/FixtureTitle.h"
#include "tests/Support/TestSupport.h"

namespace {

// Presses A before frame 2 and ends the run before frame 5.
class PressThenEnd : public HostFrameInput {
public:
    bool eventsBefore(long frame, std::vector<ScriptEvent>& events) override {
        asked.push_back(frame);
        if (frame == 2) {
            ScriptEvent e;
            e.mask = 0x10;
            events.push_back(e);
        }
        return frame < 5;
    }
    std::vector<long> asked;
};

class HostFrameInputTest : public qzk_test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        ASSERT_TRUE(qzk_test::writeFixtureTitle(dir / "title"));
        probe = dlopen((qzk_test::binaryDir() + "/libqzk_host_probe_app.so").c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(probe, nullptr) << dlerror();
        create = reinterpret_cast<HostCreateApp>(dlsym(probe, "CreateApp"));
        ASSERT_NE(create, nullptr);
    }
    void TearDown() override {
        Platform::Control::resetAll();
        if (probe != nullptr) dlclose(probe);
        TempFolderTest::TearDown();
    }
    void* probe = nullptr;
    HostCreateApp create = nullptr;
};

TEST_F(HostFrameInputTest, AddedEventsComeBeforeTheScriptsOfTheirFrameAndFalseEndsTheRun) {
    put("input.txt", "2 button 0x0\n3 touch 1 10 20\n");
    HostOptions options;
    options.titleDir = path("title");
    options.inputScript = path("input.txt");
    options.frames = 50;
    PressThenEnd input;
    std::vector<ScriptEvent> delivered;
    int status = -1;
    const std::string output =
        qzk_test::captureStdout([&] { status = runHostApp(options, create, &input, &delivered); });
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("the input ended the run after 5 frames"), std::string::npos) << output;
    EXPECT_EQ(input.asked, (std::vector<long>{0, 1, 2, 3, 4, 5}));
    // The caller's A, then the script's release at frame 2; the touch at 3.
    EXPECT_EQ(formatInputScript(delivered), "2 button 0x10\n2 button 0x0\n3 touch 1 10 20\n");
    EXPECT_LT(output.find("probe: buttons 0x10"), output.find("probe: buttons 0x0")) << output;
    EXPECT_NE(output.find("probe: touch 1 10 20"), std::string::npos) << output;
}

TEST_F(HostFrameInputTest, AMissingTitleFolderIsRefusedBeforeTheApplicationIsMade) {
    HostOptions options;
    options.titleDir = path("no-title");
    PressThenEnd input;
    int status = -1;
    qzk_test::captureStdout([&] { status = runHostApp(options, create, &input, nullptr); });
    EXPECT_EQ(status, 2);
    EXPECT_TRUE(input.asked.empty());
}

}  // namespace
