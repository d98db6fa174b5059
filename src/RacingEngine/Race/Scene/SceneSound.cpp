// Scene: the audio listener placed on the player's kart every racing frame,
// moving the way the kart's body and its drift carry it.
#include "General/Audio/AudioDevice.h"
#include "General/Debug/Assert.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Race/Scene/Scene.h"

namespace {

Math3D::vec3 toAudio(const Vector3Fx& v) {
    return Math3D::vec3(Fixed::fromRaw(v.x), Fixed::fromRaw(v.y), Fixed::fromRaw(v.z));
}

}  // namespace

void Scene::updateSound(fx32) {
    // Races run without sound (no device) place no listener.
    if (!AudioDevice::sExists()) return;
    QZK_ASSERT_MSG(mRace != nullptr && mRace->mPlayerCar != nullptr, "MyCar");
    const VORCarBehavior& b = mRace->mPlayerCar->mBehavior;
    Vector3Fx direction = b.mCarDir;
    if (b.mSpeed != 0 || b.mSlideSpeed != 0) {
        direction = b.mVelocityDir * b.mSpeed + b.mSlideDir * b.mSlideSpeed;
        direction.normalize();
    }
    const Vector3Fx velocity = direction * b.mSpeed;
    AudioDevice::sInstance()->UpdateListener3DAttributes(toAudio(velocity), toAudio(b.mPosition), toAudio(b.mCarDir),
                                                         toAudio(b.mCarUp));
}
