// A sound file opened by what it is, then handed to libsndfile by descriptor.
#include "Platform/SoundFile.h"

#include "Platform/FileSystem.h"

namespace Platform {
namespace Audio {

SNDFILE* openSoundFile(const std::string& path, SF_INFO& info, std::string& why, bool& refused) {
    info = SF_INFO{};
    uint64_t size = 0;
    FileSystem::ReadResult read;
    const int fd = FileSystem::openToRead(path.c_str(), kLargestSoundFile, size, read);
    why = read.why;
    refused = read.outcome == FileSystem::Outcome::Refused;
    if (fd < 0) return nullptr;
    // The decoder closes the descriptor with the file, or at once when it refuses it.
    SNDFILE* file = sf_open_fd(fd, SFM_READ, &info, SF_TRUE);
    if (file == nullptr) why = sf_strerror(nullptr);
    return file;
}

}  // namespace Audio
}  // namespace Platform
