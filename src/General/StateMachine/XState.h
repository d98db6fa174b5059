// A state of an XStateMachine: an object of a registered class, addressed by
// its class record when a machine is asked to switch to it.
#pragma once
#include "General/Math/Fixed.h"
#include "General/TypeInfo/TypeFactory.h"

class XState : public TypeInfoSupport<XState, BaseObject, Tag_Abstract_Class> {
public:
    virtual void EnterState() = 0;
    virtual void ExitState() = 0;
    virtual void UpdateState(Fixed step) = 0;
};
