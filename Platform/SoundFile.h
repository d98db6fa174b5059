// Opening a title's sound file for libsndfile by what it is: only a regular
// file of at most kLargestSoundFile bytes is handed to the decoder, so that a
// FIFO never holds the audio service and a huge file is refused unread.
#pragma once
#include <cstdint>
#include <string>

#include <sndfile.h>

#include "Platform/AudioMPI.h"

namespace Platform {
namespace Audio {

// The file at path opened for reading with info filled in; null with why set
// when it is no regular file of at most kLargestSoundFile bytes (e.g. "it is
// a FIFO, not a regular file"; refused is then true), cannot be opened (the
// system's reason), or is no sound libsndfile decodes (its reason).
SNDFILE* openSoundFile(const std::string& path, SF_INFO& info, std::string& why, bool& refused);

}  // namespace Audio
}  // namespace Platform
