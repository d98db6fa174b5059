// Record 1: which content packs were present at the previous start-up, so
// that a newly downloaded pack can be announced.
#pragma once
#include <cstdint>

#include "ZogKart/GameObjects/PlayerProfile/ISerializable.h"
#include "ZogKart/GameObjects/PlayerProfile/ProfileData.h"

class MicromodState : public ISerializable, public ProfileData<1> {
public:
    // Takes the present packs from the game manager's content-pack object.
    MicromodState();
    // The packs present now that were absent at the previous start-up.
    uint32_t isNewDownloadExist() const { return mPresent & ~mSeen; }
    void serialize(ProfileDataWriter& writer) override;
    bool deserialize(ProfileDataReader& reader) override;

private:
    uint32_t mPresent = 0;
    uint32_t mSeen = 0;
};
