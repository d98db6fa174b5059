// The play parameters collected while a cue's node graph is walked and handed
// to every leaf that starts an audio instance.
#pragma once
#include "General/Audio/AudioTypes.h"
#include "General/Math/Fixed.h"

struct SoundParams {
    int mLoopCount = 0;  // 0 once, -1 endlessly, n handed on
    Fixed mDelayTime;
    Fixed mFadeInTime;
    Fixed mFadeOutTime;
    EAudioType mAudioType = EAT_Undefine;
};
