// The tutorial record.
#include "ZogKart/GameObjects/PlayerProfile/TutorialRecord.h"

#include "ZogKart/GameObjects/PlayerProfile/ProfileDataReader.h"
#include "ZogKart/GameObjects/PlayerProfile/ProfileDataWriter.h"

// Key 3, then one bool word per tutorial in TutorialID order: 5 words, 20 bytes.
void TutorialRecord::serialize(ProfileDataWriter& writer) {
    writer.Write(int32_t{3});
    for (size_t i = 0; i < tiNum; ++i) writer.Write(bool(mPlayed[i]));
}

// A missing or wrong key fails the record; a missing flag keeps its current value, yet the record
// still returns true.
bool TutorialRecord::deserialize(ProfileDataReader& reader) {
    int32_t key = 0;
    if (!reader.Read(key) || key != 3) return false;
    for (size_t i = 0; i < tiNum; ++i) {
        bool played = false;
        if (reader.Read(played)) mPlayed[i] = played;
    }
    return true;
}
