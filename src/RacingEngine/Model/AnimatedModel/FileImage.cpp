// FileImage: reading an archive file whole and the range checks.
#include "RacingEngine/Model/AnimatedModel/FileImage.h"

#include <utility>

#include "RacingEngine/System/ArcFileManager.h"

// The bytes are copied, so the caller's buffer may be freed once the constructor returns.
FileImage::FileImage(const uint8_t* data, size_t length, std::string name)
    : mBytes(data, data + length), mName(std::move(name)) {}

// The image is emptied first, so any failure below leaves it empty. The name is set even on
// failure, so the caller's warning can still name the file.
bool FileImage::read(FileId id) {
    mBytes.clear();
    const char* archiveName = ArcFileManager::filename(id);
    mName = archiveName != nullptr ? std::string(archiveName) : "file " + std::to_string(int32_t(id));
    const int32_t length = ArcFileManager::size(id);
    if (length <= 0) return false;
    mBytes.resize(size_t(length));
    // A short read counts as a failure.
    if (ArcFileManager::read(id, mBytes.data()) != length) {
        mBytes.clear();
        return false;
    }
    return true;
}

// Example: offset 8, count 3, itemSize 4 needs a file of at least 20 bytes. Offset 6 is refused
// whatever the size, and a zero count only needs the offset within the file.
bool FileImage::fits(int64_t offset, int64_t count, int64_t itemSize) const {
    if (offset < 0 || count < 0 || offset % 4 != 0) return false;
    return offset + count * itemSize <= int64_t(mBytes.size());
}
