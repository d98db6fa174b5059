// Fuzzes the loading of a track's image pair. The input is a 4-byte
// little-endian length n, then n bytes of collision image, then the
// graphics image. A loaded track is driven once over its sections.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "RacingEngine/Track/LaneOnTrack.h"
#include "RacingEngine/Track/TrackInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    uint32_t n;
    std::memcpy(&n, data, 4);
    data += 4;
    size -= 4;
    if (n > size) n = static_cast<uint32_t>(size);
    std::vector<uint8_t> collision(data, data + n), graphics(data + n, data + size);
    TrackInfo info;
    if (!info.prepare(std::move(collision), std::move(graphics))) return 0;
    gTrackInfo = &info;
    for (int i = 0; i < info.getNumSections() && i < 64; ++i) {
        const TrackSection* s = info.getTrackSection(i);
        Vector3Fx out;
        s->computeGroundPosition(4096, s->mLength / 2, out);
        LaneOnTrack lane;
        lane.init(s, 4096, -4096);
        lane.updateLaneOnTrack(s->mLength, 4096, True, True, True);
    }
    gTrackInfo = nullptr;
    return 0;
}
