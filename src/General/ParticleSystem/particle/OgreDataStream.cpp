// The particle system's data streams.
#include "General/ParticleSystem/particle/OgreDataStream.h"

namespace Ogre {

// Reads in 4096-byte chunks and stops at the first read that returns 0.
std::string DataStream::getAsString() {
    std::string text;
    char buffer[4096];
    size_t n;
    while ((n = read(buffer, sizeof buffer)) > 0) text.append(buffer, n);
    return text;
}

FileStreamDataStream::FileStreamDataStream(std::fstream* stream, bool freeOnClose)
    : mStream(stream), mFreeOnClose(freeOnClose) {}

FileStreamDataStream::~FileStreamDataStream() {
    // Deletes the fstream only when the stream was built with freeOnClose; otherwise the caller
    // keeps ownership.
    if (mFreeOnClose) delete mStream;
}

size_t FileStreamDataStream::read(void* buf, size_t count) {
    // A null or failed stream yields 0. A short read at end of file sets the fstream's fail state,
    // so the next call returns 0 and ends getAsString.
    if (mStream == nullptr || !*mStream) return 0;
    mStream->read(static_cast<char*>(buf), static_cast<std::streamsize>(count));
    return static_cast<size_t>(mStream->gcount());
}

// A null stream counts as ended.
bool FileStreamDataStream::eof() const { return mStream == nullptr || mStream->eof(); }

}  // namespace Ogre
