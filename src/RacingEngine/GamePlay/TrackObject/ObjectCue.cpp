// ObjectCue: the race-over test and the 3D cue.
#include "RacingEngine/GamePlay/TrackObject/ObjectCue.h"

#include "General/Audio/AudioDevice.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Race/Scene/Scene.h"

namespace ObjectCue {

// With no scene or no race, the race counts as not over, so cues still play.
Boolean raceIsOver(const Scene* scene) {
    const Race* race = scene != nullptr ? scene->getRace() : nullptr;
    return Boolean(race != nullptr && race->isRaceOver());
}

Boolean playAt(const Scene* scene, const char* cue, const Vector3Fx& position) {
    if (raceIsOver(scene) || !AudioDevice::sExists()) return False;
    AudioDevice* audio = AudioDevice::sInstance();
    // The fixed-point raw values are converted one component at a time into the audio library's
    // vector.
    const Math3D::vec3 at(Fixed::fromRaw(position.x), Fixed::fromRaw(position.y), Fixed::fromRaw(position.z));
    // The cue is started first and then found by name to receive its position and a zero velocity.
    audio->Play3DSoundCue(cue);
    audio->UpdateSoundCue3DAttributes(cue, at, Math3D::vec3());
    return True;
}

}  // namespace ObjectCue
