// Fuzzes the track preview's voice file reader. Checks, against a count made
// here line by line: no sanitizer report; every cue line (not empty, not a
// comment) lands in a block, in file order and as it stands; no block is
// empty; a new block starts exactly at a cue line that follows the file's
// start or an empty line.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ZogKart/GameProcess/MainGameState/MainGameScene/TrackPreviewVoice.h"

namespace {

void check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> cues;
    size_t starts = 0;
    bool afterBreak = true;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = start;
        while (end < text.size() && text[end] != '\n') ++end;
        const std::string line = text.substr(start, end - start);
        if (line.empty()) {
            afterBreak = true;
        } else if (line[0] != '#') {
            if (afterBreak) ++starts;
            afterBreak = false;
            cues.push_back(line);
        }
        start = end + 1;
    }
    TrackPreviewVoice::Blocks blocks;
    TrackPreviewVoice::parse(text, blocks);
    check(blocks.size() == starts, "a block starts at each cue line after the start or an empty line");
    std::vector<std::string> read;
    for (const std::vector<std::string>& block : blocks) {
        check(!block.empty(), "no empty block");
        read.insert(read.end(), block.begin(), block.end());
    }
    check(read == cues, "every cue line, in order and as it stands");
    return 0;
}
