// Issuing, ordering and storing the badges.
#include "ZogKart/GameObjects/PlayerProfile/BadgeRecord.h"

#include "General/Base/Singleton.h"
#include "ZogKart/GameObjects/Badges/BadgeManager.h"
#include "ZogKart/GameObjects/GameServices.h"
#include "ZogKart/GameObjects/PlayerProfile/ProfileDataReader.h"
#include "ZogKart/GameObjects/PlayerProfile/ProfileDataWriter.h"

BadgeRecord::BadgeRecord() = default;

void BadgeRecord::issueBadge(BadgeID id) {
    // A badge issued twice is ignored, so its order, the count, the popup queue and the device
    // report each happen once.
    if (isBadgeIssued(id)) return;
    Entry& e = mEntries[id];
    e.issued = true;
    // The post-increment gives the first badge order 0 and the next 1. mIssuedCount always equals
    // the number of issued entries.
    e.order = mIssuedCount++;
    Singleton<BadgeManager, Tag_Singleton_Manual>::instance()->addBadge(id);
    // The device is told only when a logAchievement callback is set.
    if (auto log = GetGameServices().logAchievement) log(badgeAchievementNumber(id));
}

// Insertion sort by issue order, greatest first; equal orders keep their
// ascending ids.
void BadgeRecord::sort(int* ids) const {
    // ids must hold BADGE_NUM ints. Orders id0 -1, id1 2, id2 0, id3 -1 give 1, 2, 0, 3: unissued
    // badges (-1) sink, and the strict < keeps ties in id order.
    for (int i = 0; i < BADGE_NUM; ++i) ids[i] = i;
    for (int i = 1; i < BADGE_NUM; ++i) {
        int id = ids[i];
        int j = i;
        while (j > 0 && mEntries[ids[j - 1]].order < mEntries[id].order) {
            ids[j] = ids[j - 1];
            --j;
        }
        ids[j] = id;
    }
}

void BadgeRecord::serialize(ProfileDataWriter& writer) {
    // Written in the order deserialize reads: the key, the count, then issued and order for each
    // entry.
    writer.Write(int32_t{4});
    writer.Write(mIssuedCount);
    for (const Entry& e : mEntries) {
        writer.Write(e.issued);
        writer.Write(e.order);
    }
}

// Each entry is taken whole (8 bytes) or not at all.
bool BadgeRecord::deserialize(ProfileDataReader& reader) {
    int32_t key = 0;
    // A missing or wrong key rejects the record before anything is read into it.
    if (!reader.Read(key) || key != 4) return false;
    reader.Read(mIssuedCount);
    for (Entry& e : mEntries) {
        // When the data ends early, the remaining entries keep their values, and the record still
        // counts as read.
        if (!reader.Reserve(8)) break;
        reader.Read(e.issued);
        reader.Read(e.order);
    }
    return true;
}
