// Fuzzes the sound project loader: the input is written to a file and loaded
// as the project of an audio device, and then every cue it holds is started
// once (walking its node graph) and stopped.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "General/Audio/CasporeAudioDevice.h"
#include "General/Audio/SoundCue.h"
#include "General/Audio/SoundNodeBase.h"
#include "Platform/AudioMPI.h"
#include "fuzz/Support/ScratchFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const qzk_fuzz::ScratchFile file(".soundproject");
    if (!file.write(data, size)) return 0;

    CasporeAudioDevice* device = CasporeAudioDevice::sCreate();
    device->Initialize(file.path().c_str());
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
