// The data stream over a standard file stream.
#include "General/ParticleSystem/particle/Base/OgreDataStream.h"

#include <vector>

namespace Ogre {

FileStreamDataStream::FileStreamDataStream(std::ifstream* s, bool freeOnClose)
    : FileStreamDataStream(String(), s, freeOnClose) {}

// An input file stream makes the object read-only. mInStream and mReadOnlyStream point to the same
// stream: reads go through the first, closing through the second.
FileStreamDataStream::FileStreamDataStream(const String& name, std::ifstream* s, bool freeOnClose)
    : DataStream(name, ACCESS_READ),
      mInStream(s),
      mReadOnlyStream(s),
      mReadWriteStream(nullptr),
      mFreeOnClose(freeOnClose) {
    measureSize();
}

// The given size is taken as is, and the stream is not moved, so reading starts wherever the
// stream already stands.
FileStreamDataStream::FileStreamDataStream(const String& name, std::ifstream* s, uint32_t size, bool freeOnClose)
    : DataStream(name, ACCESS_READ),
      mInStream(s),
      mReadOnlyStream(s),
      mReadWriteStream(nullptr),
      mFreeOnClose(freeOnClose) {
    mSize = size;
}

FileStreamDataStream::FileStreamDataStream(std::fstream* s, bool freeOnClose)
    : FileStreamDataStream(String(), s, freeOnClose) {}

// An fstream is read through mInStream and written through mReadWriteStream, which are the same
// object.
FileStreamDataStream::FileStreamDataStream(const String& name, std::fstream* s, bool freeOnClose)
    : DataStream(name, ACCESS_READ | ACCESS_WRITE),
      mInStream(s),
      mReadOnlyStream(nullptr),
      mReadWriteStream(s),
      mFreeOnClose(freeOnClose) {
    measureSize();
}

FileStreamDataStream::FileStreamDataStream(const String& name, std::fstream* s, uint32_t size, bool freeOnClose)
    : DataStream(name, ACCESS_READ | ACCESS_WRITE),
      mInStream(s),
      mReadOnlyStream(nullptr),
      mReadWriteStream(s),
      mFreeOnClose(freeOnClose) {
    mSize = size;
}

FileStreamDataStream::~FileStreamDataStream() { close(); }

// The size from the end position; the stream is left at its start.
void FileStreamDataStream::measureSize() {
    if (mInStream == nullptr) return;
    mInStream->seekg(0, std::ios::end);
    const std::streamoff end = mInStream->tellg();
    mSize = end > 0 ? static_cast<uint32_t>(end) : 0;
    mInStream->seekg(0, std::ios::beg);
}

uint32_t FileStreamDataStream::read(void* buf, uint32_t count) {
    if (mInStream == nullptr) return 0;
    mInStream->read(static_cast<char*>(buf), static_cast<std::streamsize>(count));
    // gcount gives the bytes actually read, so a read cut short by the end returns fewer than
    // count and leaves eof and fail set.
    return static_cast<uint32_t>(mInStream->gcount());
}

uint32_t FileStreamDataStream::write(const void* buf, uint32_t count) {
    if (!isWriteable() || mReadWriteStream == nullptr) return 0;
    mReadWriteStream->write(static_cast<const char*>(buf), static_cast<std::streamsize>(count));
    return count;
}

// Only the first character of delim is used. getline stores up to maxCount characters plus a
// terminator, so buf needs maxCount + 1 bytes. With maxCount 4, "abc\n" reads 4 characters
// counting the delimiter, so ret is 3. For "abcdef\n", "abcd" is stored and failbit is set; ret
// equals maxCount, so the flag is cleared and "ef" comes next. A last line with no delimiter sets
// eof, and its count is kept as is.
uint32_t FileStreamDataStream::readLine(char* buf, uint32_t maxCount, const String& delim) {
    if (mInStream == nullptr || delim.empty()) {
        if (buf) buf[0] = '\0';
        return 0;
    }
    // A null buffer only counts: the line goes to a scratch buffer.
    std::vector<char> scratch;
    if (buf == nullptr) {
        scratch.resize(static_cast<size_t>(maxCount) + 1);
        buf = scratch.data();
    }
    mInStream->getline(buf, static_cast<std::streamsize>(maxCount) + 1, delim[0]);
    uint32_t ret = static_cast<uint32_t>(mInStream->gcount());
    if (!mInStream->eof()) {
        if (!mInStream->fail()) {
            --ret;  // the delimiter was counted
        } else if (ret == maxCount) {
            mInStream->clear();  // the line did not fit: the rest comes next
        }
    }
    // With '\n' as the delimiter, the '\r' of a CRLF line is dropped: "ab\r\n" gives "ab" and 2.
    if (delim[0] == '\n' && ret > 0 && buf[ret - 1] == '\r') buf[--ret] = '\0';
    return ret;
}

void FileStreamDataStream::skip(long count) {
    if (mInStream == nullptr) return;
    // seekg does nothing on a stream whose failbit is set, so the flags are cleared first; this
    // lets a stream that hit the end move again.
    mInStream->clear();
    mInStream->seekg(count, std::ios::cur);
}

void FileStreamDataStream::seek(uint32_t pos) {
    if (mInStream == nullptr) return;
    mInStream->clear();
    mInStream->seekg(pos, std::ios::beg);
}

uint32_t FileStreamDataStream::tell() const {
    if (mInStream == nullptr) return 0;
    // tellg returns -1 on a failed stream, so this const method still clears the stream's flags.
    mInStream->clear();
    return static_cast<uint32_t>(mInStream->tellg());
}

// A failed read or getline counts as the end too, so a reading loop stops.
bool FileStreamDataStream::eof() const { return mInStream == nullptr || mInStream->eof() || mInStream->fail(); }

void FileStreamDataStream::close() {
    if (mInStream == nullptr) return;
    if (mReadOnlyStream != nullptr) mReadOnlyStream->close();
    if (mReadWriteStream != nullptr) {
        mReadWriteStream->flush();
        mReadWriteStream->close();
    }
    // mInStream aliases one of the two typed pointers, so only those two are deleted. Without
    // mFreeOnClose the pointers stay set, and a later close closes the stream again.
    if (mFreeOnClose) {
        if (mReadOnlyStream != nullptr) delete mReadOnlyStream;
        if (mReadWriteStream != nullptr) delete mReadWriteStream;
        mInStream = nullptr;
        mReadOnlyStream = nullptr;
        mReadWriteStream = nullptr;
    }
}

}  // namespace Ogre
