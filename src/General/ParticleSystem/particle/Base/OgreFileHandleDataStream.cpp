// The data stream over a C stdio file handle.
#include "General/ParticleSystem/particle/Base/OgreDataStream.h"

namespace Ogre {

FileHandleDataStream::FileHandleDataStream(FILE* handle, uint16_t accessMode)
    : DataStream(accessMode), mFileHandle(handle) {
    measureSize();
}

FileHandleDataStream::FileHandleDataStream(const String& name, FILE* handle, uint16_t accessMode)
    : DataStream(name, accessMode), mFileHandle(handle) {
    measureSize();
}

FileHandleDataStream::~FileHandleDataStream() { close(); }

// Takes the size from the end offset and then rewinds to the start. An empty file, or a failed
// ftell returning -1, gives size 0. The size is measured only once, so later writes do not change
// mSize.
void FileHandleDataStream::measureSize() {
    if (mFileHandle == nullptr) return;
    fseek(mFileHandle, 0, SEEK_END);
    const long end = ftell(mFileHandle);
    mSize = end > 0 ? static_cast<uint32_t>(end) : 0;
    fseek(mFileHandle, 0, SEEK_SET);
}

uint32_t FileHandleDataStream::read(void* buf, uint32_t count) {
    if (mFileHandle == nullptr) return 0;
    return static_cast<uint32_t>(fread(buf, 1, count, mFileHandle));
}

uint32_t FileHandleDataStream::write(const void* buf, uint32_t count) {
    // A stream opened without write access refuses writes even when the handle itself could take
    // them.
    if (!isWriteable() || mFileHandle == nullptr) return 0;
    return static_cast<uint32_t>(fwrite(buf, 1, count, mFileHandle));
}

void FileHandleDataStream::skip(long count) {
    if (mFileHandle != nullptr) fseek(mFileHandle, count, SEEK_CUR);
}

void FileHandleDataStream::seek(uint32_t pos) {
    if (mFileHandle != nullptr) fseek(mFileHandle, static_cast<long>(pos), SEEK_SET);
}

uint32_t FileHandleDataStream::tell() const {
    if (mFileHandle == nullptr) return 0;
    const long pos = ftell(mFileHandle);
    // A failed ftell returns -1, which comes out as 0, the same as the start.
    return pos > 0 ? static_cast<uint32_t>(pos) : 0;
}

// A read error ends the data too, so that a reader looping until the end stops.
bool FileHandleDataStream::eof() const {
    return mFileHandle == nullptr || feof(mFileHandle) != 0 || ferror(mFileHandle) != 0;
}

// After close the handle is null, so every later call does nothing, and the destructor's close is
// harmless. The handle is closed here even though it was passed in, so the stream owns it.
void FileHandleDataStream::close() {
    if (mFileHandle == nullptr) return;
    fclose(mFileHandle);
    mFileHandle = nullptr;
}

}  // namespace Ogre
