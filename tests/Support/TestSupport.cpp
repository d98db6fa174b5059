// Test scaffolding shared by the test programs (see TestSupport.h).
#include "tests/Support/TestSupport.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include <sys/wait.h>

namespace qzk_test {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "qzk_test_XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr)
        path_ = pattern;
    else
        ADD_FAILURE() << "cannot make a temporary folder from " << pattern;
}

TempFolder::~TempFolder() {
    if (path_.empty()) return;
    std::error_code ec;
    fs::remove_all(path_, ec);
}

void TempFolderTest::SetUp() {
    folder_.emplace();
    dir = folder_->path();
    ASSERT_FALSE(dir.empty());
}

void TempFolderTest::TearDown() { folder_.reset(); }

void TempFolderTest::put(const std::string& name, const std::string& bytes) const {
    EXPECT_TRUE(writeFile(dir / name, bytes)) << name;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<unsigned char> readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

bool writeFile(const fs::path& path, const std::string& bytes) {
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return !out.fail();
}

bool writeFile(const fs::path& path, const std::vector<unsigned char>& bytes) {
    return writeFile(path, std::string(bytes.begin(), bytes.end()));
}

std::string toolPath(const std::string& name) {
    const char* dir = std::getenv("QZK_TOOL_DIR");
    return std::string(dir != nullptr ? dir : QZK_TEST_TOOL_DIR) + "/" + name;
}

std::string shellQuote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += (c == '\'') ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

int runTool(const std::string& name, const std::string& args, const std::string& stdoutFile,
            const std::string& stderrFile) {
    std::string command = shellQuote(toolPath(name)) + " " + args;
    command += " >" + (stdoutFile.empty() ? std::string("/dev/null") : shellQuote(stdoutFile));
    command += " 2>" + (stderrFile.empty() ? std::string("/dev/null") : shellQuote(stderrFile));
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string captureStdout(const std::function<void()>& fn) {
    testing::internal::CaptureStdout();
    fn();
    return testing::internal::GetCapturedStdout();
}

}  // namespace qzk_test
