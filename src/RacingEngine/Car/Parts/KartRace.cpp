// KartRace: the registration and the answers without a race scene.
#include "RacingEngine/Car/Parts/KartRace.h"

namespace {

// No race scene: no race, nothing over, no karts, no world, no textures,
// and no one to hear of a lap.
class NoSceneKartRace final : public KartRace {
public:
    bool hasScene() const override { return false; }
    bool hasRace() const override { return false; }
    bool isRaceOver() const override { return false; }
    bool isSceneRaceOver() const override { return false; }
    fx32 getRaceTime() const override { return 0; }
    int getCarNum() const override { return 0; }
    Car* getCarByIndex(int) const override { return nullptr; }
    fx32 getTargetDistance(const Car*, const Car*) const override { return 0; }
    CollisionManager* GetCollideWorld() const override { return nullptr; }
    TextureManager* getTextureManager() const override { return nullptr; }
    void PostSceneMessage(const MessageBase&) override {}
    void NotifyRaceLapFinished(unsigned) override {}
};

constinit NoSceneKartRace gNoSceneKartRace;
constinit KartRace* gRegisteredKartRace = nullptr;

}  // namespace

KartRace& KartRace::get() { return gRegisteredKartRace != nullptr ? *gRegisteredKartRace : gNoSceneKartRace; }

void KartRace::Register(KartRace* race) { gRegisteredKartRace = race; }

void KartRace::Withdraw(KartRace* race) {
    if (gRegisteredKartRace == race) gRegisteredKartRace = nullptr;
}
