// The game's classes in the type registry: each is found by its plain class
// name under the base it registers, each concrete class is made by that name
// and each abstract one is not.
#include <gtest/gtest.h>

#include <memory>

#include "General/Collision/Opcode/CollisionQueries/OPC_CollisionMeta.h"
#include "General/StateMachine/XState.h"
#include "General/StateMachine/XStateMachine.h"
#include "General/TypeInfo/TypeFactory.h"
#include "General/XBaseGameWorld/XBaseGameWorld.h"
#include "General/XBaseGameWorld/XObject.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Car/Parts/KartMessages.h"
#include "RacingEngine/Car/Parts/MessageBase.h"
#include "RacingEngine/GamePlay/TrackObject/Core/TriggerMsgHandle.h"
#include "RacingEngine/GamePlay/TrackObject/Trigger/Trigger.h"
#include "ZogKart/GameObjects/ZogKartGameWorld.h"
#include "ZogKart/GameProcess/ArtViewerState/TrackViewScene.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/MainGameRaceScene.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/RaceFlows/RaceFlows.h"
#include "ZogKart/GameProcess/MainGameState/Viewers/KartSceneViewer.h"
#include "ZogKart/GameProcess/MainGameState/Viewers/KartSceneViewerState.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararFlows/RovaDararFlow.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararFlows/RovaDararFlows.h"
#include "ZogKart/GameProcess/Rovadarar/RovadararGadget.h"
#include "ZogKart/GameProcess/TutorialGameState/TutorialFlows/TutorialFlows.h"
#include "ZogKart/GameProcess/TutorialGameState/TutorialScene.h"

