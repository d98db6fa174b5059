// One audio instance: a file playing on one channel of the device audio
// service for a started cue, with its delay and fade timers and state.
#pragma once
#include <cstdint>

#include "General/Audio/AudioTypes.h"
#include "General/Math/Fixed.h"

class PlayingSoundCue;

enum EAudioInstanceState {
    EAIS_Delay = 1,    // channel started paused
    EAIS_FadeIn = 2,
    EAIS_Playing = 3,
    EAIS_FadeOut = 4,
    EAIS_Stop = 5,
};

class AudioInstance {
public:
    static const uint32_t kNoChannel = 0xFFFFFFFFu;

    // The fade factor of the current state (0..1.0).
    Fixed CalculateFadeVolumeModifier() const;

    Fixed mVolume = Fixed(1);
    Fixed mPan;
    int mLoopCount = 0;
    Fixed mFadeInTime;
    Fixed mFadeOutTime;
    Fixed mDelayTime;
    Fixed mFadeTimer;
    Fixed mDelayTimer;
    int mState = EAIS_Playing;
    EAudioType mAudioType = EAT_Undefine;
    PlayingSoundCue* mPlayingSoundCue = nullptr;
    uint32_t mAudioId = kNoChannel;
};
