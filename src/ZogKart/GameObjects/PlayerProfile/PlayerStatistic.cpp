// The statistics record: its items in order, and the ranges a loaded value
// must keep for the code that indexes tables or sets volumes with it.
#include "ZogKart/GameObjects/PlayerProfile/PlayerStatistic.h"

#include <algorithm>

namespace {

// Anything outside 0 to count−1 becomes 0. With count 7, both -1 and 7 become 0, while 6 is kept.
void zeroOutside(int32_t& v, int32_t count) {
    if (v < 0 || v >= count) v = 0;
}

}  // namespace

PlayerStatistic::PlayerStatistic() {
    // The order must match the Item enum, because it is also the order in the file. Both volumes
    // start at 10 and the expansion notice starts off.
    mItems = {
        new PlayerStatisticItem<AllTrackInfos>(),
        new PlayerStatisticItem<int32_t>(0),
        new PlayerStatisticItem<int32_t>(0),
        new PlayerStatisticItem<AllGadgetInfos>(),
        new PlayerStatisticItem<AllCharacterInfos>(),
        new PlayerStatisticItem<int32_t>(0),
        new PlayerStatisticItem<int32_t>(0),
        new PlayerStatisticItem<int32_t>(0),
        new PlayerStatisticItem<int32_t>(0),
        new PlayerStatisticItem<int32_t>(0),
        new PlayerStatisticItem<CupBestTime>(),
        new PlayerStatisticItem<int32_t>(0),
        new PlayerStatisticItem<int32_t>(0),
        new PlayerStatisticItem<int32_t>(0),
        new PlayerStatisticItem<int32_t>(0),
        new PlayerStatisticItem<int32_t>(kMaxVolume),
        new PlayerStatisticItem<int32_t>(kMaxVolume),
        new PlayerStatisticItem<bool>(false),
    };
}

PlayerStatistic::~PlayerStatistic() {
    for (ISerializable* i : mItems) delete i;
}

// Writes the key, then each item in enum order with no separators.
void PlayerStatistic::serialize(ProfileDataWriter& writer) {
    writer.Write(int32_t{5});
    for (ISerializable* i : mItems) i->serialize(writer);
}

bool PlayerStatistic::deserialize(ProfileDataReader& reader) {
    int32_t key = 0;
    if (!reader.Read(key) || key != 5) return false;
    // An item whose bytes are not all there keeps its default.
    for (ISerializable* i : mItems)
        if (!i->deserialize(reader)) break;
    // Clamping runs after any load, partial or not, so every value used to index a table or set a
    // volume is in range. The record never reports failure once the key matches.
    clampLoaded();
    return true;
}

// Volumes to 0..10; driver types outside 0..6 and track ids outside 0..16
// become 0.
void PlayerStatistic::clampLoaded() {
    // A volume of 15 becomes 10, and -3 becomes 0.
    for (int v : {MUSIC_VOLUME, SFX_VOLUME}) value<int32_t>(v) = std::clamp(value<int32_t>(v), 0, kMaxVolume);
    zeroOutside(value<int32_t>(FAVOURITE_DRIVER), kStatDriverNum);
    zeroOutside(value<int32_t>(MOST_WINS_TRACK), kStatTrackNum);
    zeroOutside(value<int32_t>(MOST_RACED_TRACK), kStatTrackNum);
    // Every track's three best-driver fields must name a valid driver type.
    for (TrackRecord& t : value<AllTrackInfos>(TRACK_INFOS).track) {
        zeroOutside(t.bestRaceDriver, kStatDriverNum);
        zeroOutside(t.bestLapDriver, kStatDriverNum);
        zeroOutside(t.bestCorrectDriver, kStatDriverNum);
    }
    CupBestTime& cups = value<CupBestTime>(CUP_BEST);
    // The same check applies to each cup's best-time and best-rank drivers.
    for (int c = 0; c < kStatCupNum; ++c) {
        zeroOutside(cups.bestTimeDriver[c], kStatDriverNum);
        zeroOutside(cups.bestRankDriver[c], kStatDriverNum);
    }
}
