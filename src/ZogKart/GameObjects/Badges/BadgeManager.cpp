// The badge popup queue.
#include "ZogKart/GameObjects/Badges/BadgeManager.h"

BadgeManager::BadgeManager() = default;

BadgeManager::~BadgeManager() {
    mQueue.clear();
    mPopup.reset();
}

void BadgeManager::setPopup(std::unique_ptr<BadgePopup> popup) {
    mQueue.clear();
    mStartPending = false;
    mPopup = std::move(popup);
}

// Every entry shows the same popup; the badge itself is not shown.
void BadgeManager::addBadge(BadgeID) {
    mQueue.push_back(mPopup.get());
    mStartPending = true;
}

void BadgeManager::update(Fixed dt) {
    if (mQueue.empty()) return;
    BadgePopup* popup = mQueue.front();
    if (popup == nullptr) {
        mQueue.pop_front();
        mStartPending = !mQueue.empty();
        return;
    }
    if (dt.raw() > kLongestPopupStep) dt = Fixed::fromRaw(kLongestPopupStep);
    if (mStartPending) {
        popup->EnterScene();
        mStartPending = false;
    }
    if (!popup->IsFinish()) {
        popup->Update(dt);
        return;
    }
    popup->ExitScene();
    mQueue.pop_front();
    if (!mQueue.empty()) mStartPending = true;
}

void BadgeManager::render() {
    if (mQueue.empty() || mQueue.front() == nullptr) return;
    mQueue.front()->Render();
}
