// The kart messages: race-scene messages that track objects post to a kart
// so that its behaviour handles them at the scene's next message tick.
// MsgKartHippoJump launches the kart into the hippo jump and names the
// belly that sent it; MsgKartSpinOnGround carries nothing and no receiver
// reacts to it.
#pragma once
#include "RacingEngine/Car/Parts/MessageBase.h"

class TrackObject;

class MsgKartSpinOnGround : public TypeInfoSupport<MsgKartSpinOnGround, MessageBase, Tag_Concrete_Class> {
public:
    MessageBase* Clone() const override;
};

class MsgKartHippoJump : public TypeInfoSupport<MsgKartHippoJump, MessageBase, Tag_Concrete_Class> {
public:
    MsgKartHippoJump() = default;
    MsgKartHippoJump(const MsgKartHippoJump&) = default;
    MsgKartHippoJump& operator=(const MsgKartHippoJump&) = default;
    ~MsgKartHippoJump() override { mSender = nullptr; }
    MessageBase* Clone() const override;

    TrackObject* mSender = nullptr;
};
