// Fuzzes the loading screen's configuration parser. Any line is offered to
// the tip parser and the location parser; the whole text is then parsed with
// the block structure kept (comments, empty lines and the splash line that
// opens a block pass through) and only the tip lines that do not parse
// turned into comments (such a line stops the game on purpose). Checks: no
// sanitizer report, at most the limit of blocks, each block's splash is the
// line that opened it, parsed tips keep the text they came from, and a
// location holds the values of the text's first two digit runs.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ZogKart/GameProcess/LoadingConfig.h"

namespace {

void check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}

// The decimal digit runs of text, each as the number it spells, INT_MAX when
// it is larger: leading zeros dropped, more than ten digits or a ten-digit
// string above "2147483647" is too large.
std::vector<int> digitRunValues(const std::string& text) {
    std::vector<int> values;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] < '0' || text[i] > '9') {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
        std::string run = text.substr(i, end - i);
        run.erase(0, std::min(run.find_first_not_of('0'), run.size()));
        const std::string max = std::to_string(INT_MAX);
        if (run.size() > max.size() || (run.size() == max.size() && run > max))
            values.push_back(INT_MAX);
        else
            values.push_back(run.empty() ? 0 : std::stoi(run));
        i = end;
    }
    return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    text = text.substr(0, text.find('\0'));
    std::string safe;
    std::vector<std::string> splashes;  // the line that opens each block
    bool inBlock = false;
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
        if (ParseLocation(line, x, y)) {
            const std::vector<int> runs = digitRunValues(line);
            check(runs.size() >= 2 && x == runs[0] && y == runs[1], "a location is the first two digit runs");
        } else {
            check(x == -1 && y == -1, "a refused location leaves x and y");
        }
        std::string kept = line;
        if (line.empty()) {
            inBlock = false;
        } else if (line[0] != '#') {
            if (!inBlock) {
                splashes.push_back(line);
                inBlock = true;
            } else if (!parsed) {
                kept = "#" + line;
            }
        }
        safe += kept + (end < text.size() ? "\n" : "");
        start = end + 1;
    }
    LoadingResource blocks[kLoadingBlockCount];
    int count = ParseLoadingConfig(safe.c_str(), blocks, kLoadingBlockCount);
    check(count >= 0 && count <= kLoadingBlockCount, "at most the limit of blocks");
    check(static_cast<size_t>(count) == std::min(splashes.size(), static_cast<size_t>(kLoadingBlockCount)),
          "one block per splash line, up to the limit");
    for (int b = 0; b < count; ++b) check(blocks[b].splash == splashes[b], "a block's splash is its first line");
    for (int b = count; b < kLoadingBlockCount; ++b) check(blocks[b].splash.empty(), "unread blocks stay empty");
    return 0;
}
