// What the stand-in audio service's channels played, kept so that a run can
// be listened to: each channel's file, start, pauses, volume and pan changes
// and end, rendered on request into one stereo 16-bit WAV file, or piece by
// piece while the run goes on (the same samples either way). The mix keeps
// the clock's own times, as the event log does: its frame 0 sounds at the
// clock's time 0, so a sound logged at T is heard T into the file.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The platform library's interface stays visible when included by code
// built with hidden visibility.
#pragma GCC visibility push(default)

namespace Platform {

class AudioMix {
public:
    enum class Kind { Pause, Resume, Volume, Pan, End };

    // The longest mix written: the clock's first ten minutes.
    static constexpr uint64_t kLongestMixUs = 600u * 1000000u;

    // Starts keeping channels, rendered at sampleRate (8000..192000).
    void enable(int sampleRate);
    bool enabled() const { return mRate > 0; }
    int rate() const { return mRate; }
    // The record of a new channel; SIZE_MAX while the mix is off.
    size_t startChannel(const std::string& path, uint64_t startUs, uint64_t lengthUs,
                        uint64_t plays, int volume, int pan);
    // A change of channel index at time t; ignored for SIZE_MAX.
    void change(size_t index, uint64_t t, Kind kind, int value);
    // Renders everything from the clock's time 0 to endUs (at most ten
    // minutes), silent before the first start, and writes it through the
    // atomic file write; false when there is nothing to write or the file
    // cannot be written.
    bool write(const std::string& path, uint64_t endUs) const;
    // Whether a channel was started since the mix was enabled.
    bool hasPlayed() const { return !mTracks.empty(); }
    // How long the run is by endUs, when that is past the longest mix
    // written; 0 when the whole run fits (or nothing was played).
    uint64_t cutAt(uint64_t endUs) const;
    // Appends to out the interleaved stereo samples of the mix's frames from
    // first (frame 0 sounds at the clock's time 0) up to the last frame
    // before endUs, as write stores them; returns the frame after the last
    // one appended (first when there is none, or nothing was played yet).
    uint64_t renderPcm(uint64_t first, uint64_t endUs, std::vector<int16_t>& out) const;

private:
    struct Change {
        uint64_t t;
        Kind kind;
        int value;
    };
    struct Track {
        std::string path;
        uint64_t startUs, lengthUs, plays;
        int volume, pan;
        std::vector<Change> changes;
    };
    struct Decoded {
        std::vector<float> samples;  // interleaved
        int channels = 0;
        int rate = 0;
        int64_t frames = 0;
    };
    const Decoded& decoded(const std::string& path) const;
    void render(const Track& track, uint64_t first, uint64_t endUs, std::vector<float>& out) const;

    int mRate = 0;
    std::vector<Track> mTracks;
    mutable std::map<std::string, Decoded> mFiles;  // each file decoded once
};

}  // namespace Platform

#pragma GCC visibility pop
