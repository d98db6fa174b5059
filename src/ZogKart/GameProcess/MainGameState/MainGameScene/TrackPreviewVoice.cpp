// Reading the track preview's blocks of spoken lines.
#include "ZogKart/GameProcess/MainGameState/MainGameScene/TrackPreviewVoice.h"

#include "General/Debug/Trace.h"
#include "General/External/waf/WafMember.h"

namespace TrackPreviewVoice {

namespace {
// The member name is used both for the lookup and in both traces.
const char kMember[] = "TrackPreviewVoice";
}  // namespace

void parse(const std::string& text, Blocks& blocks) {
    bool inBlock = false;
    std::size_t start = 0;
    // Using <= lets the loop read the text after the last line feed. For "a\nb" it yields "a" and
    // then "b". For "a\n" it yields "a" and then an empty line, which only ends the block. An
    // empty text yields one empty line and so no block.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        // A run of empty lines just clears the flag again and again, so no empty block is ever
        // pushed.
        if (line.empty()) {
            inBlock = false;
        } else if (line[0] != '#') {
            // Lines starting with '#' fall through here without touching inBlock, so a block
            // continues across them.
            if (!inBlock) blocks.emplace_back();
            inBlock = true;
            blocks.back().push_back(line);
        }
    }
}

bool load(waf_archive* archive, Blocks& blocks) {
    waf_file* file = archive != nullptr ? waf_open_asked(archive, kMember, "archive member") : nullptr;
    if (file == nullptr) {
        TRACE("TrackPreviewVoice: the misc archive has no member \"%s\"", kMember);
        return false;
    }
    const int32_t size = waf_size(file);
    // A negative size is clamped to zero. An empty member then skips the read and parses into no
    // blocks.
    std::string text(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    const int32_t got = text.empty() ? 0 : waf_read(file, text.data(), size);
    waf_close(file);
    // On a short read the load fails before parse runs, so blocks are left exactly as they were
    // passed in.
    if (got != static_cast<int32_t>(text.size())) {
        TRACE("TrackPreviewVoice: the member \"%s\" cannot be read (%d of %d bytes)", kMember, got, size);
        return false;
    }
    // The blocks are appended, not replaced, so a second load adds its blocks after those already
    // held.
    parse(text, blocks);
    return true;
}

}  // namespace TrackPreviewVoice
