// Stand-in event services: listener registry, event queue and dispatch.
#include "Platform/EventMPI.h"
#include "Platform/Control/Events.h"

#include <algorithm>
#include <deque>
#include <memory>

namespace Ossivant {
namespace Vesk {
namespace {

// One listener registered with one service; a listener registered with both services has two
// entries.
struct Registration {
    IEventListener* listener;
    Platform::Events::Service service;
};

// One posted event; only the member that matches type is set, the rest stay zero from the
// value-initialisation in the post functions.
struct Queued {
    tEventType type;
    tButtonData button;
    tTouchData touch;
    tPowerState power;
};

// Listeners in registration order, posted events in posting order, and the result that the next
// RegisterEventListener of each service returns.
struct Registry {
    std::vector<Registration> listeners;
    std::deque<Queued> queue;
    tErrType eventResult = kNoErr;
    tErrType buttonResult = kNoErr;
};

Registry& registry() {
    static Registry r;
    return r;
}

bool isRegistered(IEventListener* l, Platform::Events::Service s) {
    for (const Registration& r : registry().listeners)
        if (r.listener == l && r.service == s) return true;
    return false;
}

bool isRegisteredAnywhere(IEventListener* l) {
    for (const Registration& r : registry().listeners)
        if (r.listener == l) return true;
    return false;
}

// A failure result set by a test wins before the null check, and nothing is registered.
// Registering the same listener with the same service again adds nothing and still answers kNoErr.
tErrType addListener(IEventListener* l, Platform::Events::Service s, tErrType result) {
    if (result != kNoErr) return result;
    if (l == nullptr) return kNotRegisteredErr;
    if (!isRegistered(l, s)) registry().listeners.push_back({l, s});
    return kNoErr;
}

// Removes only the entry for that service; a listener not registered with it gets
// kNotRegisteredErr and its other registration stays.
tErrType removeListener(IEventListener* l, Platform::Events::Service s) {
    auto& v = registry().listeners;
    auto it = std::find_if(v.begin(), v.end(), [&](const Registration& r) {
        return r.listener == l && r.service == s;
    });
    if (it == v.end()) return kNotRegisteredErr;
    v.erase(it);
    return kNoErr;
}

// Run from the listener's destructor, so no later dispatch calls a destroyed listener.
void removeEverywhere(IEventListener* l) {
    auto& v = registry().listeners;
    v.erase(std::remove_if(v.begin(), v.end(), [&](const Registration& r) { return r.listener == l; }),
            v.end());
}

// Any type other than touch or power becomes a button message.
std::unique_ptr<IEventMessage> makeMessage(const Queued& q) {
    switch (q.type) {
    case kTouchStateChanged: return std::make_unique<CTouchMessage>(q.touch);
    case kPowerStateChanged: return std::make_unique<CPowerMessage>(q.power);
    default: return std::make_unique<CButtonMessage>(q.button);
    }
}

size_t deliver(const Queued& q) {
    std::unique_ptr<IEventMessage> msg = makeMessage(q);
    // A listener may unregister (itself or others) while being notified: walk
    // a copy and skip whoever has left in the meantime.
    std::vector<IEventListener*> targets;
    // Each listener appears once in targets, so one registered with both services gets each event
    // once, in the order of its first registration.
    for (const Registration& r : registry().listeners)
        if (std::find(targets.begin(), targets.end(), r.listener) == targets.end())
            targets.push_back(r.listener);
    size_t calls = 0;
    for (IEventListener* l : targets) {
        // Checked again for each target because an earlier Notify in this loop may have
        // unregistered or destroyed it.
        if (!isRegisteredAnywhere(l) || !l->HandlesEvent(q.type)) continue;
        l->Notify(*msg);
        ++calls;
    }
    return calls;
}

}  // namespace

IEventMessage::~IEventMessage() = default;

IEventListener::IEventListener(const tEventType* groups, uint32_t count)
    : mGroups(groups, groups + count) {}

IEventListener::~IEventListener() { removeEverywhere(this); }

// Compares all bits above the low 12: kButtonStateChanged 0x10000801 and kAllButtonEvents
// 0x10000fff both give 0x10000000, while kTouchStateChanged gives 0x10004000, so a button-only
// listener skips touches.
bool IEventListener::HandlesEvent(tEventType type) const {
    for (tEventType g : mGroups)
        if ((g & 0xfffff000u) == (type & 0xfffff000u)) return true;
    return false;
}

CEventMPI::CEventMPI() = default;
CEventMPI::~CEventMPI() = default;

// The flags are not used.
tErrType CEventMPI::RegisterEventListener(IEventListener* listener, uint32_t) {
    return addListener(listener, Platform::Events::Service::Event, registry().eventResult);
}

tErrType CEventMPI::UnregisterEventListener(IEventListener* listener) {
    return removeListener(listener, Platform::Events::Service::Event);
}

CButtonMPI::CButtonMPI() = default;
CButtonMPI::~CButtonMPI() = default;

tErrType CButtonMPI::RegisterEventListener(IEventListener* listener) {
    return addListener(listener, Platform::Events::Service::Button, registry().buttonResult);
}

tErrType CButtonMPI::UnregisterEventListener(IEventListener* listener) {
    return removeListener(listener, Platform::Events::Service::Button);
}

CPowerMPI::CPowerMPI() = default;
CPowerMPI::~CPowerMPI() = default;

}  // namespace Vesk
}  // namespace Ossivant

namespace Platform {
namespace Events {

using namespace Ossivant::Vesk;

// Any service other than Event sets the button service's result.
void setRegisterResult(Service service, tErrType result) {
    if (service == Service::Event)
        registry().eventResult = result;
    else
        registry().buttonResult = result;
}

void postButton(uint32_t mask) {
    Queued q{};
    q.type = kButtonStateChanged;
    q.button.buttonState = mask;
    registry().queue.push_back(q);
}

void postTouch(uint16_t state, int16_t x, int16_t y) {
    Queued q{};
    q.type = kTouchStateChanged;
    q.touch = {state, x, y};
    registry().queue.push_back(q);
}

void postPower(tPowerState state) {
    Queued q{};
    q.type = kPowerStateChanged;
    q.power = state;
    registry().queue.push_back(q);
}

size_t dispatch() {
    size_t calls = 0;
    // Events posted by a listener wait for the next dispatch.
    std::deque<Queued> batch;
    // The whole queue is taken before delivering, so it is empty while listeners run and
    // pendingCount counts only events posted during this dispatch.
    batch.swap(registry().queue);
    for (const Queued& q : batch) calls += deliver(q);
    return calls;
}

size_t pendingCount() { return registry().queue.size(); }
size_t listenerCount() { return registry().listeners.size(); }

// Listeners are dropped without being told; one destroyed later finds nothing to remove.
void reset() {
    Registry& r = registry();
    r.listeners.clear();
    r.queue.clear();
    r.eventResult = kNoErr;
    r.buttonResult = kNoErr;
}

}  // namespace Events
}  // namespace Platform
