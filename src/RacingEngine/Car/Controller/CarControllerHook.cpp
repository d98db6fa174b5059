// CarControllerHook: the controller of each kind, on the kart's behaviour.
#include "RacingEngine/Car/Controller/CarControllerHook.h"

#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Car/Controller/AICarController.h"
#include "RacingEngine/Car/Controller/EndRaceCarController.h"
#include "RacingEngine/Car/Controller/VORPlayerCarController.h"

namespace CarControllerHook {

namespace {

// Maps each controller kind to a new controller bound to the kart's behaviour and the kart. Any
// other kind gives nullptr. The object is allocated with new and handed back to the caller.
CarController* makeController(Car& car, int kind) {
    switch (kind) {
        case CarController::CONTROLLER_PLAYER: return new VORPlayerCarController(&car.mBehavior, &car);
        case CarController::CONTROLLER_AI: return new AICarController(&car.mBehavior, &car);
        case CarController::CONTROLLER_ENDRACE: return new EndRaceCarController(&car.mBehavior, &car);
        default: return nullptr;
    }
}

}  // namespace

// Register and Withdraw pass the same function, the only maker this namespace offers.
void Register() { CarController::Register(&makeController); }

void Withdraw() { CarController::Withdraw(&makeController); }

}  // namespace CarControllerHook
