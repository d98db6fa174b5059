// Fuzzes the host's sound reading: a sound file's length (as a channel
// starts) and its decoding into the mix, for any bytes; the header's frame,
// channel and rate fields are the input's, and none of them may size a
// buffer beyond what the file holds. Seeds: a tone, spoken words and a
// stereo tone made as the sample title makes its sounds (sox, espeak-ng),
// and headers that claim a huge data chunk or a thousand channels.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Platform/AudioMPI.h"
#include "Platform/AudioMix.h"
#include "fuzz/Support/ScratchFolder.h"

// A damaged Ogg Vorbis header that libsndfile refuses leaves what libvorbis
// allocated for it behind inside the library (no handle ever reaches the
// host to close): that leak, and only it, is not a finding here.
extern "C" const char* __lsan_default_suppressions() { return "leak:libvorbis.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const qzk_fuzz::ScratchFile file("_sound");
    if (!file.write(data, size)) return 0;
    const std::string& path = file.path();

    const uint64_t lengthUs = Platform::Audio::fileLengthUs(path);
    if (lengthUs > (uint64_t{1} << 40)) std::abort();
    Platform::AudioMix mix;
    mix.enable(8000);
    // Two plays from time 0, half loud and to the left; the mix runs a
    // quarter of a second past the first play (or its whole length).
    const size_t channel = mix.startChannel(path, 0, lengthUs, 2, 50, -30);
    const uint64_t endUs = lengthUs < 250000 ? lengthUs + 250000 : 500000;
    mix.change(channel, endUs, Platform::AudioMix::Kind::End, 0);
    std::vector<int16_t> pcm;
    const uint64_t next = mix.renderPcm(0, endUs, pcm);
    if (pcm.size() != 2 * next) std::abort();
    return 0;
}
