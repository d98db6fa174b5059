// The anchor drag's loop sound of each kart: started at the start of a
// drag, kept at the kart while it drags, stopped at its end and for every
// kart when a race is released or gets ready.
#include "General/Audio/AudioDevice.h"
#include "General/Debug/Assert.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/GamePlay/KartGameServices.h"
#include "RacingEngine/GamePlay/TrackObject/ObjectCue.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "ZogKart/GameObjects/PowerUp/AnchorDrag.h"

std::map<Car*, SoundCueID> AnchorDrag::sAnchorDragSFX;

namespace {
AudioDevice* audio() { return AudioDevice::sExists() ? AudioDevice::sInstance() : nullptr; }
}  // namespace

void AnchorDrag::PlayAnchorHitSFX(Car* kart) {
    if (ObjectCue::raceIsOver(gScene)) return;
    QZK_ASSERT_MSG(kart != nullptr, "car != 0");
    SoundCueID& id = sAnchorDragSFX[kart];
    AudioDevice* device = audio();
    if (id != 0 || device == nullptr) return;
    id = device->Play3DSoundCue("anchor_hit");
    UpdateAnchorHitSFX(kart);
}

void AnchorDrag::UpdateAnchorHitSFX(Car* kart) {
    QZK_ASSERT_MSG(kart != nullptr, "car != 0");
    auto entry = sAnchorDragSFX.find(kart);
    AudioDevice* device = audio();
    if (entry == sAnchorDragSFX.end() || entry->second == 0 || device == nullptr) return;
    const Vector3Fx& p = kart->mPosition;
    const Math3D::vec3 at(Fixed::fromRaw(p.x), Fixed::fromRaw(p.y), Fixed::fromRaw(p.z));
    device->UpdateSoundCue3DAttributes(entry->second, at, Math3D::vec3());
}

void AnchorDrag::StopAnchorHitSFX(Car* kart) {
    QZK_ASSERT_MSG(kart != nullptr, "car != 0");
    SoundCueID& id = sAnchorDragSFX[kart];
    if (id != 0)
        if (AudioDevice* device = audio()) device->StopSoundCue(id, Fixed());
    id = 0;
}

// The karts of the current race are told through the kart services (the
// game's stop this map's entry), then whatever still plays is stopped.
void AnchorDrag::ResetAnchorHitSFX() {
    Race* race = gScene != nullptr ? gScene->getRace() : nullptr;
    if (race != nullptr)
        for (Car* car : race->mCars)
            if (car != nullptr) KartGameServices::get().stopAnchorHitSFX(car);
    for (auto& [kart, id] : sAnchorDragSFX)
        if (id != 0)
            if (AudioDevice* device = audio()) device->StopSoundCue(id, Fixed());
    sAnchorDragSFX.clear();
}
