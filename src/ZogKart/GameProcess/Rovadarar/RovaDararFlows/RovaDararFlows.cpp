// The garage round's flows: setting the belt up, waiting for an answer, the end.
#include "ZogKart/GameProcess/Rovadarar/RovaDararFlows/RovaDararFlows.h"

#include "General/XGUI/UIImageButton.h"
#include "ZogKart/GameProcess/Rovadarar/Converyor.h"
#include "ZogKart/GameProcess/Rovadarar/JellyFishInRovaDarar.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjectsContainer.h"
#include "ZogKart/GameProcess/Rovadarar/RovadararGadget.h"

namespace {
const int kLugNuts = 5;
}  // namespace

RovaDararObjectsContainer* RovaDararFlow::objects() const {
    return mPage != nullptr ? mPage->GetRovaDararObjects() : nullptr;
}

void RovaDararBeforeGameFlow::EnterState() {
    mBeltSparked = false;
    RovaDararObjectsContainer* objs = objects();
    if (objs == nullptr || objs->GetQuestionIndex() != 0) return;
    objs->GetConveyor()->SetLugNutsNum(kLugNuts);
    objs->GetConveyor()->Init(objs->GetCurriculum());
    objs->GetConveyor()->SetFlyControl(nullptr);
}

void RovaDararBeforeGameFlow::UpdateState(Fixed dt) {
    RovaDararObjectsContainer* objs = objects();
    if (objs == nullptr) return;
    Converyor* conveyor = objs->GetConveyor();
    conveyor->Update(dt);
    objs->UpdateSoundPlayer(dt);
    if (!mBeltSparked) {
        conveyor->sparkAllLugnut();
        mBeltSparked = true;
        return;
    }
    if (conveyor->isLugnutSparking()) return;
    conveyor->StartTurn(objs->GetQuestionIndex());
    mPage->TransTo(&RovaDararWaitForAnswerFlow::mTypeInfo);
}

void RovaDararWaitForAnswerFlow::EnterState() {
    RovaDararObjectsContainer* objs = objects();
    if (objs == nullptr) return;
    JellyFishInRovaDarar* jellyfish = objs->GetJellyFish();
    jellyfish->SetSpeed(Fixed::fromRaw(JELLYFISHSPEED));
    jellyfish->SetDelayTime(Fixed::fromRaw(DELAYTIME));
    jellyfish->Restart();
    objs->SetHintAllowed(true);
}

void RovaDararWaitForAnswerFlow::ExitState() {
    if (RovaDararObjectsContainer* objs = objects()) objs->SetHintAllowed(false);
}

void RovaDararWaitForAnswerFlow::UpdateState(Fixed dt) {
    RovaDararObjectsContainer* objs = objects();
    if (objs == nullptr) return;
    objs->Update(dt);
    objs->SetTappedNut(objs->GetConveyor()->GetClickedLugNut());
}

void RovaDararEndFlow::EnterState() {
    if (mPage != nullptr) mPage->DoNotAddTime();
}
