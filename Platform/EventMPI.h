// Stand-in for the device's event services: event types and groups, the
// button, touch and power messages, the listener base and the event, button
// and power services. Events posted by the host or a test
// (Platform/Control/Events.h) wait in one queue until they are dispatched to
// the registered listeners between frames, so no event arrives inside a frame.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// The platform library's interface stays visible when included by code
// built with hidden visibility.
#pragma GCC visibility push(default)

namespace Ossivant {
namespace Vesk {

typedef uint32_t tEventType;
typedef int tEventStatus;
typedef int tErrType;  // 0 = success

// Event groups and the event types of those groups. A type belongs to a group
// when both agree above their low 12 bits.
const tEventType kAllButtonEvents = 0x10000fff;
const tEventType kAllTouchEvents = 0x10004bff;
const tEventType kAllPowerEvents = 0x10003bff;
const tEventType kButtonStateChanged = 0x10000801;
const tEventType kTouchStateChanged = 0x10004801;
const tEventType kPowerStateChanged = 0x10003801;

const tErrType kNoErr = 0;
const tErrType kNotRegisteredErr = 1;

class IEventMessage {
public:
    explicit IEventMessage(tEventType type) : mType(type) {}
    virtual ~IEventMessage();
    tEventType GetEventType() const { return mType; }

private:
    tEventType mType;
};

// Button state: the mask of buttons held comes first.
struct tButtonData {
    uint32_t buttonState;
    uint32_t buttonTransition;
};

class CButtonMessage : public IEventMessage {
public:
    explicit CButtonMessage(const tButtonData& data)
        : IEventMessage(kButtonStateChanged), mData(data) {}
    tButtonData GetButtonState() const { return mData; }

private:
    tButtonData mData;
};

// One touch sample: state word (0 = not touching) and the position.
struct tTouchData {
    uint16_t touchState;
    int16_t x;
    int16_t y;
};

class CTouchMessage : public IEventMessage {
public:
    explicit CTouchMessage(const tTouchData& data)
        : IEventMessage(kTouchStateChanged), mData(data) {}
    tTouchData GetTouchState() const { return mData; }

private:
    tTouchData mData;
};

typedef int32_t tPowerState;

class CPowerMessage : public IEventMessage {
public:
    explicit CPowerMessage(tPowerState state)
        : IEventMessage(kPowerStateChanged), mState(state) {}
    tPowerState GetPowerState() const { return mState; }

private:
    tPowerState mState;
};

// Base of every listener: built with the event groups it handles. A listener
// that is destroyed while registered removes itself from every service.
class IEventListener {
public:
    IEventListener(const tEventType* groups, uint32_t count);
    virtual ~IEventListener();
    virtual tEventStatus Notify(const IEventMessage& msg) = 0;
    // Whether the event type belongs to one of the listener's groups.
    bool HandlesEvent(tEventType type) const;

private:
    std::vector<tEventType> mGroups;
};

class CEventMPI {
public:
    CEventMPI();
    ~CEventMPI();
    tErrType RegisterEventListener(IEventListener* listener, uint32_t flags = 0);
    tErrType UnregisterEventListener(IEventListener* listener);
};

class CButtonMPI {
public:
    CButtonMPI();
    ~CButtonMPI();
    tErrType RegisterEventListener(IEventListener* listener);
    tErrType UnregisterEventListener(IEventListener* listener);
};

// The power service; the game creates and deletes it without asking anything.
class CPowerMPI {
public:
    CPowerMPI();
    ~CPowerMPI();
};

}  // namespace Vesk
}  // namespace Ossivant

#pragma GCC visibility pop
