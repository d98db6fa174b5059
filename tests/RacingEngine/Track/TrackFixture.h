// Tracks for the track tests: images written by qzk_trackgen (or its
// library) and loaded as the current track, byte patches of those images,
// and the race direction of the game logic data.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Track/TrackInfo.h"
#include "tests/Support/Services.h"
#include "tools/trackgen/TrackGen.h"

namespace trk {

constexpr int32_t ONE = 4096;
inline int32_t fx(double v) { return static_cast<int32_t>(v * 4096.0 + (v < 0 ? -0.5 : 0.5)); }

using Bytes = std::vector<uint8_t>;

inline uint32_t get32(const Bytes& b, size_t at) {
    uint32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}
inline void put32(Bytes& b, size_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); }
inline void put16(Bytes& b, size_t at, uint16_t v) { std::memcpy(b.data() + at, &v, 2); }

// The two images of a generated track.
struct Images {
    Bytes collision;
    Bytes graphics;
};
// The options of a straight road along +z: sections 10 long, half width 8,
// its right side at -x.
inline trackgen::Options straight(int sections) {
    trackgen::Options o;
    o.ring = false;
    o.sections = sections;
    o.length = 10.0;
    return o;
}

// Runs the generator tool with args (options only) and reads both images.
Images runGenerator(const std::string& args);
// The same through the generator's library.
Images generate(const trackgen::Options& options);

// A loaded track published as gTrackInfo for the life of the object.
class LoadedTrack {
public:
    explicit LoadedTrack(Images images);
    ~LoadedTrack();
    LoadedTrack(const LoadedTrack&) = delete;
    LoadedTrack& operator=(const LoadedTrack&) = delete;

    const TrackSection* section(int i) const { return info.getTrackSection(i); }
    // The section for tests that change its fields.
    TrackSection* edit(int i) { return const_cast<TrackSection*>(info.getTrackSection(i)); }

    TrackInfo info;
    bool loaded = false;
};

// Game logic data with the race direction set, for the life of the object.
class RaceDirection {
public:
    explicit RaceDirection(bool reversed);
    void set(bool reversed) { GameLogicData::sm_instance->getRaceSettings().mReverse = reversed ? 1 : 0; }

private:
    qzk_test::Services life_;
};

}  // namespace trk
