// Test scaffolding shared by the test programs (see TestSupport.h).
#include "tests/Support/TestSupport.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/Support/TestPaths.h"

namespace qzk_test {

namespace fs = std::filesystem;

// mkdtemp replaces the six X's in place and makes the folder. When it fails, path_ stays empty,
// the case gets a non-fatal failure, and the destructor removes nothing.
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
    // The error_code form keeps a failed removal from throwing out of the destructor.
    fs::remove_all(path_, ec);
}

void TempFolderTest::SetUp() {
    // Each case gets a fresh folder, and an empty path stops the case before its body runs.
    folder_.emplace();
    dir = folder_->path();
    ASSERT_FALSE(dir.empty());
}

// Resetting the optional removes the folder when each case ends, before the next case's SetUp
// makes another.
void TempFolderTest::TearDown() { folder_.reset(); }

void TempFolderTest::put(const std::string& name, const std::string& bytes) const {
    // The name is relative to dir and may hold folders: put("start/.keep", "") also makes the
    // folder "start".
    EXPECT_TRUE(writeFile(dir / name, bytes)) << name;
}

// The whole file in one read of the stream's buffer, not a character at a
// time: the tests read large archives and pictures many times over.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A missing or unreadable file gives an empty string, the same as an empty file.
    if (!in) return {};
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

std::vector<unsigned char> readBytes(const fs::path& path) {
    const std::string bytes = readFile(path);
    return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // A folder that cannot be opened gives no names, and an error part-way stops with the names
    // found so far. The sort makes the result independent of the directory's own order.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<int16_t> wavSamples(const std::string& bytes) {
    std::vector<int16_t> out;
    // Skips a 44-byte header and reads little-endian 16-bit pairs, dropping an odd last byte: the
    // bytes 0x34 0x12 give 0x1234, and 0xFF 0xFF give -1.
    for (size_t k = 44; k + 1 < bytes.size(); k += 2)
        out.push_back(static_cast<int16_t>(static_cast<uint8_t>(bytes[k]) | (static_cast<uint8_t>(bytes[k + 1]) << 8)));
    return out;
}

bool writeFile(const fs::path& path, const std::string& bytes) {
    std::error_code ec;
    // A failure to make the folders is not reported here: it shows up as the open failing below.
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // Checked after close, so a failed open, write or flush all give false.
    return !out.fail();
}

bool writeFile(const fs::path& path, const std::vector<unsigned char>& bytes) {
    return writeFile(path, std::string(bytes.begin(), bytes.end()));
}

namespace {
std::string fromEnvironment(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    // A variable that is unset or set to an empty string both fall back to the default.
    return value != nullptr && value[0] != '\0' ? value : fallback;
}
}  // namespace

std::string toolPath(const std::string& name) {
    return fromEnvironment("QZK_TOOL_DIR", build_paths::kToolDir) + "/" + name;
}
std::string sourceDir() { return fromEnvironment("QZK_SOURCE_DIR", build_paths::kSourceDir); }
std::string binaryDir() { return fromEnvironment("QZK_BINARY_DIR", build_paths::kBinaryDir); }
// With no QZK_HOST_DIR, the folder is binaryDir(), which can itself come from QZK_BINARY_DIR.
std::string hostProgram() { return fromEnvironment("QZK_HOST_DIR", binaryDir().c_str()) + "/qzk_host"; }
std::string trueTypeFont() { return build_paths::kFont; }

std::string shellQuote(const std::string& text) {
    std::string quoted = "'";
    // Each single quote closes the quoting, adds an escaped quote and reopens it: it's becomes
    // 'it'\''s'.
    for (char c : text) quoted += (c == '\'') ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Splits on spaces, tabs and newlines, with shell-like quoting and no expansion. For example, a 'b
// c' "d\"e" gives a, b c and d"e. A pair of empty quotes still makes an empty word, because inWord
// is set.
std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '\'') {
            const std::size_t close = line.find('\'', i + 1);
            word += line.substr(i + 1, close == std::string::npos ? std::string::npos : close - i - 1);
            // An unclosed quote takes the rest of the line. Otherwise i lands on the closing
            // quote, and the loop's ++i steps past it.
            i = close == std::string::npos ? line.size() : close;
            inWord = true;
        } else if (c == '"') {
            for (++i; i < line.size() && line[i] != '"'; ++i) {
                // Inside double quotes, a backslash takes the next character as it is, including a
                // quote.
                if (line[i] == '\\' && i + 1 < line.size()) ++i;
                word += line[i];
            }
            inWord = true;
        } else if (c == '\\' && i + 1 < line.size()) {
            word += line[++i];
            inWord = true;
        } else if (c == ' ' || c == '\t' || c == '\n') {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) words.push_back(word);
    return words;
}

