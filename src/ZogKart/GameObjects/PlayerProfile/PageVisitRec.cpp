// The page-visit record.
#include "ZogKart/GameObjects/PlayerProfile/PageVisitRec.h"

#include "ZogKart/GameObjects/PlayerProfile/ProfileDataReader.h"
#include "ZogKart/GameObjects/PlayerProfile/ProfileDataWriter.h"

// Each page owns one bit. VISIT_STAGING_LIGHT (3) is bit 8: the first call returns true, and every
// later call returns false.
bool PageVisitRec::visit(VisitPageID id) {
    uint32_t bit = 1u << id;
    bool first = (mVisited & bit) == 0;
    mVisited |= bit;
    return first;
}

void PageVisitRec::serialize(ProfileDataWriter& writer) {
    writer.Write(int32_t{7});
    writer.Write(mVisited);
}

bool PageVisitRec::deserialize(ProfileDataReader& reader) {
    int32_t key = 0;
    if (!reader.Read(key) || key != 7) return false;
    reader.Read(mVisited);
    return true;
}
