// Record 3: which of the four once-only in-race tutorials were shown.
#pragma once
#include <bitset>

#include "General/Debug/Assert.h"

#include "ZogKart/GameObjects/PlayerProfile/ISerializable.h"
#include "ZogKart/GameObjects/PlayerProfile/ProfileData.h"

// Its key 3 comes from the ProfileData base; one flag per tutorial, indexed by TutorialID.
class TutorialRecord : public ISerializable, public ProfileData<3> {
public:
    enum TutorialID : int {
        tiPowerUp = 0,
        tiJellyFishCA = 1,
        tiJellyFishWA = 2,
        tiWordBuilder = 3,
        tiNum = 4,
    };

    bool isPlayed(TutorialID id) const { return mPlayed[index(id)]; }
    void setPlayed(TutorialID id) { mPlayed[index(id)] = true; }
    void serialize(ProfileDataWriter& writer) override;
    bool deserialize(ProfileDataReader& reader) override;

private:
    // tiNum only counts the tutorials and is not a valid id; every use of mPlayed goes through
    // this check.
    static size_t index(TutorialID id) {
        QZK_ASSERT(id >= 0 && id < tiNum);
        return static_cast<size_t>(id);
    }

    // All four flags start false, as a default-constructed bitset does.
    std::bitset<tiNum> mPlayed;
};
