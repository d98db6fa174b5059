// Rendering of the stand-in audio service's channels into one WAV file.
#include "Platform/AudioMix.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <sndfile.h>

#include "Platform/AtomicFile.h"
#include "Platform/SoundFile.h"

namespace Platform {

namespace {

// A sound file holds at most this many channels (libsndfile's own limit)
// and is read at most at this rate; a header beyond either is refused.
const int kMostChannels = 1024;
const int kHighestFileRate = 655350;
// Frames decoded at a time.
const sf_count_t kDecodeBlockFrames = 16384;

// Sums above the knee bend smoothly towards the ceiling, so that voices,
// music and effects heard together never reach full scale (no clipping);
// quieter sums pass unchanged.
const float kKnee = 0.6f;
const float kCeiling = 0.95f;

float limited(float v) {
    const float a = std::fabs(v);
    if (a <= kKnee) return v;
    const float room = kCeiling - kKnee;
    return std::copysign(kKnee + room * std::tanh((a - kKnee) / room), v);
}

int16_t toPcm16(float v) { return static_cast<int16_t>(std::lrint(limited(v) * 32767.0f)); }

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
    mFiles.clear();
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

// The header's frame count is not trusted to size anything: the file is
// decoded block by block, as far as its samples really go, and no further
// than the longest mix can play. A channel count beyond what a sound file
// can hold refuses the file.
const AudioMix::Decoded& AudioMix::decoded(const std::string& path) const {
    auto found = mFiles.find(path);
    if (found != mFiles.end()) return found->second;
    Decoded& d = mFiles[path];
    SF_INFO info{};
    std::string why;
    bool refused = false;
    SNDFILE* f = Audio::openSoundFile(path, info, why, refused);
    if (f == nullptr) return d;
    if (info.frames > 0 && info.channels > 0 && info.channels <= kMostChannels && info.samplerate > 0 &&
        info.samplerate <= kHighestFileRate) {
        const sf_count_t most = std::min<sf_count_t>(
            info.frames, static_cast<sf_count_t>(info.samplerate) * static_cast<sf_count_t>(kLongestMixUs / 1000000u));
        const size_t width = static_cast<size_t>(info.channels);
        sf_count_t frames = 0;
        while (frames < most) {
            const sf_count_t want = std::min<sf_count_t>(kDecodeBlockFrames, most - frames);
            d.samples.resize(static_cast<size_t>(frames + want) * width);
            const sf_count_t got = sf_readf_float(f, d.samples.data() + static_cast<size_t>(frames) * width, want);
            if (got <= 0) break;
            frames += got;
        }
        d.samples.resize(static_cast<size_t>(frames) * width);
        d.samples.shrink_to_fit();
        d.frames = frames;
        d.channels = info.channels;
        d.rate = info.samplerate;
    }
    sf_close(f);
    return d;
}

// Plays the track's file from its start through its changes into out, which
// holds stereo frames at the mix rate from the mix's frame first on.
void AudioMix::render(const Track& track, uint64_t first, uint64_t endUs, std::vector<float>& out) const {
    const uint64_t rate = static_cast<uint64_t>(mRate);
    const uint64_t outEnd = first + out.size() / 2;
    // A track that ended before the first frame asked for adds nothing.
    if (!track.changes.empty() && track.changes.back().kind == Kind::End &&
        track.changes.back().t * rate < first * 1000000u)
        return;
    const Decoded& d = decoded(track.path);
    if (d.frames <= 0) return;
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
        uint64_t from = std::max((t * rate + 999999u) / 1000000u, first);
        for (uint64_t i = from; i < until * rate / 1000000u && i < outEnd; ++i) {
            uint64_t at = played + (i * 1000000u / rate - t);
            if (at >= lastUs) break;
            uint64_t frame = (at * static_cast<uint64_t>(d.rate) / 1000000u) % static_cast<uint64_t>(d.frames);
            const float* s = &d.samples[frame * static_cast<uint64_t>(d.channels)];
            float l = s[0], r = d.channels > 1 ? s[1] : s[0];
            out[2 * (i - first)] += l * left;
            out[2 * (i - first) + 1] += r * right;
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

uint64_t AudioMix::renderPcm(uint64_t first, uint64_t endUs, std::vector<int16_t>& out) const {
    if (!enabled() || mTracks.empty()) return first;
    const uint64_t end = endUs * static_cast<uint64_t>(mRate) / 1000000u;
    if (end <= first) return first;
    std::vector<float> mixed(static_cast<size_t>(end - first) * 2, 0.0f);
    for (const Track& track : mTracks) render(track, first, endUs, mixed);
    out.reserve(out.size() + mixed.size());
    for (float v : mixed) out.push_back(toPcm16(v));
    return end;
}

uint64_t AudioMix::cutAt(uint64_t endUs) const { return hasPlayed() && endUs > kLongestMixUs ? endUs : 0; }

bool AudioMix::write(const std::string& path, uint64_t endUs) const {
    if (!enabled() || mTracks.empty()) return false;
    std::vector<int16_t> pcm;
    renderPcm(0, std::min(endUs, kLongestMixUs), pcm);

    MemoryFile mem;
    SF_VIRTUAL_IO io{memLength, memSeek, memRead, memWrite, memTell};
    SF_INFO info{};
    info.samplerate = mRate;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* sf = sf_open_virtual(&io, SFM_WRITE, &info, &mem);
    if (sf == nullptr) return false;
    sf_writef_short(sf, pcm.data(), static_cast<sf_count_t>(pcm.size() / 2));
    sf_close(sf);

    FILE* f = fopenAtomic(path.c_str(), "wb");
    if (f == nullptr) return false;
    bool ok = std::fwrite(mem.bytes.data(), 1, mem.bytes.size(), f) == mem.bytes.size();
    return fcloseAtomic(f) == 0 && ok;
}

}  // namespace Platform
