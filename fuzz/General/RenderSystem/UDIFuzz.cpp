// Fuzzes the UDI reader: the input is a whole file, decoded as the memory
// reader takes it (its stored data inside the buffer) and as the archive and
// file readers take it (its file size equal to the input's).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "General/RenderSystem/Image/UDImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An exact-size copy, so that any read past the end is caught.
    std::unique_ptr<unsigned char[]> copy(new unsigned char[size > 0 ? size : 1]);
    if (size > 0) std::memcpy(copy.get(), data, size);
    BMPData picture;
    if (LoadUDIFromMemory(copy.get(), size, &picture) == 0) {
        int64_t needed = PictureLength::pixelBytes(picture.width, picture.height, picture.bitsPerPixel,
                                                   picture.paletteType);
        if (needed < 0 || uint64_t(needed) > picture.length) __builtin_trap();
    }
    UDImage::Header header;
    std::unique_ptr<unsigned char[]> unpacked;
    size_t length = 0;
    if (UDImage::decode(copy.get(), size, true, header, unpacked, length) == 0 && header.fileSize != size)
        __builtin_trap();
    return 0;
}
