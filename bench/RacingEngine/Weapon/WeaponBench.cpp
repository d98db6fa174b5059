// Speed of the weapon manager: drawing from the bag (a refill and shuffle
// every 100 draws), and one frame pass over 49 live weapons with six karts,
// without and with one weapon dying and one fired per frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Weapon/Weapon.h"
#include "RacingEngine/Weapon/WeaponCommonRes.h"
#include "RacingEngine/Weapon/WeaponCreators.h"
#include "RacingEngine/Weapon/WeaponManager.h"

namespace {

// A weapon that counts its updates and dies when told.
class StepWeapon : public Weapon {
public:
    StepWeapon(int id, Car* owner) : Weapon(id, owner) {}
    void update(fx32, const WeaponUpdateData&) override { ++mPhase; }
};

WeaponCommonRes* makeRes() { return new WeaponCommonRes(); }
Weapon* makeWeapon(int id, Car* owner, WeaponCommonRes&) { return new StepWeapon(id, owner); }
const WeaponCreator kCreator{makeRes, makeWeapon};

struct Karts {
    Karts() {
        for (int i = 0; i < 6; ++i) {
            karts.push_back(std::make_unique<Car>());
            karts.back()->mType = i == 0 ? Car::TYPE_PLAYER : Car::TYPE_CPU;
            pointers.push_back(karts.back().get());
        }
        for (int t = 0; t < 6; ++t) WeaponCreators::Register(EWeaponType(t), &kCreator);
    }
    ~Karts() {
        for (int t = 0; t < 6; ++t) WeaponCreators::Withdraw(EWeaponType(t), &kCreator);
    }
    WeaponUpdateData data() { return {pointers.data(), int(pointers.size()), pointers[0]}; }
    // A computer kart fires an oil slick.
    Weapon* fire(WeaponManager& m) {
        Car* user = pointers[1];
        user->setWeapon(WEAPON_OIL_SLICK);
        return m.addWeapon(user, WEAPON_USE_FIRE, WEAPON_NONE);
    }
    std::vector<std::unique_ptr<Car>> karts;
    std::vector<Car*> pointers;
};

void BM_WeaponBagDraw(benchmark::State& state) {
    Karts k;
    WeaponManager::resetBag();
    WeaponManager m;
    srand(1);
    for (auto _ : state) benchmark::DoNotOptimize(m.generateWeapon(k.pointers[1]));
}
BENCHMARK(BM_WeaponBagDraw);

void BM_WeaponFrame49Live(benchmark::State& state) {
    Karts k;
    WeaponManager m;
    for (int i = 0; i < 49; ++i) k.fire(m);
    const WeaponUpdateData data = k.data();
    for (auto _ : state) m.update(68, data);
    m.reset();
}
BENCHMARK(BM_WeaponFrame49Live);

void BM_WeaponFrameOneDiesOneFired(benchmark::State& state) {
    Karts k;
    WeaponManager m;
    for (int i = 0; i < 48; ++i) k.fire(m);
    const WeaponUpdateData data = k.data();
    int victim = 0;
    for (auto _ : state) {
        m.getWeapon(victim)->killWeapon();
        m.update(68, data);
        k.fire(m);
        victim = (victim + 7) % 48;
    }
    m.reset();
}
BENCHMARK(BM_WeaponFrameOneDiesOneFired);

}  // namespace
