// The content-pack record.
#include "ZogKart/GameObjects/PlayerProfile/MicromodState.h"

#include "General/Debug/Assert.h"
#include "ZogKart/GameObjects/GameServices.h"
#include "ZogKart/GameObjects/PlayerProfile/MicroMod.h"
#include "ZogKart/GameObjects/PlayerProfile/ProfileDataReader.h"
#include "ZogKart/GameObjects/PlayerProfile/ProfileDataWriter.h"

// Bit i is set for each music pack (types 0 to 2) present now. With packs 0 and 2 present,
// mPresent is 0b101 = 5.
MicromodState::MicromodState() {
    MicroMod* mm = GetGameServices().microMod;
    QZK_ASSERT_MSG(mm != nullptr, "mm != __null");
    for (int i = 0; i < 3; ++i)
        if (mm->isExist(static_cast<MICROMOD_TYPE>(i))) mPresent |= 1u << i;
}

void MicromodState::serialize(ProfileDataWriter& writer) {
    // Saves the packs present now, so the next start-up reads them back as the ones seen before.
    writer.Write(int32_t{1});
    writer.Write(mPresent);
}

bool MicromodState::deserialize(ProfileDataReader& reader) {
    int32_t key = 0;
    if (!reader.Read(key) || key != 1) return false;
    // The saved mask goes to mSeen, not mPresent, so isNewDownloadExist compares the packs present
    // now with those of the previous start-up.
    reader.Read(mSeen);
    return true;
}
