// The racing engine's 16-bit colour formats: B5G5R5 with an opacity bit,
// R4G4B4 and A5R5G5B5.
#pragma once
#include <cstdint>

struct ColorB5G5R5 {
    // Red bits 0..4, green 5..9, blue 10..14, bit 15 set for a drawn pixel.
    uint16_t mValue = 0;
    static const ColorB5G5R5 sWhite;
    static const ColorB5G5R5 sBlack;
    static const ColorB5G5R5 sTransparent;
};

struct ColorR4G4B4 {
    // Red bits 8..11, green 4..7, blue 0..3, bits 12..15 zero.
    uint16_t mValue = 0;
    // Keeps the top four bits of each channel.
    void SetColor(const ColorB5G5R5& c);
};

struct ColorA5R5G5B5 {
    // Alpha bit 15, red bits 10..14, green 5..9, blue 0..4.
    uint16_t mValue = 0;
    static const ColorA5R5G5B5 sWhite;
    static const ColorA5R5G5B5 sBlack;
    static const ColorA5R5G5B5 sTransparent;
};
