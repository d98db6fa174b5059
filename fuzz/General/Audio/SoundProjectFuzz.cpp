// Fuzzes the sound project loader: the input is written to a file and loaded
// as the project of an audio device, and then every cue it holds is started
// once (walking its node graph) and stopped.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include <unistd.h>

#include "General/Audio/CasporeAudioDevice.h"
#include "General/Audio/SoundCue.h"
#include "General/Audio/SoundNodeBase.h"
#include "Platform/AudioMPI.h"
#include "fuzz/Support/ScratchFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path =
        std::string(qzk_fuzz::scratchFolder()) + "/qzk_fuzz_" + std::to_string(getpid()) + ".soundproject";
    // The file goes when the fuzzer ends (the scratch folder may be memory).
    static const bool cleanup = std::atexit([] { std::remove(path.c_str()); }) == 0;
    (void)cleanup;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);

    CasporeAudioDevice* device = CasporeAudioDevice::sCreate();
    device->Initialize(path.c_str());
    std::vector<std::string> names;
    for (const auto& [hash, cue] : device->getSoundProject()->getSoundCues()) {
        names.push_back(cue->getName());
        for (int i = 0; i < cue->getNumSoundNodes(); ++i) {
            SoundNodeBase* n = cue->getNodeByIndex(i);
            (void)n->getNodeTypeString();
            for (int c = 0; c <= n->getNumChild(); ++c) (void)n->getChild(c);
        }
    }
    for (const std::string& name : names) device->PlaySoundCue(name);
    device->update(Fixed::fromRaw(136));
    AudioDevice::sDestroy();
    Platform::Audio::reset();
    return 0;
}
