// The badge popup queue.
#include "ZogKart/GameObjects/Badges/BadgeManager.h"

#include "General/BaseFramework/DataStreamShell.h"

BadgeManager::BadgeManager() : mMenu(new BadgeMenu(BADGE_FINISHED_CUP1)) { mMenu->LoadResource(); }

// Every queue entry is mMenu itself, so the queue is emptied before the page is released and the
// object deleted.
BadgeManager::~BadgeManager() {
    mQueue.clear();
    mMenu->ReleaseResource();
    delete mMenu;
}

// Every entry shows the same popup; the badge itself is not shown.
void BadgeManager::addBadge(BadgeID) {
    // The queue holds the one popup again for each badge, so its length counts the showings left.
    // Setting mStartPending while a showing runs restarts that showing.
    mQueue.push_back(mMenu);
    mStartPending = true;
}

void BadgeManager::update(Fixed dt) {
    if (mQueue.empty()) return;
    BadgeMenu* popup = mQueue.front();
    if (dt.raw() > kLongestPopupStep) dt = Fixed::fromRaw(kLongestPopupStep);
    if (mStartPending) {
        RDataStreamShell noParameters;
        popup->EnterScene(noParameters);
        mStartPending = false;
    }
    if (!popup->IsFinish()) {
        popup->Update(dt);
        return;
    }
    // A finished showing is exited and one entry is dropped. Any entry left flags a fresh start
    // for the next update.
    popup->ExitScene();
    mQueue.pop_front();
    if (!mQueue.empty()) mStartPending = true;
}

void BadgeManager::render() {
    if (mQueue.empty()) return;
    mQueue.front()->Render();
}
