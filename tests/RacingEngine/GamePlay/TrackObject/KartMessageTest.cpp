// Kart messages through the race scene's queue: posted clones delivered in
// posting order at the next tick and deleted; the hippo jump's sender and
// receiver travel with the clone; the spin message made through the type
// registry; messages posted during a tick wait for the next one; a scene
// that goes with messages still queued deletes them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "General/TypeInfo/TypeFactory.h"
#include "RacingEngine/Car/Parts/KartMessages.h"
#include "RacingEngine/Car/Parts/MessageHandler.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "tests/RacingEngine/Physics/Collision/StraightRoad.h"

namespace {

// Records every message it receives: its kind and, for a hippo jump, the
// sender's name; optionally posts a message of its own on the first one.
class Recorder : public MessageHandler {
public:
    void HandleMsg(const MessageBase& message) override {
        if (message.GetTypeInfo() == &MsgKartHippoJump::mTypeInfo) {
            const auto& jump = static_cast<const MsgKartHippoJump&>(message);
            got.push_back("jump from " + road::nameOf(jump.mSender));
        } else if (message.GetTypeInfo() == &MsgKartSpinOnGround::mTypeInfo) {
            got.push_back("spin");
        } else {
            got.push_back("other");
        }
        EXPECT_EQ(message.mReceiver, this);
        if (repostTo != nullptr) {
            MsgKartSpinOnGround again;
            again.mReceiver = repostTo;
            repostTo = nullptr;
            scene->PostSceneMessage(again);
        }
    }
    std::vector<std::string> got;
    MessageHandler* repostTo = nullptr;
    Scene* scene = nullptr;
};

TEST(KartMessages, TwoBelliesInOneFrameArriveInPostingOrder) {
    Scene scene;
    Recorder kart;
    road::ProbeObject first("first"), second("second");
    {
        MsgKartHippoJump jump;  // on the poster's stack, as a belly builds it
        jump.mReceiver = &kart;
        jump.mSender = &first;
        scene.PostSceneMessage(jump);
        jump.mSender = &second;
        scene.PostSceneMessage(jump);
        EXPECT_EQ(jump.mSender, &second);  // the poster's own message is untouched
    }
    EXPECT_TRUE(kart.got.empty());  // nothing before the tick
    EXPECT_EQ(scene.getQueuedMessageCount(), 2);
    scene.TickMessage();
    EXPECT_EQ(kart.got, (std::vector<std::string>{"jump from first", "jump from second"}));
    EXPECT_EQ(scene.getQueuedMessageCount(), 0);
    scene.TickMessage();
    EXPECT_EQ(kart.got.size(), 2u);
}

TEST(KartMessages, ClonesKeepKindReceiverAndSender) {
    Recorder kart;
    road::ProbeObject belly("belly");
    MsgKartHippoJump jump;
    EXPECT_EQ(jump.mReceiver, nullptr);
    EXPECT_EQ(jump.mSender, nullptr);
    jump.mReceiver = &kart;
    jump.mSender = &belly;
    std::unique_ptr<MessageBase> copy(jump.Clone());
    ASSERT_EQ(copy->GetTypeInfo(), &MsgKartHippoJump::mTypeInfo);
    EXPECT_EQ(copy->mReceiver, &kart);
    EXPECT_EQ(static_cast<MsgKartHippoJump&>(*copy).mSender, &belly);
    MsgKartSpinOnGround spin;
    spin.mReceiver = &kart;
    std::unique_ptr<MessageBase> spinCopy(spin.Clone());
    EXPECT_EQ(spinCopy->GetTypeInfo(), &MsgKartSpinOnGround::mTypeInfo);
    EXPECT_EQ(spinCopy->mReceiver, &kart);
}

TEST(KartMessages, TheSpinMessageComesFromTheTypeRegistryAndTheBaseHandlerIgnoresIt) {
    BaseObject* made = ObjectFactory::Create(MsgKartSpinOnGround::mTypeInfo.getTypeID());
    ASSERT_NE(made, nullptr);
    auto* spin = dynamic_cast<MsgKartSpinOnGround*>(made);
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->mReceiver, nullptr);
    // The abstract base makes nothing.
    EXPECT_EQ(ObjectFactory::Create(MessageBase::mTypeInfo.getTypeID()), nullptr);
    MessageHandler plain;
    Scene scene;
    spin->mReceiver = &plain;
    scene.PostSceneMessage(*spin);
    scene.TickMessage();
    delete made;
}

TEST(KartMessages, AMessagePostedDuringATickWaitsForTheNextOne) {
    Scene scene;
    Recorder a, b;
    a.scene = &scene;
    a.repostTo = &b;
    MsgKartSpinOnGround spin;
    spin.mReceiver = &a;
    scene.PostSceneMessage(spin);
    scene.TickMessage();
    EXPECT_EQ(a.got, std::vector<std::string>{"spin"});
    EXPECT_TRUE(b.got.empty());
    EXPECT_EQ(scene.getQueuedMessageCount(), 1);
    scene.TickMessage();
    EXPECT_EQ(b.got, std::vector<std::string>{"spin"});
}

TEST(KartMessages, ASceneGoesWithItsUndeliveredMessages) {
    Recorder kart;
    {
        Scene scene;
        MsgKartHippoJump jump;
        jump.mReceiver = &kart;
        scene.PostSceneMessage(jump);
        scene.PostSceneMessage(jump);
    }  // the leak check fails when the clones stay
    EXPECT_TRUE(kart.got.empty());
}

}  // namespace
