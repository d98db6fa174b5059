// A queued message with its delay, and the publisher of one message type
// with its table of handlers ordered by handler key.
#pragma once
#include <map>

#include "General/Math/Fixed.h"
#include "General/MessageService/MessagePublisherBase.h"
#include "General/MessageService/MessageService.h"
#include "General/XBaseGameWorld/MsgHandler.h"

template <class T>
struct MessageProxy {
    Fixed delay;  // seconds left before delivery
    T msg;

    // The type's message id, taken once while the program's static objects are built.
    static const int MsgTypeID;
};

template <class T>
const int MessageProxy<T>::MsgTypeID = GenMessageTypeID();

template <class T>
class MessagePublisher : public MessagePublisherBase {
public:
    typedef std::map<MsgHandlerKey, IMsgHandler<T>*> HandlerTable;

    // Empties the table; the handlers belong to the derived publisher's pool.
    ~MessagePublisher() override { mHandlers.clear(); }

    unsigned getMessageTypeID() override { return static_cast<unsigned>(MessageProxy<T>::MsgTypeID); }
    virtual void freeHandler(IMsgHandler<T>* handler) {}
    // Reserves a message delivered after delay and hands it out to be filled in.
    virtual bool postMessage(T** out, Fixed delay) = 0;

    const HandlerTable& getHandlers() const { return mHandlers; }

protected:
    HandlerTable mHandlers;
};
