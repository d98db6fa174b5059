// ExtraCoinMan: the groups and showing them.
#include "RacingEngine/GamePlay/TrackObject/ExtraCoinMan.h"

#include <algorithm>

#include "General/Debug/Trace.h"
#include "RacingEngine/GamePlay/TrackObject/ExtraCoin.h"

// Built on first call and kept for the process; every caller shares the same groups.
ExtraCoinMan* ExtraCoinMan::theMan() {
    static ExtraCoinMan man;
    return &man;
}

void ExtraCoinMan::attachCoin(ExtraCoin* coin, int32_t group) {
    if (coin == nullptr) {
        TRACE("ExtraCoinMan::attachCoin: no coin for group %d", group);
        return;
    }
    // operator[] makes an empty group for a new id; the same coin attached twice is kept twice.
    mGroups[group].push_back(coin);
}

const std::vector<ExtraCoin*>* ExtraCoinMan::getGroup(int32_t group) const {
    auto it = mGroups.find(group);
    // The vector lives in the map; reset() invalidates the returned pointer.
    return it != mGroups.end() ? &it->second : nullptr;
}

void ExtraCoinMan::showCoins(int32_t group) {
    auto it = mGroups.find(group);
    if (it == mGroups.end()) return;
    // Coins show in joining order.
    for (ExtraCoin* coin : it->second) coin->show();
}

void ExtraCoinMan::detachCoin(const ExtraCoin* coin) {
    // std::erase drops every copy of the coin in each group; a group left empty stays in the map
    // and is still counted by getGroupCount().
    for (auto& group : mGroups) std::erase(group.second, coin);
}
