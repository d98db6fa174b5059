// MessageBase: a race-scene message. It names its receiver and carries its
// own data; the scene keeps a clone of every posted message until its next
// message tick delivers it. Receivers tell the kinds apart by their type
// records.
#pragma once
#include "General/TypeInfo/TypeFactory.h"

class MessageHandler;

class MessageBase : public TypeInfoSupport<MessageBase, BaseObject, Tag_Abstract_Class> {
public:
    // A new heap copy of the message.
    virtual MessageBase* Clone() const = 0;

    MessageHandler* mReceiver = nullptr;
};
