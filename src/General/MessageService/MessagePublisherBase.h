// MessagePublisherBase: what the message service knows of a publisher: its
// message type id, its per-step tick and whether the service drives it.
#pragma once
#include "General/Math/Fixed.h"

class MessagePublisherBase {
public:
    MessagePublisherBase() : mTickedByService(true) {}
    virtual ~MessagePublisherBase() = default;
    virtual void tickMsg(Fixed dt) = 0;
    virtual unsigned getMessageTypeID() = 0;

    bool isTickedByService() const { return mTickedByService; }
    void setTickedByService(bool ticked) { mTickedByService = ticked; }

protected:
    bool mTickedByService;
};
