// The sound a track object makes where it stands.
#include "RacingEngine/GamePlay/TrackObject/TrackObjectSound.h"

#include "General/Audio/AudioDevice.h"

namespace TrackObjectSound {

void playAt(const char* cue, const Vector3Fx& position) {
    if (!AudioDevice::sExists()) return;
    AudioDevice* audio = AudioDevice::sInstance();
    const Math3D::vec3 at(Fixed::fromRaw(position.x), Fixed::fromRaw(position.y), Fixed::fromRaw(position.z));
    audio->Play3DSoundCue(cue);
    audio->UpdateSoundCue3DAttributes(cue, at, Math3D::vec3());
}

}  // namespace TrackObjectSound
