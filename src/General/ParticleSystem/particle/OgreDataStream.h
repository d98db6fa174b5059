// Data streams the particle system reads its scripts from: the abstract
// stream and a stream over an open file stream, which closes that file only
// when it owns it.
#pragma once
#include <cstddef>
#include <fstream>
#include <string>

namespace Ogre {

class DataStream {
public:
    virtual ~DataStream() = default;
    // Reads up to count bytes; the number read.
    virtual size_t read(void* buf, size_t count) = 0;
    virtual bool eof() const = 0;
    // The rest of the stream as text.
    std::string getAsString();
};

class FileStreamDataStream : public DataStream {
public:
    FileStreamDataStream(std::fstream* stream, bool freeOnClose);
    ~FileStreamDataStream() override;
    FileStreamDataStream(const FileStreamDataStream&) = delete;
    FileStreamDataStream& operator=(const FileStreamDataStream&) = delete;
    size_t read(void* buf, size_t count) override;
    bool eof() const override;

private:
    std::fstream* mStream;
    bool mFreeOnClose;
};

}  // namespace Ogre
