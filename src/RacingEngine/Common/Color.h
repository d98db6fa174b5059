// Color: a 32-bit colour whose bytes lie in memory as blue, green, red,
// alpha (the little-endian word 0xAARRGGBB), each channel 0 to 255. The
// particle effects tint their particles with it.
#pragma once
#include <cstdint>

struct Color {
    uint8_t b = 0;
    uint8_t g = 0;
    uint8_t r = 0;
    uint8_t a = 0;

    constexpr Color() = default;
    constexpr Color(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) : b(blue), g(green), r(red), a(alpha) {}

    // The colour as the word 0xAARRGGBB.
    constexpr uint32_t toWord() const {
        return (uint32_t{a} << 24) | (uint32_t{r} << 16) | (uint32_t{g} << 8) | uint32_t{b};
    }
    static constexpr Color fromWord(uint32_t w) {
        return Color(static_cast<uint8_t>(w >> 16), static_cast<uint8_t>(w >> 8), static_cast<uint8_t>(w),
                     static_cast<uint8_t>(w >> 24));
    }
    constexpr bool operator==(const Color& o) const { return toWord() == o.toWord(); }
    constexpr bool operator!=(const Color& o) const { return !(*this == o); }

    static const Color Black;
    static const Color White;
    static const Color Red;
    static const Color Green;
    static const Color Blue;
    static const Color Yellow;
    static const Color ZERO;
};

inline constexpr Color Color::Black{0, 0, 0, 255};
inline constexpr Color Color::White{255, 255, 255, 255};
inline constexpr Color Color::Red{255, 0, 0, 255};
inline constexpr Color Color::Green{0, 255, 0, 255};
inline constexpr Color Color::Blue{0, 0, 255, 255};
inline constexpr Color Color::Yellow{255, 255, 0, 255};
inline constexpr Color Color::ZERO{0, 0, 0, 0};

static_assert(sizeof(Color) == 4, "Color is one 32-bit word");