int runTool(const std::string& name, const std::vector<std::string>& args, const std::string& stdoutFile,
            const std::string& stderrFile) {
    return runProgram(toolPath(name), args, stdoutFile, stderrFile);
}

namespace {

// Starts the program with its output streams redirected; 0 when it did not start.
pid_t startProgram(const std::string& path, const std::vector<std::string>& args, const std::string& stdoutFile,
                   const std::string& stderrFile) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(path.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const int flags = O_WRONLY | O_CREAT | O_TRUNC;
    // An empty file name sends the stream to /dev/null. O_TRUNC drops what an earlier run wrote.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, stdoutFile.empty() ? "/dev/null" : stdoutFile.c_str(),
                                     flags, 0644);
    if (!stderrFile.empty() && stderrFile == stdoutFile)
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO,
                                         stderrFile.empty() ? "/dev/null" : stderrFile.c_str(), flags, 0644);
    pid_t pid = 0;
    // posix_spawn returns its error number rather than setting errno. environ hands the child the
    // current environment, including the ASAN_OPTIONS that runHostPrograms sets.
    const int error = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        ADD_FAILURE() << "cannot start " << path << ": " << std::strerror(error);
        return 0;
    }
    return pid;
}

// The exit status of a started program, -1 when it did not start or end normally.
int waitProgram(pid_t pid) {
    if (pid == 0) return -1;
    int status = 0;
    // Waiting is retried only when a signal interrupts it.
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    // A program killed by a signal gives -1, the same as one that never started.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

int runProgram(const std::string& path, const std::vector<std::string>& args, const std::string& stdoutFile,
               const std::string& stderrFile) {
    return waitProgram(startProgram(path, args, stdoutFile, stderrFile));
}

int runHostProgram(const std::vector<std::string>& args, const std::string& outputFile) {
    return runHostPrograms({args}, {outputFile})[0];
}

std::vector<int> runHostPrograms(const std::vector<std::vector<std::string>>& args,
                                 const std::vector<std::string>& outputFiles) {
    const char* oldAsan = std::getenv("ASAN_OPTIONS");
    const std::string keptAsan = oldAsan != nullptr ? oldAsan : "";
    // Leak detection is turned off for the hosts: unset gives "detect_leaks=0", and "a=1" gives
    // "a=1:detect_leaks=0". The variable is set only while the children start, because they copy
    // the environment at spawn.
    setenv("ASAN_OPTIONS", (keptAsan.empty() ? std::string("detect_leaks=0") : keptAsan + ":detect_leaks=0").c_str(),
           1);
    std::vector<pid_t> pids;
    // All programs start before any is waited on, so they run side by side. outputFiles needs an
    // entry for each args entry, and it takes both output streams.
    for (size_t i = 0; i < args.size(); ++i)
        pids.push_back(startProgram(hostProgram(), args[i], outputFiles[i], outputFiles[i]));
    // Puts the variable back as it was, so the case leaves the environment unchanged.
    if (oldAsan != nullptr) setenv("ASAN_OPTIONS", keptAsan.c_str(), 1);
    else unsetenv("ASAN_OPTIONS");
    std::vector<int> statuses;
    // Statuses come back in the order of args, whatever order the programs end in.
    for (pid_t pid : pids) statuses.push_back(waitProgram(pid));
    return statuses;
}

int runTool(const std::string& name, const std::string& args, const std::string& stdoutFile,
            const std::string& stderrFile) {
    // The words are split here, and no shell runs the line.
    return runTool(name, splitWords(args), stdoutFile, stderrFile);
}

std::string captureStdout(const std::function<void()>& fn) {
    testing::internal::CaptureStdout();
    fn();
    return testing::internal::GetCapturedStdout();
}

std::string sampleTitleDir() {
    // The run build's title when the build has one (QZK_RUN_BUILD), else this build's.
    const std::string runTitle = build_paths::kRunTitleDir;
    return fromEnvironment("QZK_TITLE_DIR", runTitle.empty() ? (binaryDir() + "/title").c_str() : runTitle.c_str());
}

uint32_t wordAt(const std::vector<unsigned char>& bytes, size_t offset) {
    // An offset too close to the end gives 0. Bytes 01 02 03 04 read as 0x04030201.
    if (bytes.size() < offset + 4) return 0;
    return uint32_t(bytes[offset]) | uint32_t(bytes[offset + 1]) << 8 | uint32_t(bytes[offset + 2]) << 16 |
           uint32_t(bytes[offset + 3]) << 24;
}

}  // namespace qzk_test
