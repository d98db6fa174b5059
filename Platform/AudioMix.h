// What the stand-in audio service's channels played, kept so that a run can
// be listened to: each channel's file, start, pauses, volume and pan changes
// and end, rendered on request into one stereo 16-bit WAV file.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Platform {

class AudioMix {
public:
    enum class Kind { Pause, Resume, Volume, Pan, End };

    // Starts keeping channels, rendered at sampleRate (8000..192000).
    void enable(int sampleRate);
    bool enabled() const { return mRate > 0; }
    // The record of a new channel; SIZE_MAX while the mix is off.
    size_t startChannel(const std::string& path, uint64_t startUs, uint64_t lengthUs,
                        uint64_t plays, int volume, int pan);
    // A change of channel index at time t; ignored for SIZE_MAX.
    void change(size_t index, uint64_t t, Kind kind, int value);
    // Renders everything from the first start to endUs (at most ten minutes)
    // and writes it through the atomic file write; false when there is
    // nothing to write or the file cannot be written.
    bool write(const std::string& path, uint64_t endUs) const;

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
    void render(const Track& track, uint64_t t0, uint64_t endUs, std::vector<float>& out) const;

    int mRate = 0;
    std::vector<Track> mTracks;
};

}  // namespace Platform
