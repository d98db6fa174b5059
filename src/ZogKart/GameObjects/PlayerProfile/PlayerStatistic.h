// Record 5: the 18 statistics items (race records, counts behind badges,
// favourites, play time, the two volumes), read and changed by the game.
#pragma once
#include <cstdint>
#include <vector>

#include "ZogKart/GameObjects/PlayerProfile/ISerializable.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerStatisticItem.h"
#include "ZogKart/GameObjects/PlayerProfile/ProfileData.h"

class PlayerStatistic : public ISerializable, public ProfileData<5> {
public:
    enum Item : int {
        TRACK_INFOS = 0,         // AllTrackInfos
        PLAY_TIME = 1,           // int32, fx32 seconds
        POWERUP_USED = 2,        // int32
        GADGET_CLEARED = 3,      // AllGadgetInfos
        CHARACTER_FINISHED = 4,  // AllCharacterInfos
        TOTAL_CA = 5,            // int32
        LONGEST_CA_RUN = 6,      // int32
        FAVOURITE_DRIVER = 7,    // int32, driver type
        CURRENT_CA_RUN = 8,      // int32
        MOST_WINS_TRACK = 9,     // int32, track id
        CUP_BEST = 10,           // CupBestTime
        TOURNAMENT_TIME = 11,    // int32, fx32 seconds; kNoCupTime (-1) once a race left the cup without a time
        ANCHOR_HITS = 12,        // int32
        LIFERING_HITS = 13,      // int32
        MOST_RACED_TRACK = 14,   // int32, track id
        MUSIC_VOLUME = 15,       // int32, 0 to 10
        SFX_VOLUME = 16,         // int32, 0 to 10
        EXPANSION_NOTICE = 17,   // bool
        ITEM_NUM = 18,
    };
    static constexpr int32_t kMaxVolume = 10;

    PlayerStatistic();
    ~PlayerStatistic() override;
    PlayerStatistic(const PlayerStatistic&) = delete;
    PlayerStatistic& operator=(const PlayerStatistic&) = delete;

    ISerializable* getItem(int index) const { return mItems[static_cast<size_t>(index)]; }
    // The item converted to its instance, e.g. item<int32_t>(PLAY_TIME).
    template <class T>
    PlayerStatisticItem<T>* item(int index) const {
        return static_cast<PlayerStatisticItem<T>*>(getItem(index));
    }
    template <class T>
    T& value(int index) const {
        return item<T>(index)->value();
    }

    void serialize(ProfileDataWriter& writer) override;
    bool deserialize(ProfileDataReader& reader) override;

private:
    void clampLoaded();

    std::vector<ISerializable*> mItems;
};
