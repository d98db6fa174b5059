// Fuzzes the word-list loader: any input loads (a broken entry costing
// only itself) or is refused whole without a sanitizer report; a loaded
// list finds its whole entries exactly, and generated letters end and are
// never the given one.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "RacingEngine/Common/SR_Random.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/BadWordFilter.h"

namespace {

void check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    BadWordFilter filter;
    bool loaded = filter.loadText(text.c_str());
    check(loaded || filter.words().empty(), "a refused list is empty");
    for (const BadWord* w : filter.words()) {
        check(w->mLength >= 1, "every kept entry names a word");
        const bool whole = w->mLength == static_cast<int>(w->mWord.size());
        // An entry whose length is not its word's is kept and never matches.
        check(filter.isBadWord(w->mWord, static_cast<int>(w->mWord.size())) || !whole, "an entry is found exactly");
        filter.isBadWord("x" + w->mWord + "x");
    }
    filter.isBadWord(text);
    Random::sSeed(size);
    std::string prefix = text.substr(0, 3);
    char c = filter.generateADifferentLowerCaseLetter('e', 2, 1, prefix);
    check(c != 'e', "never the given letter");
    return 0;
}
