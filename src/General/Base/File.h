// File: the owner of one open stdio stream with typed little-endian readers.
// A mode that reads opens only a regular file within the reader's bound; every
// mode that writes (w, a or +) opens through the device's atomic write,
// so a file being written never replaces its old content half-done.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

class File {
public:
    // A whole-file buffer from readFile2Buf; the caller frees it with releaseFileBuf.
    struct FBuffer {
        char* buffer = nullptr;
        int32_t length = 0;
    };

    File();
    File(const char* path, const char* mode);
    ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // A mode that only reads opens a regular file of at most most bytes (the
    // reader's bound; by default the largest size the 32-bit sizes and
    // positions here can tell) and refuses anything else with a trace naming
    // the file and why, e.g. "it is a FIFO, not a regular file".
    bool open(const char* path, const char* mode, uint64_t most = kLargestFile);
    // 0 when closed; 1 after a successful atomic close of a file opened for
    // writing (EOF when finishing it failed); otherwise fclose's result.
    int close();
    bool isOpened() const { return mFile != nullptr; }
    bool isAtomic() const { return mAtomic; }

    unsigned read(void* buf, unsigned size, unsigned count);
    unsigned write(const void* buf, unsigned size, unsigned count);

    int32_t readInt();
    uint32_t readUInt();
    float readFloat();
    int16_t readShort();
    uint16_t readUShort();
    int readChar();
    int readUChar();

    int32_t tell();
    int seek(int32_t offset, int whence);
    bool eof();
    char* gets(char* buf, int size);
    int32_t getFileSize();

    bool readFile2Buf(FBuffer* buf);
    static void releaseFileBuf(FBuffer* buf);
    char* getNextLine();
    std::string getString(char* buf, int size);

    // True when a regular file is there to be read.
    static bool isFileExist(const char* path);
    // Stores the root path (at most 254 characters); a longer or null path is
    // refused with a trace and null, and the previous root path stays.
    static const char* setRootPath(const char* path);
    static const char* getRootPath();

    static constexpr int kRootPathSize = 255;
    static constexpr uint64_t kLargestFile = INT32_MAX;

private:
    bool readBytes(void* dst, unsigned n);

    FILE* mFile;
    bool mAtomic;
    static char sRootPath[kRootPathSize];
};
