// Shows the "Badge Earned!" popup once per issued badge, one at a time, over
// whatever screen runs; stepped and drawn by the game manager every frame,
// paused or not. A manual singleton deleted by the game manager at exit.
#pragma once
#include <list>

#include "General/Math/Fixed.h"
#include "ZogKart/GameObjects/Badges/BadgeID.h"
#include "ZogKart/GameObjects/Badges/BadgeMenu.h"

class BadgeManager {
public:
    // The frame step makes the manager whenever it is missing.
    static constexpr bool kRecreatedOnUse = true;
    // The longest step the popup is given (0.0334 s).
    static constexpr fx32 kLongestPopupStep = 137;

    // Creates the popup and loads its page.
    BadgeManager();
    ~BadgeManager();
    BadgeManager(const BadgeManager&) = delete;
    BadgeManager& operator=(const BadgeManager&) = delete;

    // Queues one showing of the popup and (re)starts it at the next update.
    void addBadge(BadgeID id);
    void update(Fixed dt);
    void render();
    const std::list<BadgeMenu*>& GetBageMenuList() const { return mQueue; }

private:
    std::list<BadgeMenu*> mQueue;
    bool mStartPending = false;
    BadgeMenu* mMenu;
};
