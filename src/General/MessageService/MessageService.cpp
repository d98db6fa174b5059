// MessageService: publisher registration by message type id and the tick.
#include "General/MessageService/MessageService.h"

int GenMessageTypeID() {
    static int counter = 0;
    return ++counter;
}

bool MessageService::insertPublisher(MessagePublisherBase* publisher) {
    if (publisher == nullptr) return false;
    unsigned id = publisher->getMessageTypeID();
    if (id == ~0u) return false;
    return mPublishers.emplace(id, publisher).second;
}

bool MessageService::removePublisher(MessagePublisherBase* publisher) {
    if (publisher == nullptr) return false;
    return removePublisher(publisher->getMessageTypeID());
}

bool MessageService::removePublisher(unsigned id) { return mPublishers.erase(id) > 0; }

MessagePublisherBase* MessageService::getMessagePublisher(unsigned id) const {
    auto it = mPublishers.find(id);
    return it == mPublishers.end() ? nullptr : it->second;
}

void MessageService::tick(Fixed dt) {
    // The walk continues from the id just ticked rather than from an
    // iterator, so a tick that removes publishers never leaves it dangling.
    for (auto it = mPublishers.begin(); it != mPublishers.end();) {
        unsigned id = it->first;
        MessagePublisherBase* publisher = it->second;
        if (publisher->isTickedByService()) publisher->tickMsg(dt);
        it = mPublishers.upper_bound(id);
    }
}
