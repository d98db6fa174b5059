// Synchronous events: an Event holds handlers of one argument type and calls
// each of them, in the order they were added, when fired. EventDelegate is
// the handler that calls a member function of an owner object.
#pragma once
#include <algorithm>
#include <vector>

template <class T>
class IEventHandler {
public:
    virtual ~IEventHandler() {}
    virtual void operator()(T& args) = 0;
};

template <class Owner, class T>
class EventDelegate : public IEventHandler<T> {
public:
    typedef void (Owner::*Method)(T&);
    EventDelegate(Owner* owner, Method method) : mOwner(owner), mMethod(method) {}
    void operator()(T& args) override { (mOwner->*mMethod)(args); }

private:
    Owner* mOwner;
    Method mMethod;
};

// Owns its handlers: destroying the event deletes every one.
template <class T>
class Event {
public:
    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() {
        for (IEventHandler<T>* h : mHandlers) delete h;
    }

    // Appends the handler unless that same object is held already; null is ignored.
    void add(IEventHandler<T>* handler) {
        if (handler == nullptr) return;
        if (std::find(mHandlers.begin(), mHandlers.end(), handler) == mHandlers.end()) mHandlers.push_back(handler);
    }
    // Takes the handler out without deleting it: the caller owns it again.
    void remove(IEventHandler<T>* handler) {
        mHandlers.erase(std::remove(mHandlers.begin(), mHandlers.end(), handler), mHandlers.end());
    }
    bool contains(const IEventHandler<T>* handler) const {
        return std::find(mHandlers.begin(), mHandlers.end(), handler) != mHandlers.end();
    }
    // Calls every handler with the same arguments, in the order of adding
    // (a handler added during the call is called too).
    void operator()(T& args) {
        for (size_t i = 0; i < mHandlers.size(); ++i) (*mHandlers[i])(args);
    }
    size_t size() const { return mHandlers.size(); }

private:
    std::vector<IEventHandler<T>*> mHandlers;
};
