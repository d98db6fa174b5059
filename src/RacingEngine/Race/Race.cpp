// Race: the kart-to-kart collision pass.
#include "RacingEngine/Race/Race.h"

#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Physics/Collision/CollisionResolver.h"

namespace {
bool canCollide(Car* car) { return car->isCollidable() && car->mCarCollision.mCollidedCar == nullptr; }
}  // namespace

void Race::testCarCollision() {
    for (int i = getCarNum() - 1; i >= 0; --i)
        if (getCar(i)->isCollidable()) getCar(i)->mCarCollision.reset();
    for (int a = getCarNum() - 1; a >= 0; --a) {
        for (int b = 0; b < a; ++b) {
            Car* later = getCar(a);
            Car* earlier = getCar(b);
            if (!canCollide(later)) break;
            if (canCollide(earlier)) CollisionResolver::resolveCapsule2D(*earlier, *later, False, False);
        }
    }
}
