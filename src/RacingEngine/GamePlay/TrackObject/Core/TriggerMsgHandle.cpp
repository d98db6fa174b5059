// TriggerMsgHandle: the defaults of the trigger-message entity.
#include "RacingEngine/GamePlay/TrackObject/Core/TriggerMsgHandle.h"

void TriggerMsgHandle::HandleMsg(TriggerMsgHandle&, ETriggerMsgType) {}

bool TriggerMsgHandle::NarrowCollideCheck(const OPC::OBB&) { return true; }
