// Fixture building for the resource-tree tests.
#include "TreeFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "RacingEngine/Common/SR_Resources.h"

namespace {
std::string env(const char* name, const char* fallback) {
    const char* v = std::getenv(name);
    return v != nullptr ? v : fallback;
}
}  // namespace

std::string treeSource(const char* name) {
    return env("QZK_SOURCE_DIR", QZK_TEST_SOURCE_ROOT) + "/tests/RacingEngine/Common/ResourceTree/data/" + name;
}

TempFolder::TempFolder() {
    std::random_device rd;
    path = std::filesystem::temp_directory_path() / ("qzk_tree_" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path);
}

TempFolder::~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

bool buildWaf(const std::string& source, const std::filesystem::path& folder, const std::string& options) {
    std::string tools = env("QZK_TOOL_DIR", QZK_TEST_TOOL_DIR);
    std::filesystem::path out = folder / "rdf";
    std::filesystem::create_directories(folder / "Data");
    std::string compile = tools + "/qzk_rdfc " + options + " " + source + " " + out.string() + " >/dev/null 2>&1";
    if (std::system(compile.c_str()) != 0) return false;
    std::string pack = tools + "/qzk_waf pack " + (folder / "Data/main.waf").string() + " " + out.string() +
                       " >/dev/null 2>&1";
    return std::system(pack.c_str()) == 0;
}

std::string createIn(const std::filesystem::path& folder) {
    std::filesystem::path old = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    testing::internal::CaptureStdout();
    SResources::sCreate();
    std::string out = testing::internal::GetCapturedStdout();
    std::filesystem::current_path(old);
    return out;
}

std::string traceMessage(const std::string& line) {
    size_t at = line.find("): ");
    return at == std::string::npos ? line : line.substr(at + 3);
}
