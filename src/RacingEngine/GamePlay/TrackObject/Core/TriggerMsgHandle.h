// TriggerMsgHandle: an entity of the race's general collision world that can
// take trigger messages. A trigger sends it enter, inside and exit messages
// after asking it for its own exact test against the trigger's box; by
// default an entity accepts every box and ignores the messages.
#pragma once
#include "General/Collision/Opcode/CollisionQueries/OPC_CollisionMeta.h"
#include "General/Collision/Opcode/Ice/IceOBB.h"

enum ETriggerMsgType {
    TRIGGER_MSG_ENTER = 0,
    TRIGGER_MSG_INSIDE = 1,  // every update while the entity stays
    TRIGGER_MSG_EXIT = 2,
};

class TriggerMsgHandle : public TypeInfoSupport<TriggerMsgHandle, OPC::CollisionMeta, Tag_Concrete_Class,
                                                DefaultObjectCreater<TriggerMsgHandle>, 0> {
public:
    // A message from trigger; nothing happens by default.
    virtual void HandleMsg(TriggerMsgHandle& trigger, ETriggerMsgType type);
    // The entity's exact overlap test against a trigger box; true by default.
    virtual bool NarrowCollideCheck(const OPC::OBB& box);
};
