// Test scaffolding shared by the test programs: a temporary folder removed at
// the end, whole-file reads and writes, running the command-line tools and
// capturing what a call prints.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qzk_test {

// A new empty folder below the system's temporary folder, removed with all
// its contents by the destructor. The path is empty (and the test failed)
// when the folder could not be made.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The path of name inside the folder.
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// A fixture with a fresh temporary folder per test: `dir` is its path.
class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The path of name inside the folder.
    std::string path(const std::string& name) const { return (dir / name).string(); }
    // Writes the file name inside the folder, making its parent folders.
    void put(const std::string& name, const std::string& bytes) const;

    std::filesystem::path dir;

private:
    std::optional<TempFolder> folder_;
};

// The whole file as bytes; empty when it cannot be read.
std::string readFile(const std::filesystem::path& path);
std::vector<unsigned char> readBytes(const std::filesystem::path& path);
// Replaces the file with the bytes, making missing parent folders; false
// when the file could not be written.
bool writeFile(const std::filesystem::path& path, const std::string& bytes);
bool writeFile(const std::filesystem::path& path, const std::vector<unsigned char>& bytes);

// The path of a built tool: QZK_TOOL_DIR, or the build's tool folder.
std::string toolPath(const std::string& name);
// The text quoted as one shell word.
std::string shellQuote(const std::string& text);
// Runs the tool with args (a shell command-line tail, words quoted by the
// caller). Standard output goes to stdoutFile and standard error to
// stderrFile, or are dropped when these are empty. The exit status, -1 when
// the tool did not end normally.
int runTool(const std::string& name, const std::string& args, const std::string& stdoutFile = "",
            const std::string& stderrFile = "");

// What fn printed on standard output.
std::string captureStdout(const std::function<void()>& fn);

}  // namespace qzk_test
