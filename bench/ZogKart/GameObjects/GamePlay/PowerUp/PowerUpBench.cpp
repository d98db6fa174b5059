// The weapon manager's frame with power-ups in flight: per kind, each of
// six ranked karts fires one and the manager is updated at dt 128 until
// all have died and gone (at most 2000 updates; what lives on, such as an
// oil slick nobody drives over, is then reset); items are the updates run.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <memory>

#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "RacingEngine/Weapon/WeaponManager.h"
#include "ZogKart/GameObjects/PowerUp/PowerUps.h"

namespace {

// Six karts, the player's first in the array and last in the race (the
// others ranked 1 to 5 ahead of it), in a race of the current scene; the
// power-ups registered.
struct Field {
    Field() {
        PowerUps::Register();
        for (size_t i = 0; i < karts.size(); ++i) {
            karts[i] = std::make_unique<Car>();
            karts[i]->mType = i == 0 ? Car::TYPE_PLAYER : Car::TYPE_CPU;
            race.mCars.push_back(karts[i].get());
            pointers[i] = karts[i].get();
        }
        karts[0]->mRank = 6;
        for (size_t i = 1; i < karts.size(); ++i) karts[i]->mRank = int(i);
        race.mPlayerCar = karts[0].get();
        scene.mRace = &race;
        gScene = &scene;
    }
    ~Field() {
        gScene = nullptr;
        scene.mRace = nullptr;
        race.mPlayerCar = nullptr;
        race.mCars.clear();
        PowerUps::Withdraw();
    }
    std::array<std::unique_ptr<Car>, 6> karts;
    std::array<Car*, 6> pointers{};
    Race race;
    Scene scene;
};

// The scepter's launch and impact lines go to the console: kept out of
// the benchmark's report while it runs.
class QuietConsole {
public:
    QuietConsole() {
        std::fflush(stdout);
        mSaved = dup(1);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        close(null);
    }
    ~QuietConsole() {
        std::fflush(stdout);
        dup2(mSaved, 1);
        close(mSaved);
    }

private:
    int mSaved;
};

constexpr int kMostUpdates = 2000;

void BM_WeaponManagerUpdate(benchmark::State& state) {
    const EWeaponType kind = EWeaponType(state.range(0));
    Field field;
    WeaponManager manager;
    const WeaponUpdateData data{field.pointers.data(), 6, field.pointers[0]};
    int64_t updates = 0;
    {
        QuietConsole quiet;
        for (auto _ : state) {
            for (auto& kart : field.karts) manager.addWeapon(kart.get(), WEAPON_USE_FIRE, kind);
            for (int n = 0; n < kMostUpdates && manager.getWeaponCount() > 0; ++n) {
                manager.update(128, data);
                ++updates;
            }
            manager.reset();
        }
    }
    state.SetItemsProcessed(updates);
    state.counters["updates_per_flight"] = double(updates) / double(state.iterations());
}

// 0 rocket boost, 1 life ring, 2 oil slick, 3 scepter, 4 bubble shield,
// 5 anchor drag.
BENCHMARK(BM_WeaponManagerUpdate)->DenseRange(0, 5);

}  // namespace
