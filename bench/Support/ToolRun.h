// Runs one of the project's tools for a benchmark's data (the bench target
// defines QZK_BENCH_TOOL_DIR as the tools' folder), its output discarded.
#pragma once
#include <cstdlib>
#include <string>

namespace qzk_bench {

// True when the tool ran and succeeded; args are passed to the shell as they are.
inline bool runTool(const std::string& tool, const std::string& args) {
    const std::string cmd = std::string(QZK_BENCH_TOOL_DIR) + "/" + tool + " " + args + " > /dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

}  // namespace qzk_bench
