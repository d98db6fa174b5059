// Record 4: which badges were issued and in which order; the one way to
// award a badge (it is queued for the popup and reported to the device).
#pragma once
#include <cstdint>

#include "General/Debug/Assert.h"

#include "ZogKart/GameObjects/Badges/BadgeID.h"
#include "ZogKart/GameObjects/Badges/BadgeInfoTable.h"
#include "ZogKart/GameObjects/PlayerProfile/ISerializable.h"
#include "ZogKart/GameObjects/PlayerProfile/ProfileData.h"

class BadgeRecord : public ISerializable, public ProfileData<4> {
public:
    BadgeRecord();

    bool isBadgeIssued(BadgeID id) const { return entry(id).issued; }
    // The order the badge was issued in (0 for the first), -1 when not issued.
    int32_t issueOrder(BadgeID id) const { return entry(id).order; }
    int32_t issuedCount() const { return mIssuedCount; }
    void issueBadge(BadgeID id);
    BadgeInfo getBadgeInfo(BadgeID id) const { return badgeInfoRow(id); }
    // Fills ids[0..36]: issued badges, latest first, then the others by id.
    void sort(int* ids) const;

    void serialize(ProfileDataWriter& writer) override;
    bool deserialize(ProfileDataReader& reader) override;

private:
    struct Entry {
        bool issued = false;
        int32_t order = -1;
    };
    const Entry& entry(BadgeID id) const {
        QZK_ASSERT(id >= 0 && id < BADGE_NUM);
        return mEntries[id];
    }

    int32_t mIssuedCount = 0;
    Entry mEntries[BADGE_NUM];
};
