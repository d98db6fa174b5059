// The end of a garage round: the level check or the custom list's mastered
// notice, the last coins, the clock stopped, then back or on to the bonus
// round.
#include "ZogKart/GameObjects/GamePlay/Cirriculum/Curriculum.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararFlows/RovaDararFlows.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/RovaDararObjectsContainer.h"
#include "ZogKart/GameProcess/Rovadarar/RovadararGadget.h"

void RovaDararEndFlow::EnterState() {
    mLevelUpShown = false;
    mDecided = false;
    RovaDararObjectsContainer* objs = objects();
    if (objs != nullptr) {
        Curriculum* curriculum = objs->GetCurriculum();
        if (objs->IsCyoMode()) {
            if (curriculum != nullptr && curriculum->isMastered()) mPage->ShowCyoMastered();
        } else {
            if (curriculum != nullptr) curriculum->checkBadgeRecord();
            mLevelUpShown = mPage->showLevelUpPop();
        }
        objs->AddCoin(kEndCoins);
    }
    if (mPage != nullptr) mPage->DoNotAddTime();
}

// The decision is made once: the page leaves the state or is popped at the
// next frame.
void RovaDararEndFlow::UpdateState(Fixed dt) {
    RovaDararObjectsContainer* objs = objects();
    if (objs == nullptr || mDecided) return;
    if (objs->IsCyoMode()) {
        if (mPage->IsWaitingForNotice()) return;
        mDecided = true;
        mPage->EnterBonusInfo();
        return;
    }
    objs->Update(dt);
    if (mLevelUpShown) return;
    mDecided = true;
    if (objs->GetFirstTryCount() < kBonusFirstTries) mPage->Back();
    else mPage->EnterBonusInfo();
}

void RovaDararEndFlow::OnLevelUpOK() {
    RovaDararObjectsContainer* objs = objects();
    if (objs == nullptr || mPage == nullptr) return;
    if (objs->GetFirstTryCount() < kBonusFirstTries) mPage->Back();
    else mPage->EnterBonusInfo();
}
