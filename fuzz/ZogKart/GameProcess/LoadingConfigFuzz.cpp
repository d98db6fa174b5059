// Fuzzes the loading screen's configuration parser. Any line is offered to
// the tip parser; the whole text is then parsed with every line that is no
// tip turned into a comment (a tip line that does not parse stops the game
// on purpose), so the block structure is fuzzed without that stop. Checks:
// no sanitizer report, at most the limit of blocks, parsed tips keep the
// text they came from, and a location has exactly two digit runs.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ZogKart/GameProcess/LoadingConfig.h"

namespace {

void check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}

int digitRuns(const std::string& text) {
    int runs = 0;
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] >= '0' && text[i] <= '9' && (i == 0 || text[i - 1] < '0' || text[i - 1] > '9')) ++runs;
    return runs;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    text = text.substr(0, text.find('\0'));
    std::string safe;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        TipResource tip;
        bool parsed = ParseTipResource(tip, line);
        if (parsed) {
            check(line.compare(0, tip.image.size(), tip.image) == 0, "the image is the line's start");
            check(line.size() > tip.image.size() && line[tip.image.size()] == '@', "the image ends at '@'");
            check(tip.x >= 0 && tip.y >= 0, "positions are never negative");
        }
        int x = -1, y = -1;
        bool located = ParseLocation(line, x, y);
        check(located == (digitRuns(line) == 2), "a location is two digit runs");
        check(located || (x == -1 && y == -1), "a refused location leaves x and y");
        safe += (parsed || line.empty() ? line : "#" + line) + (end < text.size() ? "\n" : "");
        start = end + 1;
    }
    LoadingResource blocks[kLoadingBlockCount];
    int count = ParseLoadingConfig(safe.c_str(), blocks, kLoadingBlockCount);
    check(count >= 0 && count <= kLoadingBlockCount, "at most the limit of blocks");
    for (int b = count; b < kLoadingBlockCount; ++b) check(blocks[b].splash.empty(), "unread blocks stay empty");
    return 0;
}
