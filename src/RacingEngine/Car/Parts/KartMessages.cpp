// The kart messages' copies.
#include "RacingEngine/Car/Parts/KartMessages.h"

// The copy keeps the concrete type, so a receiver can still tell this kind apart by its type
// record after the scene clones it.
MessageBase* MsgKartSpinOnGround::Clone() const { return new MsgKartSpinOnGround(*this); }

// The default copy carries mSender, so the receiver learns which belly sent the jump.
MessageBase* MsgKartHippoJump::Clone() const { return new MsgKartHippoJump(*this); }
