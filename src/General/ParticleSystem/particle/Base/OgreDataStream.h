// Byte and line readers the particle scripts are read from: over a standard
// file stream, over a block of memory, or over a C stdio file handle. Lines
// are read in pieces of at most 127 bytes.
#pragma once
#include <cstdint>
#include <cstdio>
#include <fstream>

#include "General/ParticleSystem/particle/Base/OgrePrerequisites.h"

namespace Ogre {

class DataStream {
public:
    enum AccessMode { ACCESS_READ = 1, ACCESS_WRITE = 2 };

    DataStream(uint16_t accessMode = ACCESS_READ) : mSize(0), mAccess(accessMode) {}
    DataStream(const String& name, uint16_t accessMode = ACCESS_READ) : mName(name), mSize(0), mAccess(accessMode) {}
    DataStream(const DataStream&) = delete;
    DataStream& operator=(const DataStream&) = delete;

    virtual bool isReadable() const { return (mAccess & ACCESS_READ) != 0; }
    virtual bool isWriteable() const { return (mAccess & ACCESS_WRITE) != 0; }
    virtual ~DataStream() {}
    // Up to count bytes into buf; the number delivered.
    virtual uint32_t read(void* buf, uint32_t count) = 0;
    // Writes nothing here: 0.
    virtual uint32_t write(const void* buf, uint32_t count) { return 0; }
    // The next line without its delimiter into buf (at most maxCount
    // characters, terminated); the number of characters. A null buf only counts.
    virtual uint32_t readLine(char* buf, uint32_t maxCount, const String& delim = "\n");
    // The next line; blanks, tabs and carriage returns cut at both ends when trimAfter.
    virtual String getLine(bool trimAfter = true);
    // The whole data, read from the start.
    virtual String getAsString();
    // Drops everything up to and including the first delimiter; the bytes dropped.
    virtual uint32_t skipLine(const String& delim = "\n");
    virtual void skip(long count) = 0;
    virtual void seek(uint32_t pos) = 0;
    virtual uint32_t tell() const = 0;
    virtual bool eof() const = 0;
    virtual void close() = 0;

    const String& getName() const { return mName; }
    uint32_t size() const { return mSize; }
    uint16_t getAccessMode() const { return mAccess; }

protected:
    String mName;
    uint32_t mSize;
    uint16_t mAccess;
};

// Over a standard input or read-write file stream; closes the file at close()
// and deletes the stream object only when freeOnClose.
class FileStreamDataStream : public DataStream {
public:
    FileStreamDataStream(std::ifstream* s, bool freeOnClose = true);
    FileStreamDataStream(const String& name, std::ifstream* s, bool freeOnClose = true);
    FileStreamDataStream(const String& name, std::ifstream* s, uint32_t size, bool freeOnClose = true);
    FileStreamDataStream(std::fstream* s, bool freeOnClose = true);
    FileStreamDataStream(const String& name, std::fstream* s, bool freeOnClose = true);
    FileStreamDataStream(const String& name, std::fstream* s, uint32_t size, bool freeOnClose = true);
    ~FileStreamDataStream() override;

    uint32_t read(void* buf, uint32_t count) override;
    uint32_t write(const void* buf, uint32_t count) override;
    // Only the first delimiter character counts; a line longer than maxCount
    // is returned in pieces.
    uint32_t readLine(char* buf, uint32_t maxCount, const String& delim = "\n") override;
    void skip(long count) override;
    void seek(uint32_t pos) override;
    uint32_t tell() const override;
    // Also true once the stream has failed, so that a reader looping until
    // the end stops on a read error.
    bool eof() const override;
    void close() override;

private:
    void measureSize();

    std::istream* mInStream;
    std::ifstream* mReadOnlyStream;
    std::fstream* mReadWriteStream;
    bool mFreeOnClose;
};

// Over a block of memory, either wrapped or allocated (and read from another
// stream); frees the block at close() only when freeOnClose.
class MemoryDataStream : public DataStream {
public:
    MemoryDataStream(void* block, uint32_t size, bool freeOnClose = false, bool readOnly = false);
    MemoryDataStream(const String& name, void* block, uint32_t size, bool freeOnClose = false, bool readOnly = false);
    MemoryDataStream(uint32_t size, bool freeOnClose = true, bool readOnly = false);
    MemoryDataStream(const String& name, uint32_t size, bool freeOnClose = true, bool readOnly = false);
    MemoryDataStream(DataStream& source, bool freeOnClose = true, bool readOnly = false);
    MemoryDataStream(DataStream*& source, bool freeOnClose = true, bool readOnly = false);
    MemoryDataStream(const String& name, DataStream& source, bool freeOnClose = true, bool readOnly = false);
    MemoryDataStream(const String& name, DataStream*& source, bool freeOnClose = true, bool readOnly = false);
    ~MemoryDataStream() override;

    uint8_t* getPtr() { return mData; }
    uint8_t* getCurrentPtr() { return mPos; }

    uint32_t read(void* buf, uint32_t count) override;
    uint32_t write(const void* buf, uint32_t count) override;
    uint32_t readLine(char* buf, uint32_t maxCount, const String& delim = "\n") override;
    uint32_t skipLine(const String& delim = "\n") override;
    void skip(long count) override;
    void seek(uint32_t pos) override;
    uint32_t tell() const override;
    bool eof() const override;
    void close() override;

private:
    void wrap(void* block, uint32_t size, bool freeOnClose, bool readOnly);
    void allocate(uint32_t size, bool freeOnClose, bool readOnly);
    void readFrom(DataStream& source, bool freeOnClose, bool readOnly);

    uint8_t* mData = nullptr;
    uint8_t* mPos = nullptr;
    uint8_t* mEnd = nullptr;
    bool mFreeOnClose = false;
};

// Over a C stdio file handle; closes it at close().
class FileHandleDataStream : public DataStream {
public:
    FileHandleDataStream(FILE* handle, uint16_t accessMode = ACCESS_READ);
    FileHandleDataStream(const String& name, FILE* handle, uint16_t accessMode = ACCESS_READ);
    ~FileHandleDataStream() override;

    uint32_t read(void* buf, uint32_t count) override;
    uint32_t write(const void* buf, uint32_t count) override;
    void skip(long count) override;
    void seek(uint32_t pos) override;
    uint32_t tell() const override;
    bool eof() const override;
    void close() override;

private:
    void measureSize();

    FILE* mFileHandle;
};

}  // namespace Ogre