namespace {

// One row of the table: the class's registry name, its type record, the record it names as its
// base, and whether the factory should make an instance of it.
struct Registered {
    const char* name;  // the class's name in the registry
    // The static type record that a lookup of name must return.
    const TypeInfo* record;
    const TypeInfo* base;  // the base the class registers
    // For an abstract row ObjectFactory::Create must give null. For a concrete row it must give an
    // object whose type record is record.
    bool concrete;
};

// Every registered class of the game with the base it registers. The
// collision meta is the one class in a namespace: it keeps the rest of its
// decorated name.
const Registered kClasses[] = {
    {"BaseObject", &BaseObject::mTypeInfo, nullptr, false},
    {"XState", &XState::mTypeInfo, &BaseObject::mTypeInfo, false},
    {"XStateMachine", &XStateMachine::mTypeInfo, &XState::mTypeInfo, false},
    {"XObject", &XObject::mTypeInfo, &BaseObject::mTypeInfo, false},
    {"XBaseGameWorld", &XBaseGameWorld::mTypeInfo, &BaseObject::mTypeInfo, false},
    {"ZogKartGameWorld", &ZogKartGameWorld::mTypeInfo, &XBaseGameWorld::mTypeInfo, true},
    {"MessageBase", &MessageBase::mTypeInfo, &BaseObject::mTypeInfo, false},
    {"MsgKartHippoJump", &MsgKartHippoJump::mTypeInfo, &MessageBase::mTypeInfo, true},
    {"MsgKartSpinOnGround", &MsgKartSpinOnGround::mTypeInfo, &MessageBase::mTypeInfo, true},
    {"N3OPC13CollisionMetaE", &OPC::CollisionMeta::mTypeInfo, &BaseObject::mTypeInfo, true},
    {"TriggerMsgHandle", &TriggerMsgHandle::mTypeInfo, &OPC::CollisionMeta::mTypeInfo, true},
    {"Car", &Car::mTypeInfo, &TriggerMsgHandle::mTypeInfo, true},
    {"Trigger", &Trigger::mTypeInfo, &TriggerMsgHandle::mTypeInfo, true},
    {"RaceFlow", &RaceFlow::mTypeInfo, &XState::mTypeInfo, false},
    {"ReadyRaceFlow", &ReadyRaceFlow::mTypeInfo, &RaceFlow::mTypeInfo, true},
    {"InRacingRaceFlow", &InRacingRaceFlow::mTypeInfo, &RaceFlow::mTypeInfo, true},
    {"FinishedRaceFlow", &FinishedRaceFlow::mTypeInfo, &RaceFlow::mTypeInfo, true},
    {"TutorialFlow", &TutorialFlow::mTypeInfo, &XState::mTypeInfo, false},
    {"TutorialReadyFlow", &TutorialReadyFlow::mTypeInfo, &TutorialFlow::mTypeInfo, true},
    {"TutorialInFlow", &TutorialInFlow::mTypeInfo, &TutorialFlow::mTypeInfo, true},
    {"TutorialFinishFlow", &TutorialFinishFlow::mTypeInfo, &TutorialFlow::mTypeInfo, true},
    {"RovaDararFlow", &RovaDararFlow::mTypeInfo, &XState::mTypeInfo, false},
    {"RovaDararBeforeGameFlow", &RovaDararBeforeGameFlow::mTypeInfo, &RovaDararFlow::mTypeInfo, true},
    {"RovaDararWaitForAnswerFlow", &RovaDararWaitForAnswerFlow::mTypeInfo, &RovaDararFlow::mTypeInfo, true},
    {"RovaDararCAResponceFlow", &RovaDararCAResponceFlow::mTypeInfo, &RovaDararFlow::mTypeInfo, true},
    {"RovaDararWAResponceFlow", &RovaDararWAResponceFlow::mTypeInfo, &RovaDararFlow::mTypeInfo, true},
    {"RovaDararShowAnswerFlow", &RovaDararShowAnswerFlow::mTypeInfo, &RovaDararFlow::mTypeInfo, true},
    {"RovaDararChangeToNextQuestionFlow", &RovaDararChangeToNextQuestionFlow::mTypeInfo, &RovaDararFlow::mTypeInfo,
     true},
    {"RovaDararEndFlow", &RovaDararEndFlow::mTypeInfo, &RovaDararFlow::mTypeInfo, true},
    {"KartSceneViewerState", &KartSceneViewerState::mTypeInfo, &XState::mTypeInfo, false},
    {"KartSceneViewerMain", &KartSceneViewerMain::mTypeInfo, &KartSceneViewerState::mTypeInfo, true},
    {"MainGameScene", &MainGameScene::mTypeInfo, &XStateMachine::mTypeInfo, true},
    {"TutorialScene", &TutorialScene::mTypeInfo, &XStateMachine::mTypeInfo, true},
    {"RovadararGadget", &RovadararGadget::mTypeInfo, &XStateMachine::mTypeInfo, true},
    {"TrackViewScene", &TrackViewScene::mTypeInfo, &XStateMachine::mTypeInfo, true},
    {"KartSceneViewer", &KartSceneViewer::mTypeInfo, &XStateMachine::mTypeInfo, true},
};

// Each row is checked four ways: the name finds the record, the record reports the same name, its
// base is the listed one, and it is a kind of BaseObject.
TEST(TypeRegistry, EveryClassIsFoundByItsNameUnderTheBaseItRegisters) {
    // Touched first in each test, before any name lookup or factory call in the loop.
    TypeInfoInit::instance();
    for (const Registered& c : kClasses) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(name2TypeInfo(c.name), c.record);
        // EXPECT_STREQ compares the text, not the pointer, so a name stored in another buffer
        // still passes.
        EXPECT_STREQ(c.record->getTypeName(), c.name);
        EXPECT_EQ(c.record->getBaseTypeInfo(), c.base);
        // Numbered under its base: a kind of it, and of the root.
        if (c.base != nullptr) EXPECT_TRUE(c.record->isChildOf(c.base));
        EXPECT_TRUE(c.record->isKindOf(&BaseObject::mTypeInfo));
    }
}

// For each concrete row the live count is read before making an instance, after making it and
// after freeing it, and must go from before to before + 1 and back, for example 0, 1, 0.
TEST(TypeRegistry, EachConcreteClassIsMadeByItsNameAndNoAbstractOneIs) {
    TypeInfoInit::instance();
    for (const Registered& c : kClasses) {
        SCOPED_TRACE(c.name);
        const int before = c.record->getLiveCount();
        // The unique_ptr deletes the object through its BaseObject pointer on reset, which is what
        // brings the live count back down.
        std::unique_ptr<BaseObject> made(ObjectFactory::Create(c.name));
        if (!c.concrete) {
            // An abstract name must yield no object, and continue skips the live-count checks,
            // which need an instance.
            EXPECT_EQ(made, nullptr);
            continue;
        }
        // ASSERT stops the test at the first concrete class the factory fails to make, so made is
        // never dereferenced while null.
        ASSERT_NE(made, nullptr);
        // The object must carry the row's own record, not its base's, which shows the factory
        // built the named class itself.
        EXPECT_EQ(made->GetTypeInfo(), c.record);
        EXPECT_EQ(c.record->getLiveCount(), before + 1);
        made.reset();
        EXPECT_EQ(c.record->getLiveCount(), before);
    }
}

}  // namespace
