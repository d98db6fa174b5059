// MessageHandler: the receiver of race-scene messages; the base ignores
// every message.
#pragma once

class MessageBase;

class MessageHandler {
public:
    virtual ~MessageHandler() = default;
    virtual void HandleMsg(const MessageBase&) {}
};
