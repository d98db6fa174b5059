// Record 7: which menu pages were visited, so a page plays its spoken
// introduction on the first visit only.
#pragma once
#include <cstdint>

#include "ZogKart/GameObjects/PlayerProfile/ISerializable.h"
#include "ZogKart/GameObjects/PlayerProfile/ProfileData.h"

class PageVisitRec : public ISerializable, public ProfileData<7> {
public:
    enum VisitPageID : int {
        VISIT_BADGES = 0,
        VISIT_KART_SELECTION = 1,
        VISIT_MICROMODS = 2,
        VISIT_STAGING_LIGHT = 3,
    };

    // Marks the page visited; true on the first visit.
    bool visit(VisitPageID id);
    void serialize(ProfileDataWriter& writer) override;
    bool deserialize(ProfileDataReader& reader) override;

private:
    uint32_t mVisited = 0;
};
