// The host program end to end: a good run on the virtual clock with input,
// suspend and a saved frame, and clear failures for bad set-ups.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/wait.h>

namespace {

struct Result {
    int status;
    std::string output;
};

std::string binaryDir() {
    const char* dir = std::getenv("QZK_BINARY_DIR");
    return dir ? dir : ".";
}

Result runHost(const std::string& args) {
    std::string command = binaryDir() + "/qzk_host " + args + " 2>&1";
    Result r{-1, ""};
    FILE* p = popen(command.c_str(), "r");
    if (p == nullptr) return r;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, p)) r.output += buffer;
    int status = pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

class HostProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/qzk_host_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        std::filesystem::create_directories(dir + "/title/Data");
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    void write(const std::string& name, const std::string& text) { std::ofstream(dir + "/" + name) << text; }
    std::string dir;
};

}  // namespace

TEST_F(HostProcessTest, RunsFramesWithInputAndSavesAFrame) {
    write("input.txt", "0 button 0x10\n2 touch 1 10 10\n3 suspend\n5 resume\n6 touch 0 10 10\n");
    Result r = runHost("--title " + dir + "/title --frames 8 --input " + dir + "/input.txt --exit-code 6" +
                       " --save-frame 7 --png-prefix " + dir + "/shot");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("OpenGL ES-CM 1.1"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("ran 8 frames"), std::string::npos) << r.output;
    std::ifstream png(dir + "/shot_00007.png", std::ios::binary);
    ASSERT_TRUE(png.good());
    char magic[8] = {};
    png.read(magic, 8);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

TEST_F(HostProcessTest, BadSetUpsFailWithAMessage) {
    write("bad.txt", "1 button 0x10\n2 wiggle\n");
    write("suspend.txt", "3 suspend\n5 resume\n");
    const struct { std::string args; std::string message; } cases[] = {
        {"--title " + dir + "/missing", "title folder not found"},
        {"--title " + dir + "/title --library " + dir + "/none.so", "cannot load the game library"},
        {"--title " + dir + "/title --library libz.so.1", "has no CreateApp entry"},
        {"--title " + dir + "/title --input " + dir + "/bad.txt", "line 2"},
        {"--title " + dir + "/title --input " + dir + "/absent.txt", "cannot open input script"},
        {"--frames 3", "no title folder"},
        {"--title " + dir + "/title --frames many", "bad frame count"},
        {"--what", "unknown option"},
        {"--title " + dir + "/title --frames 4 --save-frame 4", "frame 4 is never drawn"},
        {"--title " + dir + "/title --frames 6 --input " + dir + "/suspend.txt --save-frame 4 --png-prefix " + dir +
             "/s",
         "frame 4 is not drawn: the game is suspended"},
    };
    for (const auto& c : cases) {
        Result r = runHost(c.args);
        EXPECT_GT(r.status, 0) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << "\n" << r.output;
    }
    EXPECT_FALSE(std::filesystem::exists(dir + "/s_00004.png"));
}

TEST_F(HostProcessTest, HelpDescribesTheOptions) {
    Result r = runHost("--help");
    EXPECT_EQ(r.status, 0);
    for (const char* option : {"--title", "--frames", "--real-time", "--input", "--exit-code", "--save-frame"})
        EXPECT_NE(r.output.find(option), std::string::npos) << option;
}
