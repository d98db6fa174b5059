// Fuzzes the TGA reader: the input is a whole file held in memory.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "General/RenderSystem/Image/TGAImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An exact-size copy, so that any read past the end is caught.
    std::unique_ptr<unsigned char[]> copy(new unsigned char[size > 0 ? size : 1]);
    if (size > 0) std::memcpy(copy.get(), data, size);
    BMPData picture;
    if (LoadTGAFromMemory(copy.get(), size, &picture) == 0 &&
        picture.length != uint64_t(picture.width) * picture.height * (picture.bitsPerPixel / 8))
        __builtin_trap();
    return 0;
}
