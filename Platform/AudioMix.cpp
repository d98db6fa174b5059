// Rendering of the stand-in audio service's channels into one WAV file.
#include "Platform/AudioMix.h"

#include <algorithm>
#include <cstring>

#include <sndfile.h>

#include "Platform/AtomicFile.h"

namespace Platform {

namespace {

const uint64_t kLongestMixUs = 600u * 1000000u;

struct Decoded {
    std::vector<float> samples;  // interleaved
    int channels = 0;
    int rate = 0;
    sf_count_t frames = 0;
};

Decoded decode(const std::string& path) {
    Decoded d;
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    if (f == nullptr) return d;
    if (info.frames > 0 && info.channels > 0 && info.samplerate > 0) {
        d.samples.resize(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
        d.frames = sf_readf_float(f, d.samples.data(), info.frames);
        d.channels = info.channels;
        d.rate = info.samplerate;
    }
    sf_close(f);
    return d;
}

// A growable in-memory file for libsndfile's virtual I/O.
struct MemoryFile {
    std::string bytes;
    sf_count_t pos = 0;
};

sf_count_t memLength(void* u) { return static_cast<sf_count_t>(static_cast<MemoryFile*>(u)->bytes.size()); }
sf_count_t memSeek(sf_count_t offset, int whence, void* u) {
    MemoryFile* m = static_cast<MemoryFile*>(u);
    sf_count_t base = whence == SEEK_CUR ? m->pos : whence == SEEK_END ? memLength(u) : 0;
    m->pos = std::max<sf_count_t>(0, base + offset);
    return m->pos;
}
sf_count_t memRead(void* ptr, sf_count_t count, void* u) {
    MemoryFile* m = static_cast<MemoryFile*>(u);
    sf_count_t n = std::max<sf_count_t>(0, std::min(count, memLength(u) - m->pos));
    if (n > 0) std::memcpy(ptr, m->bytes.data() + m->pos, static_cast<size_t>(n));
    m->pos += n;
    return n;
}
sf_count_t memWrite(const void* ptr, sf_count_t count, void* u) {
    MemoryFile* m = static_cast<MemoryFile*>(u);
    size_t end = static_cast<size_t>(m->pos + count);
    if (end > m->bytes.size()) m->bytes.resize(end);
    std::memcpy(m->bytes.data() + m->pos, ptr, static_cast<size_t>(count));
    m->pos += count;
    return count;
}
sf_count_t memTell(void* u) { return static_cast<MemoryFile*>(u)->pos; }

}  // namespace

void AudioMix::enable(int sampleRate) {
    mRate = std::clamp(sampleRate, 8000, 192000);
    mTracks.clear();
}

size_t AudioMix::startChannel(const std::string& path, uint64_t startUs, uint64_t lengthUs,
                              uint64_t plays, int volume, int pan) {
    if (!enabled()) return SIZE_MAX;
    mTracks.push_back(Track{path, startUs, lengthUs, plays, volume, pan, {}});
    return mTracks.size() - 1;
}

void AudioMix::change(size_t index, uint64_t t, Kind kind, int value) {
    if (index >= mTracks.size()) return;
    mTracks[index].changes.push_back(Change{t, kind, value});
}

// Plays the track's file from its start through its changes into out, which
// begins at t0 and holds stereo frames at the mix rate.
void AudioMix::render(const Track& track, uint64_t t0, uint64_t endUs, std::vector<float>& out) const {
    Decoded d = decode(track.path);
    if (d.frames <= 0) return;
    const uint64_t rate = static_cast<uint64_t>(mRate);
    const uint64_t outFrames = out.size() / 2;
    bool playing = true;
    int volume = track.volume, pan = track.pan;
    uint64_t played = 0;  // content time already played, in microseconds
    uint64_t t = track.startUs;
    uint64_t lastUs = track.plays == 0 ? UINT64_MAX : track.lengthUs * track.plays;
    auto segment = [&](uint64_t until) {
        until = std::min(until, endUs);
        if (!playing || until <= t) return;
        float gain = static_cast<float>(volume) / 100.0f;
        float left = gain * (pan <= 0 ? 1.0f : static_cast<float>(100 - pan) / 100.0f);
        float right = gain * (pan >= 0 ? 1.0f : static_cast<float>(100 + pan) / 100.0f);
        // Output frames whose time lies in [t, until): the first one rounded up.
        uint64_t first = ((t - t0) * rate + 999999u) / 1000000u;
        for (uint64_t i = first; i < (until - t0) * rate / 1000000u && i < outFrames; ++i) {
            uint64_t at = played + (i * 1000000u / rate - (t - t0));
            if (at >= lastUs) break;
            uint64_t frame = (at * static_cast<uint64_t>(d.rate) / 1000000u) % static_cast<uint64_t>(d.frames);
            const float* s = &d.samples[frame * static_cast<uint64_t>(d.channels)];
            float l = s[0], r = d.channels > 1 ? s[1] : s[0];
            out[2 * i] += l * left;
            out[2 * i + 1] += r * right;
        }
        played += until - t;
    };
    for (const Change& c : track.changes) {
        segment(c.t);
        t = std::max(t, c.t);
        switch (c.kind) {
            case Kind::Pause: playing = false; break;
            case Kind::Resume: playing = true; break;
            case Kind::Volume: volume = c.value; break;
            case Kind::Pan: pan = c.value; break;
            case Kind::End: return;
        }
    }
    segment(endUs);
}

bool AudioMix::write(const std::string& path, uint64_t endUs) const {
    if (!enabled() || mTracks.empty()) return false;
    uint64_t t0 = mTracks.front().startUs;
    endUs = std::min(std::max(endUs, t0), t0 + kLongestMixUs);
    std::vector<float> out(static_cast<size_t>((endUs - t0) * static_cast<uint64_t>(mRate) / 1000000u) * 2, 0.0f);
    for (const Track& track : mTracks) render(track, t0, endUs, out);
    for (float& v : out) v = std::clamp(v, -1.0f, 1.0f);

    MemoryFile mem;
    SF_VIRTUAL_IO io{memLength, memSeek, memRead, memWrite, memTell};
    SF_INFO info{};
    info.samplerate = mRate;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* sf = sf_open_virtual(&io, SFM_WRITE, &info, &mem);
    if (sf == nullptr) return false;
    sf_writef_float(sf, out.data(), static_cast<sf_count_t>(out.size() / 2));
    sf_close(sf);

    FILE* f = fopenAtomic(path.c_str(), "wb");
    if (f == nullptr) return false;
    bool ok = std::fwrite(mem.bytes.data(), 1, mem.bytes.size(), f) == mem.bytes.size();
    return fcloseAtomic(f) == 0 && ok;
}

}  // namespace Platform
