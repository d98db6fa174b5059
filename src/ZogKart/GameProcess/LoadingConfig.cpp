// Parsing the loading screen's configuration text.
#include "ZogKart/GameProcess/LoadingConfig.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "General/Debug/Assert.h"

// The nine blocks that LoadingLoadConfig fills from the "LoadingConfig" text. The loading screen
// indexes them by LoadingType.
LoadingResource _LoadingResources[kLoadingBlockCount];

namespace {

// A run of decimal digits; values beyond the 32-bit range saturate (a
// screen position that large is off the screen either way).
int digitValue(const std::string& run) {
    // Accumulates in 64 bits and stops as soon as the value passes INT32_MAX, so it cannot
    // overflow. For example, "99999999999" reaches 9999999999 at its tenth digit and returns
    // 2147483647.
    int64_t value = 0;
    for (char c : run) {
        value = value * 10 + (c - '0');
        if (value > INT32_MAX) return INT32_MAX;
    }
    return static_cast<int>(value);
}

}  // namespace

bool ParseLocation(const std::string& text, int& x, int& y) {
    std::vector<std::string> runs;
    std::string run;
    // Any non-digit ends a run, so brackets, commas, spaces and signs are dropped. "12, 40" gives
    // the runs "12" and "40", and "-5,3" gives 5 and 3.
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            run += c;
        } else if (!run.empty()) {
            runs.push_back(run);
            run.clear();
        }
    }
    // A run that reaches the end of the text is not closed by a non-digit, so it is flushed here.
    if (!run.empty()) runs.push_back(run);
    // "1,2,3" has three runs and "7" has one, so both are refused. x and y are written only on
    // success.
    if (runs.size() != 2) return false;
    x = digitValue(runs[0]);
    y = digitValue(runs[1]);
    return true;
}

bool ParseTipResource(TipResource& tip, const std::string& line) {
    // x and y are zeroed before any check, but image and voice are set only after the location
    // parses. On failure they keep whatever tip held.
    tip.x = 0;
    tip.y = 0;
    size_t at = line.find('@');
    if (at == std::string::npos) return false;
    // For "tip.png@[40,180]^vo", the image is everything before the first '@' ("tip.png"), the
    // location is the text between the first '[' after it and the next ']' ("40,180"), and the
    // voice is "vo".
    size_t open = line.find('[', at);
    if (open == std::string::npos) return false;
    size_t close = line.find(']', open);
    if (close == std::string::npos) return false;
    if (!ParseLocation(line.substr(open + 1, close - open - 1), tip.x, tip.y)) return false;
    tip.image = line.substr(0, at);
    // The caret is searched from the '[' onward, so a caret inside the image name is not taken as
    // the voice. The voice runs to the end of the line.
    size_t caret = line.find('^', open);
    tip.voice = caret == std::string::npos ? std::string() : line.substr(caret + 1);
    return true;
}

// A block is one splash line followed by tip lines, and a blank line closes it. For example,
// "A\nt@[1,2]\n\nB\n" gives block 0 with splash A and one tip, then block 1 with splash B, still
// open at the end, so the result is 2.
int ParseLoadingConfig(const char* text, LoadingResource* blocks, int limit) {
    bool open = false;
    int current = 0;
    const char* p = text;
    while (*p != '\0') {
        const char* end = p;
        while (*end != '\0' && *end != '\n') ++end;
        std::string line(p, end);
        // Steps past the newline. A last line with no newline is still read, because the loop
        // stops at the terminator.
        p = *end == '\n' ? end + 1 : end;
        // A run of blank lines closes a block only once, because open is false after the first.
        if (line.empty()) {
            if (open) {
                ++current;
                open = false;
            }
        } else if (line[0] == '#') {
            continue;
        } else if (!open) {
            // Once limit blocks are filled, the next splash line ends parsing, and the result is
            // limit.
            if (current >= limit) return current;
            blocks[current].splash = line;
            open = true;
        } else {
            TipResource tip;
            if (!ParseTipResource(tip, line)) {
                std::printf("Parse tip resource failed:\n%s", line.c_str());
                QZK_ASSERT(!!!"Parse tip resource failed.");
            }
            blocks[current].tips.push_back(tip);
        }
    }
    return current + (open ? 1 : 0);
}
