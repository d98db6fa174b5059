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
// The names of the entries of a folder (not of its sub-folders), sorted;
// empty when it cannot be read.
std::vector<std::string> namesIn(const std::filesystem::path& folder);
// The little-endian 32-bit word at offset (0 when it runs past the end).
uint32_t wordAt(const std::vector<unsigned char>& bytes, size_t offset);
// The 16-bit samples of a WAV file the audio mix wrote, both channels in
// turn (its 44-byte header skipped).
std::vector<int16_t> wavSamples(const std::string& bytes);
// Replaces the file with the bytes, making missing parent folders; false
// when the file could not be written.
bool writeFile(const std::filesystem::path& path, const std::string& bytes);
bool writeFile(const std::filesystem::path& path, const std::vector<unsigned char>& bytes);

// The path of a built tool: QZK_TOOL_DIR, or the build's tool folder.
std::string toolPath(const std::string& name);
// The source tree's root (QZK_SOURCE_DIR, or the one this build came from)
// and the build folder (QZK_BINARY_DIR, or this build's), so that a test
// program also runs directly, outside CTest.
std::string sourceDir();
std::string binaryDir();
// The sample title folder that the build makes (target sample_title):
// QZK_TITLE_DIR, or the run build's title when the build has one
// (QZK_RUN_BUILD), else this build's.
std::string sampleTitleDir();
// The desktop host that host runs start: QZK_HOST_DIR's qzk_host (set for
// the test programs marked HOST_RUNS when the build has a run build: its
// Release host, which loads that build's game library), else this build's.
std::string hostProgram();
// The DejaVu Sans font file, as fontconfig found it when the build was configured.
std::string trueTypeFont();
// The text quoted as one word of a tool's argument line.
std::string shellQuote(const std::string& text);
// The words of an argument line: blanks separate words; single quotes,
// double quotes and backslashes quote as in the shell. Nothing else is
// special (no variables, globs or redirections).
std::vector<std::string> splitWords(const std::string& line);
// Runs the tool directly (no shell) with args. Standard output goes to
// stdoutFile and standard error to stderrFile, or are dropped when these are
// empty. The exit status, -1 when the tool did not start or end normally.
int runTool(const std::string& name, const std::vector<std::string>& args, const std::string& stdoutFile = "",
            const std::string& stderrFile = "");
// The same for the program at path; stdoutFile and stderrFile may be the
// same file, which then gets both streams in the order they were written.
int runProgram(const std::string& path, const std::vector<std::string>& args, const std::string& stdoutFile = "",
               const std::string& stderrFile = "");
// The desktop host (hostProgram()) with args, both output streams
// into outputFile; its exit status. The host unloads the GL driver before it
// exits, so the leak checker could no longer name the driver's own leftovers
// (and would fail the run on them): the run is not leak-checked (the game's
// code is, by the unit tests).
int runHostProgram(const std::vector<std::string>& args, const std::string& outputFile);
// Several hosts at once, one per entry of args with its output file; their
// exit statuses in the same order.
std::vector<int> runHostPrograms(const std::vector<std::vector<std::string>>& args,
                                 const std::vector<std::string>& outputFiles);
// The tool with the arguments as one line, split by splitWords.
int runTool(const std::string& name, const std::string& args, const std::string& stdoutFile = "",
            const std::string& stderrFile = "");

// What fn printed on standard output.
std::string captureStdout(const std::function<void()>& fn);

}  // namespace qzk_test
