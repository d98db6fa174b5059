// XBaseGameWorld: the abstract registered game world. It owns the queue of
// delayed world messages with their handlers (its XMessageDaemon part) and a
// numbered state machine whose switches it vets and hears about (its
// ITransationInfo part), and whether it has been unloaded. Its owner drives the queue with tickMsg: the
// message service's tick does not.
#pragma once
#include <cstdint>

#include "General/BaseFramework/InputMessage.h"
#include "General/Math/Fixed.h"
#include "General/StateMachine/StateMachine.h"
#include "General/TypeInfo/TypeFactory.h"
#include "General/XBaseGameWorld/XGameMsg.h"
#include "General/XBaseGameWorld/XMessageDaemon.h"

class XBaseGameWorld : public TypeInfoSupport<XBaseGameWorld, BaseObject, Tag_Abstract_Class>,
                       public XMessageDaemon<XGameMsg>,
                       public ITransationInfo {
public:
    // Enters the daemon into the message service and registers messageHandle
    // as the world's handler.
    XBaseGameWorld();
    // Removes the daemon from the message service.
    ~XBaseGameWorld() override;

    virtual void update(Fixed step) = 0;
    virtual void render() {}
    // Receives every delivered message (through the virtual table, so the
    // game's override is the one called).
    virtual BOOL messageHandle(const XGameMsg& msg) { return false; }
    virtual BOOL defaultMessageHandle(const XGameMsg& msg) { return false; }
    virtual bool InputMsgHandler(const InputMessage& msg) = 0;
    bool getStateTransitionInfo(unsigned current, unsigned wanted) override = 0;
    void onStateExit(unsigned state, unsigned param) override = 0;
    void onStateEnter(unsigned state, unsigned param) override = 0;
    virtual bool load() { return false; }
    virtual bool save() { return false; }

    StateMachine& getStateMachine() { return mStateMachine; }
    // Set by the game's world when it unloads; nothing reads it back but
    // the world's owner.
    bool isUnloaded() const { return mUnloaded; }

    static void InitializeHook();

protected:
    void setUnloaded() { mUnloaded = true; }

private:
    StateMachine mStateMachine;
    [[maybe_unused]] uint32_t mWord1;  // read by no operation
    [[maybe_unused]] uint32_t mWord2;
    bool mUnloaded = false;
};
