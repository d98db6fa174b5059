// Record 3: which of the four once-only in-race tutorials were shown.
#pragma once
#include <bitset>

#include "General/Debug/Assert.h"

#include "ZogKart/GameObjects/PlayerProfile/ISerializable.h"
#include "ZogKart/GameObjects/PlayerProfile/ProfileData.h"

class TutorialRecord : public ISerializable, public ProfileData<3> {
public:
    enum TutorialID : int {
        TUTORIAL_POWERUP_HINT = 0,
        TUTORIAL_JELLYFISH_KEEP = 1,
        TUTORIAL_JELLYFISH_REJECT = 2,
        TUTORIAL_LETTER_GATES = 3,
        TUTORIAL_NUM = 4,
    };

    bool isPlayed(TutorialID id) const { return mPlayed[index(id)]; }
    void setPlayed(TutorialID id) { mPlayed[index(id)] = true; }
    void serialize(ProfileDataWriter& writer) override;
    bool deserialize(ProfileDataReader& reader) override;

private:
    static size_t index(TutorialID id) {
        QZK_ASSERT(id >= 0 && id < TUTORIAL_NUM);
        return static_cast<size_t>(id);
    }

    std::bitset<TUTORIAL_NUM> mPlayed;
};
