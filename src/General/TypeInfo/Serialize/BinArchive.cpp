// The binary archive: raw field bytes in one buffer, the file header and the
// bounds of every store and load.
#include "General/TypeInfo/Serialize/BinArchive.h"

#include <cstring>

#include "General/TypeInfo/TypeInfo.h"

namespace {
const char kTag[4] = {'F', 'I', 'L', 'E'};
constexpr unsigned kHeaderSize = 8;

// Writes the lowest byte first: 0x01020304 becomes 04 03 02 01, and the unsigned cast turns the
// handle -1 into FF FF FF FF.
void putLE32(uint8_t* out, int32_t value) {
    const auto v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(v >> (8 * i));
}

// Reassembles the four bytes lowest first; FF FF FF FF comes back as -1.
int32_t getLE32(const uint8_t* in) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(in[i]) << (8 * i);
    return static_cast<int32_t>(v);
}
}  // namespace

// mEnd is the buffer size when storing, so every store is bounded by the buffer; it is 0 when
// loading, so every load is refused as truncated until Read sets it.
BinArchive::BinArchive(const char* path, bool storing, unsigned bufferSize)
    : Archive(storing), mPath(path != nullptr ? path : ""), mBuffer(bufferSize, 0), mCursor(0),
      mEnd(storing ? bufferSize : 0) {}

BinArchive::~BinArchive() {
    if (mStoring) Flush();
}

void BinArchive::storeInt(int32_t value) {
    uint8_t bytes[4];
    putLE32(bytes, value);
    Store(bytes, sizeof bytes, nullptr);
}

bool BinArchive::loadInt(int32_t& value) {
    uint8_t bytes[4];
    // This is checked before Load because a short Load moves the cursor to the end; on a short
    // read, value is left unchanged.
    const bool enough = mEnd - mCursor >= sizeof bytes;
    Load(bytes, sizeof bytes, nullptr);  // sets the error when there are too few bytes
    if (!enough) return false;
    value = getLE32(bytes);
    return true;
}

void BinArchive::Store(const void* data, unsigned size, const char*) {
    if (!canStore()) return;
    // mCursor never passes mEnd, so the difference cannot wrap, and comparing against it avoids
    // overflowing mCursor + size.
    if (size > mEnd - mCursor) {
        fail(ARCHIVE_ERROR_BUFFER_FULL);
        return;
    }
    if (size != 0) std::memcpy(mBuffer.data() + mCursor, data, size);
    mCursor += size;
}

void BinArchive::Load(void* data, unsigned size, const char*) {
    if (!canLoad()) return;
    if (size > mEnd - mCursor) {
        // Moving the cursor to the end makes every later load fail as truncated too.
        mCursor = mEnd;
        fail(ARCHIVE_ERROR_TRUNCATED);
        return;
    }
    if (size != 0) std::memcpy(data, mBuffer.data() + mCursor, size);
    mCursor += size;
}

void BinArchive::StoreTypeInfo(const BaseObject* obj) {
    storeInt(obj != nullptr ? obj->GetTypeInfo()->getTypeID() : 0);
}

void BinArchive::beginObjectStore(int32_t handle, const char*) { storeInt(handle); }

bool BinArchive::beginObjectLoad(const char*, int32_t& handle) { return loadInt(handle); }

bool BinArchive::readTypeId(int32_t& typeId) { return loadInt(typeId); }

void BinArchive::Read() {
    if (!canLoad()) return;
    mCursor = 0;
    mEnd = 0;
    if (!mFile.open(mPath.c_str(), "rb")) {
        fail(ARCHIVE_ERROR_OPEN);
        return;
    }
    const int32_t fileSize = mFile.getFileSize();
    uint8_t header[kHeaderSize];
    // A file shorter than the eight header bytes, or a header that reads short, is refused before
    // the tag is compared.
    if (fileSize <= 7 || mFile.read(header, 1, kHeaderSize) != kHeaderSize) {
        mFile.close();
        fail(ARCHIVE_ERROR_FILE_TOO_SHORT);
        return;
    }
    if (std::memcmp(header, kTag, sizeof kTag) != 0) {
        mFile.close();
        fail(ARCHIVE_ERROR_BAD_TAG);
        return;
    }
    mStoredCount = getLE32(header + 4);
    // mEnd is the number of bytes read, at most the buffer size; any longer remainder of the file
    // stays unread.
    mEnd = mFile.read(mBuffer.data(), 1, static_cast<unsigned>(mBuffer.size()));
    mFile.close();
}

void BinArchive::Flush() {
    if (!canStore()) return;
    uint8_t header[kHeaderSize];
    std::memcpy(header, kTag, sizeof kTag);
    putLE32(header + 4, mStoredCount);
    // The steps run in order (open, header, then the whole buffer including its unused tail); &&
    // skips the later ones after the first failure.
    bool written = mFile.open(mPath.c_str(), "wb") && mFile.write(header, 1, kHeaderSize) == kHeaderSize &&
                   mFile.write(mBuffer.data(), 1, static_cast<unsigned>(mBuffer.size())) == mBuffer.size();
    // The file is closed even after a failed write, and a close that does not return 1 also counts
    // as a failed write.
    if (mFile.close() != 1) written = false;
    if (!written) mLastError = ARCHIVE_ERROR_WRITE;
}
