// PowerUpKart: the kart questions of the power-ups.
#include "ZogKart/GameObjects/PowerUp/PowerUpKart.h"

#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Car/DriverFigure/CarDriver.h"

namespace PowerUpKart {

bool isLocalPlayer(const Car* kart) { return kart != nullptr && kart->mType == Car::TYPE_PLAYER; }

void askDriver(Car* kart, DriverRequest state) {
    if (kart != nullptr && kart->mDriver != nullptr) kart->mDriver->changeState(CarDriver::DriverState(state));
}

}  // namespace PowerUpKart
