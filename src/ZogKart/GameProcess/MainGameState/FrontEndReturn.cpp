// The registered front-end return.
#include "ZogKart/GameProcess/MainGameState/FrontEndReturn.h"

namespace {
// The one registered target. It is null before the first Register and after its own Withdraw.
IFrontEndReturn* gTarget = nullptr;
}  // namespace

namespace FrontEndReturn {

void Register(IFrontEndReturn* target) { gTarget = target; }

void Withdraw(IFrontEndReturn* target) {
    // Only the registered target can clear itself, so a late Withdraw from an old target leaves a
    // newer one registered.
    if (gTarget == target) gTarget = nullptr;
}

IFrontEndReturn* Target() { return gTarget; }

// False without a target, else the target's own answer.
bool Return(int32_t returnScene) { return gTarget != nullptr && gTarget->ReturnToFrontEnd(returnScene); }

}  // namespace FrontEndReturn
