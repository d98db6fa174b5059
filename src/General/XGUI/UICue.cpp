// Playing an interface cue on the audio device, if any.
#include "General/XGUI/UICue.h"

#include "General/Audio/AudioDevice.h"

namespace XGUI {

void UIPlayCue(const char* name) {
    if (AudioDevice::sExists()) AudioDevice::sInstance()->PlaySoundCue(name);
}

}  // namespace XGUI
