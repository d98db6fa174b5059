// DisplayList: a view of a "DSPL" model blob inside a loaded image: its tag,
// its own index (which selects its world position and render flags in the
// track), its bounding-sphere radius, and the slot of its loaded graphic data.
#pragma once
#include <cstdint>
#include <cstring>

#include "General/Math/FxTypes.h"

namespace DisplayListForGL {
class GraphicData;
}

class DisplayList {
public:
    static constexpr uint32_t kHeaderSize = 32;
    static constexpr uint32_t kIndexOffset = 4;
    static constexpr uint32_t kRadiusOffset = 16;

    // The blob must hold at least kHeaderSize bytes.
    explicit DisplayList(const uint8_t* blob) : mBlob(blob) {}

    // The tag is "DSPL".
    bool hasTag() const { return std::memcmp(mBlob, "DSPL", 4) == 0; }
    int16_t getIndex() const { return read<int16_t>(kIndexOffset); }
    fx32 getRadius() const { return read<fx32>(kRadiusOffset); }
    const uint8_t* getBlob() const { return mBlob; }

    // The loaded graphic data, null until it is loaded.
    DisplayListForGL::GraphicData* mGraphicData = nullptr;

private:
    template <typename T>
    T read(uint32_t at) const {
        T v;
        std::memcpy(&v, mBlob + at, sizeof v);
        return v;
    }
    const uint8_t* mBlob;
};
