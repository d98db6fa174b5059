// Shared helpers of the waf tests: deterministic data and a fixture with a
// temporary folder that runs the qzk_waf tool to build archives.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "tests/Support/TestSupport.h"

namespace waftest {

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

class WafTest : public qzk_test::TempFolderTest {
protected:
    // Runs qzk_waf with the given arguments; the exit status.
    int waf(const std::vector<std::string>& args, const std::string& stdoutFile = "",
            const std::string& stderrFile = "") const {
        return qzk_test::runTool("qzk_waf", args, stdoutFile, stderrFile);
    }
};

}  // namespace waftest
