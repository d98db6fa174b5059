// ExtraCoinMan: the groups.
#include "RacingEngine/GamePlay/TrackObject/ExtraCoinMan.h"

#include "General/Debug/Trace.h"

ExtraCoinMan* ExtraCoinMan::theMan() {
    static ExtraCoinMan man;
    return &man;
}

void ExtraCoinMan::attachCoin(ExtraCoin* coin, int32_t group) {
    if (coin == nullptr) {
        TRACE("ExtraCoinMan::attachCoin: no coin for group %d", group);
        return;
    }
    mGroups[group].push_back(coin);
}

const std::vector<ExtraCoin*>* ExtraCoinMan::getGroup(int32_t group) const {
    auto it = mGroups.find(group);
    return it != mGroups.end() ? &it->second : nullptr;
}
