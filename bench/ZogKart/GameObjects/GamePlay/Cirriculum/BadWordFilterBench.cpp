// The containment check of the word filter over a list of a few hundred
// entries of lengths 3 to 6 in ascending order, on texts that are clean
// (the whole list is searched) and texts that hold an entry.
#include <benchmark/benchmark.h>

#include <string>

#include "ZogKart/GameObjects/GamePlay/Cirriculum/BadWordFilter.h"

namespace {

// Entries of lengths 3 to 6 from the letters j to z, 100 of each length.
std::string list() {
    std::string out = "<BadWordList>";
    for (int length = 3; length <= 6; ++length) {
        for (int i = 0; i < 100; ++i) {
            std::string w;
            int v = i * 7919 + length;
            for (int k = 0; k < length; ++k, v /= 17) w += static_cast<char>('j' + v % 17);
            out += "<Word length=\"" + std::to_string(length) + "\" Content=\"" + w + "\"/>";
        }
    }
    return out + "</BadWordList>";
}

void BM_IsBadWordClean(benchmark::State& state) {
    BadWordFilter filter;
    filter.loadText(list());
    const std::string text = std::string(static_cast<size_t>(state.range(0)), 'a');
    for (auto _ : state) benchmark::DoNotOptimize(filter.isBadWord(text));
    state.SetLabel(std::to_string(filter.words().size()) + " entries");
}
BENCHMARK(BM_IsBadWordClean)->Arg(4)->Arg(8)->Arg(12);

void BM_IsBadWordFoundLate(benchmark::State& state) {
    BadWordFilter filter;
    filter.loadText(list());
    const std::string text = "aaa" + filter.words().back()->mWord;
    for (auto _ : state) benchmark::DoNotOptimize(filter.isBadWord(text));
}
BENCHMARK(BM_IsBadWordFoundLate);

}  // namespace
