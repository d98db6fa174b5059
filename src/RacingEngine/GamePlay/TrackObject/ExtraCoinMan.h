// ExtraCoinMan: the groups of extra coins (group id to the coins in the
// order they joined), one for the process. It owns no coin; the
// track-object manager empties it before it builds a track's objects.
#pragma once
#include <cstdint>
#include <map>
#include <vector>

class ExtraCoin;

class ExtraCoinMan {
public:
    static ExtraCoinMan* theMan();

    // Appends coin to group, making the group when new; a null coin is
    // traced and not kept.
    void attachCoin(ExtraCoin* coin, int32_t group);
    // Takes coin out of every group (a coin going away leaves no link).
    void detachCoin(const ExtraCoin* coin);
    // Shows every coin of group in order; nothing for an unknown group.
    void showCoins(int32_t group);
    // Forgets every group (the coins are not touched).
    void reset() { mGroups.clear(); }

    // The coins of group in joining order, null when there is no such group.
    const std::vector<ExtraCoin*>* getGroup(int32_t group) const;
    int getGroupCount() const { return static_cast<int>(mGroups.size()); }

private:
    std::map<int32_t, std::vector<ExtraCoin*>> mGroups;
};
