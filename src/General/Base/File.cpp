// File: stdio stream ownership, typed readers, files opened for reading by
// what they are, and the atomic write for files opened for writing.
#include "General/Base/File.h"

#include <cstring>
#include <new>

#include "General/Debug/Trace.h"
#include "Platform/AtomicFile.h"
#include "Platform/FileSystem.h"

char File::sRootPath[File::kRootPathSize] = {};

namespace {

// A mode writes when it creates, appends or updates.
bool isWriteMode(const char* mode) {
    return std::strchr(mode, 'w') != nullptr || std::strchr(mode, 'a') != nullptr ||
           std::strchr(mode, '+') != nullptr;
}

}  // namespace

File::File() : mFile(nullptr), mAtomic(false) {}

File::File(const char* path, const char* mode) : mFile(nullptr), mAtomic(false) { open(path, mode); }

File::~File() { close(); }

bool File::open(const char* path, const char* mode, uint64_t most) {
    close();
    if (path == nullptr || mode == nullptr) return false;
    if (isWriteMode(mode)) {
        mFile = fopenAtomic(path, mode);
        mAtomic = mFile != nullptr;
        return mFile != nullptr;
    }
    // Opened by what it is: only a regular file within the bound is read.
    Platform::FileSystem::ReadResult read;
    mFile = Platform::FileSystem::fopenToRead(path, most, read);
    // Something there that is refused is named; a missing file is the caller's to report.
    if (mFile == nullptr && read.outcome == Platform::FileSystem::Outcome::Refused)
        TRACE("File::open: %s cannot be read: %s.", path, read.why.c_str());
    return mFile != nullptr;
}

int File::close() {
    if (mFile == nullptr) return 0;
    FILE* f = mFile;
    mFile = nullptr;
    if (mAtomic) {
        mAtomic = false;
        if (fcloseAtomic(f) != 0) {
            TRACE("File::close: the file being written could not be finished; the old file is kept");
            return EOF;
        }
        return 1;
    }
    return std::fclose(f);
}

unsigned File::read(void* buf, unsigned size, unsigned count) {
    if (mFile == nullptr || buf == nullptr) return 0;
    return static_cast<unsigned>(std::fread(buf, size, count, mFile));
}

unsigned File::write(const void* buf, unsigned size, unsigned count) {
    if (mFile == nullptr || buf == nullptr) return 0;
    return static_cast<unsigned>(std::fwrite(buf, size, count, mFile));
}

bool File::readBytes(void* dst, unsigned n) {
    return mFile != nullptr && std::fread(dst, 1, n, mFile) == n;
}

uint32_t File::readUInt() {
    unsigned char b[4];
    if (!readBytes(b, 4)) return 0;
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

int32_t File::readInt() { return static_cast<int32_t>(readUInt()); }

float File::readFloat() {
    uint32_t bits = readUInt();
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

uint16_t File::readUShort() {
    unsigned char b[2];
    if (!readBytes(b, 2)) return 0;
    return static_cast<uint16_t>(b[0] | b[1] << 8);
}

int16_t File::readShort() { return static_cast<int16_t>(readUShort()); }

int File::readUChar() {
    unsigned char b;
    if (!readBytes(&b, 1)) return 0;
    return b;
}

int File::readChar() { return readUChar(); }

int32_t File::tell() {
    if (mFile == nullptr) return -1;
    return static_cast<int32_t>(std::ftell(mFile));
}

int File::seek(int32_t offset, int whence) {
    if (mFile == nullptr) return -1;
    return std::fseek(mFile, offset, whence);
}

bool File::eof() { return mFile == nullptr || std::feof(mFile) != 0; }

char* File::gets(char* buf, int size) {
    if (mFile == nullptr || buf == nullptr) return nullptr;
    return std::fgets(buf, size, mFile);
}

int32_t File::getFileSize() {
    if (mFile == nullptr) return 0;
    long here = std::ftell(mFile);
    if (here < 0 || std::fseek(mFile, 0, SEEK_END) != 0) return 0;
    long end = std::ftell(mFile);
    std::fseek(mFile, here, SEEK_SET);
    if (end < 0 || end > INT32_MAX) return 0;
    return static_cast<int32_t>(end);
}

// Reads everything from the current position to the end. A short read is a
// failure: the buffer is freed again and buf stays empty.
bool File::readFile2Buf(FBuffer* buf) {
    if (mFile == nullptr || buf == nullptr) return false;
    int32_t whole = getFileSize();
    if (whole == 0) return false;
    long here = std::ftell(mFile);
    if (here < 0 || here > whole) return false;
    int32_t rest = whole - static_cast<int32_t>(here);
    char* data = new (std::nothrow) char[rest > 0 ? rest : 1];
    if (data == nullptr) return false;
    if (std::fread(data, 1, static_cast<size_t>(rest), mFile) != static_cast<size_t>(rest)) {
        TRACE("File::readFile2Buf: short read (%d bytes expected)", static_cast<int>(rest));
        delete[] data;
        return false;
    }
    buf->buffer = data;
    buf->length = rest;
    return true;
}

void File::releaseFileBuf(FBuffer* buf) {
    if (buf == nullptr) return;
    delete[] buf->buffer;
    buf->buffer = nullptr;
    buf->length = 0;
}

// The next line that is not a comment ("/" first); the caller frees it with
// delete[]. Null once the end of the file was reached before a read; a read
// that meets the end without any character gives an empty line.
char* File::getNextLine() {
    if (mFile == nullptr) return nullptr;
    char* line = new (std::nothrow) char[256];
    if (line == nullptr) return nullptr;
    for (;;) {
        if (std::feof(mFile)) {
            delete[] line;
            return nullptr;
        }
        line[0] = '\0';
        if (std::fgets(line, 255, mFile) == nullptr) {
            line[0] = '\0';
            return line;
        }
        if (line[0] != '/') return line;
    }
}

std::string File::getString(char* buf, int size) {
    if (gets(buf, size) == nullptr) return std::string();
    return std::string(buf);
}

bool File::isFileExist(const char* path) {
    Platform::FileSystem::ReadResult read;
    return path != nullptr && Platform::FileSystem::isReadable(path, Platform::FileSystem::kAnySize, read);
}

const char* File::setRootPath(const char* path) {
    if (path == nullptr) {
        TRACE("File::setRootPath: no path given");
        return nullptr;
    }
    size_t len = std::strlen(path);
    if (len >= static_cast<size_t>(kRootPathSize)) {
        TRACE("File::setRootPath: path of %u characters does not fit (at most %d)", static_cast<unsigned>(len),
              kRootPathSize - 1);
        return nullptr;
    }
    std::memcpy(sRootPath, path, len + 1);
    return sRootPath;
}

const char* File::getRootPath() { return sRootPath; }
