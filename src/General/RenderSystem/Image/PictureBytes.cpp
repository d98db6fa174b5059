// Whole-picture reads from archive entries and files.
#include "General/RenderSystem/Image/PictureBytes.h"

#include <cstring>
#include <new>

#include <cstdint>

#include "General/Base/File.h"
#include "General/External/waf/wafexp.h"

namespace PictureBytes {

// A null entry is the only case that returns -3; every other failure leaves out untouched, because
// out is replaced only after every byte is in.
int readEntry(waf_file* entry, Buffer& out) {
    if (entry == nullptr) return -3;
    int32_t size = waf_size(entry);
    // A negative size counts as an unreadable entry (-2), not as a bad argument.
    if (size < 0) return -2;
    // A zero-size entry still gets a one-byte allocation, so a null pointer means only allocation
    // failure; the result then has length 0.
    std::unique_ptr<unsigned char[]> data(new (std::nothrow) unsigned char[size > 0 ? size : 1]);
    if (!data) return -1;
    int32_t got = size > 0 ? waf_read(entry, data.get(), size) : 0;
    if (got != size) return -2;
    out.data = std::move(data);
    out.length = static_cast<size_t>(size);
    return 0;
}

int readFile(const char* path, Buffer& out) {
    if (path == nullptr) return -3;
    File file;
    if (!file.open(path, "rb")) return -3;
    File::FBuffer whole;
    if (!file.readFile2Buf(&whole)) return -2;
    // The buffer filled by readFile2Buf is copied into an owned array and released on both later
    // paths, so out never points into File's buffer.
    std::unique_ptr<unsigned char[]> data(new (std::nothrow) unsigned char[whole.length]);
    if (!data) {
        File::releaseFileBuf(&whole);
        return -1;
    }
    std::memcpy(data.get(), whole.buffer, static_cast<size_t>(whole.length));
    out.length = static_cast<size_t>(whole.length);
    out.data = std::move(data);
    File::releaseFileBuf(&whole);
    return 0;
}

bool writeFile(const char* path, const unsigned char* data, size_t length) {
    // Lengths above UINT32_MAX are refused because write takes an unsigned count; a null data
    // pointer is allowed only with length 0.
    if (path == nullptr || (data == nullptr && length > 0) || length > UINT32_MAX) return false;
    File file;
    if (!file.open(path, "wb")) return false;
    // An empty picture writes nothing and counts as written; otherwise every one of length
    // single-byte items must go through.
    const bool written = length == 0 || file.write(data, 1, static_cast<unsigned>(length)) == length;
    // An incomplete file is dropped by the atomic close.
    if (!written) {
        file.close();
        return false;
    }
    // Success needs close to report 1 as well as a complete write.
    return file.close() == 1;
}

}  // namespace PictureBytes
