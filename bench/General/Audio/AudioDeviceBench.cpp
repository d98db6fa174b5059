// One update of the audio device with 200 cues loaded and 13 looping
// instances playing (3 Ogg, 10 WAV, some of them positioned), on the audio
// service stand-in and the virtual clock.
#include <benchmark/benchmark.h>
#include <sndfile.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "General/Audio/CasporeAudioDevice.h"
#include "Platform/AudioMPI.h"
#include "Platform/Control/Clock.h"
#include "Platform/SystemData.h"
#include "tests/Support/Services.h"

namespace {

// Writes one second of a mono sine tone: 8000 frames at 8000 frames per second, each
// 0.3·sin(0.2·i), in whatever format libsndfile is given. If the file cannot be opened, it returns
// without writing anything.
void writeTone(const std::string& path, int format) {
    SF_INFO info{};
    info.samplerate = 8000;
    info.channels = 1;
    info.format = format;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    if (f == nullptr) return;
    std::vector<float> s(8000);
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.3f * std::sin(static_cast<float>(i) * 0.2f);
    sf_writef_float(f, s.data(), static_cast<sf_count_t>(s.size()));
    sf_close(f);
}

// Builds a throwaway title folder holding one WAV tone, one Ogg tone and a project of 200 cues.
// Each cue loops forever (LoopCount -1) over a single leaf.
void BM_AudioDeviceUpdate(benchmark::State& state) {
    char pattern[] = "/tmp/qzk_bench_audio_XXXXXX";
    std::filesystem::path dir = mkdtemp(pattern);
    std::filesystem::create_directories(dir / "Data/Sound");
    writeTone((dir / "Data/Sound/w.wav").string(), SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    writeTone((dir / "Data/Sound/o.ogg").string(), SF_FORMAT_OGG | SF_FORMAT_VORBIS);
    std::string xml = "<P><G Volume=\"90\">";
    for (int i = 0; i < 200; ++i) {
        // Odd i picks the Ogg leaf, so cue1, cue3 and so on are Ogg, while cue0, cue2 and so on
        // are WAV.
        const char* leaf = i % 2 ? "<N Name=\"Ogg\" FileName=\"o.ogg\"/>" : "<N Name=\"Wave\" FileName=\"w.wav\"/>";
        xml += "<C Name=\"cue" + std::to_string(i) + "\" Usage=\"EAU_SFX\"><N Name=\"Loop\" LoopCount=\"-1\" Children=\"1\"/>" +
               leaf + "</C>";
    }
    xml += "</G></P>";
    std::ofstream((dir / "project.xml").string()) << xml;

    // The clock is switched to virtual before the device exists, so time moves only when
    // Clock::advance is called in the timed loop.
    Platform::Clock::setVirtual(true);
    CSystemData::Instance()->SetCurrentTitlePath(dir.string());
    // Undone newest first when the bench ends: the device, the stand-in's
    // sounds, the folder.
    qzk_test::Services life;
    // Registered first, so it runs last: the folder is removed only after the audio reset and the
    // device's own teardown.
    life.atEnd([dir] { std::filesystem::remove_all(dir); });
    life.atEnd([] { Platform::Audio::reset(); });
    CasporeAudioDevice* device = life.audioDevice((dir / "project.xml").string().c_str());
    device->UpdateListener3DAttributes({}, {}, Math3D::vec3(Fixed(), Fixed(), Fixed(1)), Math3D::vec3(Fixed(), Fixed(1), Fixed()));
    int started = 0;
    // i = 0, 2, 4 plays cue1, cue3 and cue5: three Ogg instances.
    for (int i = 0; i < 6; i += 2) started += device->PlaySoundCue("cue" + std::to_string(i + 1)) != 0;
    // i = 0 to 18 in steps of 2 plays ten even, WAV cues. When i is a multiple of 4 (0, 4, 8, 12,
    // 16) they start as 3D cues, otherwise as plain ones. Every cue is then placed at x = 5i, z =
    // 10, which brings the total to 3 + 10 = 13.
    for (int i = 0; i < 20; i += 2) {
        SoundCueID id = i % 4 ? device->PlaySoundCue("cue" + std::to_string(i)) : device->Play3DSoundCue("cue" + std::to_string(i));
        device->UpdateSoundCue3DAttributes(id, Math3D::vec3(Fixed(i * 5), Fixed(), Fixed(10)), {});
        started += id != 0;
    }
    // After SkipWithError the library runs no iterations of the timed loop.
    if (started != 13) state.SkipWithError("not every instance started");
    for (auto _ : state) {
        Platform::Clock::advance(33203);
        device->update(Fixed::fromRaw(136));
    }
    // Counts the channels still in use after the run; this is 13 when every looping instance
    // survived.
    state.counters["instances"] = static_cast<double>(device->getOggChannelUsed() + device->getWavChannelUsed());
}
BENCHMARK(BM_AudioDeviceUpdate);

}  // namespace
