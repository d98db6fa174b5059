// The registered way out of the main game state and the garage round.
#include "ZogKart/GameProcess/MainGameState/SharedPages/FrontEndReturn.h"

namespace {
IFrontEndReturn* gTarget = nullptr;
}  // namespace

namespace FrontEndReturn {

void Register(IFrontEndReturn* target) { gTarget = target; }

void Withdraw(IFrontEndReturn* target) {
    if (gTarget == target) gTarget = nullptr;
}

IFrontEndReturn* Target() { return gTarget; }

bool Return(int32_t returnScene) { return gTarget != nullptr && gTarget->ReturnToFrontEnd(returnScene); }

bool GoNextTrack() { return gTarget != nullptr && gTarget->GoNextTrack(); }

bool EnterGarage(int32_t enterFrom) { return gTarget != nullptr && gTarget->EnterGarage(enterFrom); }

bool EnterDeveloper() { return gTarget != nullptr && gTarget->EnterDeveloper(); }

}  // namespace FrontEndReturn
