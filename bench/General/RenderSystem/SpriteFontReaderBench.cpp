// Speed of the bitmap-font reader and the sprite animation and tile-layout
// readers over files built in memory.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "General/RenderSystem/AnimatedSprite/AnimatedSpriteData.h"
#include "General/RenderSystem/AnimatedSprite/AnimationSet.h"
#include "General/RenderSystem/Font/XFont.h"

namespace {

// Writes `bytes` bytes of v low byte first: v = 0x0102 with 2 bytes gives 0x02, 0x01.
void put(std::string& s, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

std::string fontFile() {
    std::string s = {9, 1, 20, 0, 0, 0, 0};
    // 256 glyph records of 9 bytes: the x and y of the glyph's 16-pixel cell in a 16-column sheet,
    // then five bytes shared by all; glyph 65 sits at (16, 64).
    for (int c = 0; c < 256; ++c) {
        put(s, (c % 16) * 16, 2);
        put(s, (c / 16) * 16, 2);
        s += {12, 14, 1, 2, 11};
    }
    return s;
}

// animations x keys key frames, 64 boxes and an event text.
std::string animationFile(int animations, int keys) {
    std::string s;
    put(s, 0x414E494D, 4);
    s.push_back(0);
    put(s, animations, 4);
    s += std::string(32, 'n');
    for (int a = 0; a < animations; ++a) {
        put(s, keys, 4);
        put(s, 1, 4);
        float length = 1.5f;
        uint32_t bits;
        std::memcpy(&bits, &length, 4);
        put(s, bits, 4);
        put(s, bits, 4);
        s += std::string(15, 'a') + '\0';
        // Each key frame is 32 bytes; start times step by 0.05, so 20 keys run from 0 to 0.95,
        // inside the 1.5 length.
        for (int k = 0; k < keys; ++k) {
            float start = k * 0.05f;
            std::memcpy(&bits, &start, 4);
            put(s, k, 4);
            put(s, 3, 4);
            put(s, 4, 4);
            put(s, bits, 4);
            put(s, 0, 8);
            put(s, 0, 4);
            put(s, k % 3, 4);
        }
    }
    // 160 zero bytes, then the box count of 64 and four 4-byte values per box; the event text ends
    // the file.
    s += std::string(160, '\0');
    put(s, 64, 4);
    for (int b = 0; b < 64; ++b) put(s, b, 4), put(s, 2 * b, 4), put(s, 0, 4), put(s, 1, 4);
    return s + "[Stop];[Pause];";
}

std::string layoutFile(int sprites, int cells) {
    std::string s;
    put(s, 0x5354414C, 4);
    put(s, sprites, 4);
    put(s, 1, 4);
    put(s, 0, 4);
    for (int i = 0; i < sprites; ++i) {
        put(s, 64, 2);
        put(s, 64, 2);
        put(s, cells, 2);
        // Each cell is 5 bytes and each sprite 6 + 5 * cells, so 256 sprites of 16 cells give 16 +
        // 256 * 86 = 22,032 bytes.
        for (int c = 0; c < cells; ++c) s += {char(c & 7), char(c & 31), char(c), char(c % 4), char(c / 4)};
    }
    return s;
}

const unsigned char* bytes(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }

void BM_FontFile(benchmark::State& state) {
    const std::string file = fontFile();
    for (auto _ : state) {
        // A fresh XFont each iteration makes every parse start from empty state; reading glyph 65
        // keeps the parse result in use.
        XFont font;
        benchmark::DoNotOptimize(font.parse(bytes(file), file.size()));
        benchmark::DoNotOptimize(font.glyphs[65].advance);
    }
}
BENCHMARK(BM_FontFile);

void BM_AnimationFile(benchmark::State& state) {
    const std::string file = animationFile(static_cast<int>(state.range(0)), 20);
    for (auto _ : state) {
        AnimationSet set;
        benchmark::DoNotOptimize(set.ImportFromMemory(bytes(file), file.size()));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(file.size()));
}
BENCHMARK(BM_AnimationFile)->Arg(4)->Arg(100);

void BM_LayoutFile(benchmark::State& state) {
    const std::string file = layoutFile(static_cast<int>(state.range(0)), 16);
    for (auto _ : state) {
        SpriteLayout layout;
        benchmark::DoNotOptimize(layout.parse(bytes(file), file.size()));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(file.size()));
}
BENCHMARK(BM_LayoutFile)->Arg(8)->Arg(256);

void BM_KeyFrameSearch(benchmark::State& state) {
    const std::string file = animationFile(1, 200);
    AnimationSet set;
    // The set is loaded once, outside the timing, so only GetKeyframe is measured.
    set.ImportFromMemory(bytes(file), file.size());
    int32_t t = 0;
    for (auto _ : state) {
        // 97 and 40960 share no factor, so t visits every value below 40960 before repeating.
        t = (t + 97) % 40960;
        benchmark::DoNotOptimize(set.GetKeyframe(0, Fixed::fromRaw(t)));
    }
}
BENCHMARK(BM_KeyFrameSearch);

}  // namespace
