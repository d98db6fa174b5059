// Fuzzes the BMP reader: the input is a whole file held in memory, read and
// then converted as the picture loader does.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "General/RenderSystem/Image/BMPImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An exact-size copy, so that any read past the end is caught.
    std::unique_ptr<unsigned char[]> copy(new unsigned char[size > 0 ? size : 1]);
    if (size > 0) std::memcpy(copy.get(), data, size);
    BMPFile file;
    if (LoadBMPFromMemory(copy.get(), size, &file) != 0) return 0;
    BMPData picture;
    ConvertBMPFile(file, &picture);
    return 0;
}
