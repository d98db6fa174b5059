// Shared helpers of the waf tests: a temporary folder, deterministic data and
// running the qzk_waf tool to build archives.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace waftest {

namespace fs = std::filesystem;

inline std::string toolPath(const char* name) {
    const char* dir = std::getenv("QZK_TOOL_DIR");
    return std::string(dir ? dir : ".") + "/" + name;
}

inline std::string quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += (c == '\'') ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Bytes that compress well but are not trivially repetitive.
inline std::string patternBytes(size_t n, uint32_t seed) {
    std::string s(n, '\0');
    std::mt19937 rng(seed);
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 31 + (i >> 9)) & 0xFF);
    for (size_t i = 0; i < n; i += 97) s[i] = static_cast<char>(rng());
    return s;
}

inline std::string randomBytes(size_t n, uint32_t seed) {
    std::string s(n, '\0');
    std::mt19937 rng(seed);
    for (char& c : s) c = static_cast<char>(rng());
    return s;
}

class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/qzk_wafXXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string path(const std::string& name) const { return (dir / name).string(); }

    void put(const std::string& name, const std::string& bytes) const {
        fs::path p = dir / name;
        fs::create_directories(p.parent_path());
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    static std::string slurp(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Runs qzk_waf with the given arguments; the exit status.
    int waf(const std::vector<std::string>& args, const std::string& stdoutFile = "") const {
        std::string cmd = quote(toolPath("qzk_waf"));
        for (const std::string& a : args) cmd += " " + quote(a);
        cmd += stdoutFile.empty() ? " >/dev/null" : " >" + quote(stdoutFile);
        cmd += " 2>/dev/null";
        int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path dir;
};

}  // namespace waftest
