// MessageService: the registry of message publishers, one per message type
// id, and the tick that drives the publishers that want it. Message type ids
// come from GenMessageTypeID(). The service does not own its publishers.
#pragma once
#include <cstddef>
#include <map>

#include "General/Base/Singleton.h"
#include "General/Math/Fixed.h"
#include "General/MessageService/MessagePublisherBase.h"

// The next message type id: 1, 2, 3, ... in the order of the calls.
int GenMessageTypeID();

class MessageService : public Singleton<MessageService, Tag_Singleton_Manual> {
public:
    // After its owner deletes it, the next use makes a fresh, empty service.
    static constexpr bool kRecreatedOnUse = true;
    // False for null, an id of -1 (all bits set) or an id already taken.
    bool insertPublisher(MessagePublisherBase* publisher);
    // Removes whatever publisher is registered under this publisher's id.
    bool removePublisher(MessagePublisherBase* publisher);
    bool removePublisher(unsigned id);
    MessagePublisherBase* getMessagePublisher(unsigned id) const;
    // Calls tickMsg(dt) in ascending id order on every publisher whose flag is
    // set; a publisher may remove itself, or others, while it is ticked.
    void tick(Fixed dt);

    size_t publisherCount() const { return mPublishers.size(); }

private:
    std::map<unsigned, MessagePublisherBase*> mPublishers;
};
