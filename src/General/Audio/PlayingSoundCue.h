// One started cue: its volume, 3D placement, pause flag and the audio
// instances its graph started, which it owns. A temporary cue made for a
// recording without a cue is owned too.
#pragma once
#include <vector>

#include "General/Audio/AudioInstance.h"
#include "General/Audio/SoundCue.h"
#include "General/Math/Math3DVector.h"

class PlayingSoundCue {
public:
    PlayingSoundCue(SoundCue* cue, bool fromProject);
    ~PlayingSoundCue();
    PlayingSoundCue(const PlayingSoundCue&) = delete;
    PlayingSoundCue& operator=(const PlayingSoundCue&) = delete;

    // Percent to 20.12: ((percent << 12) << 12) / 409600 in 64 bits, truncated.
    static Fixed VolumeFromPercent(int percent);
    // Deletes every instance and empties the list.
    void clearInstances();

    SoundCue* mSoundCue;
    SoundCueID mID = 0;
    Fixed mVolume = Fixed(1);
    bool mIs3D = false;
    Math3D::vec3 mPosition;
    Math3D::vec3 mVelocity;
    Fixed mHearDistanceMax = Fixed(-1);
    Fixed mHearDistanceMin = Fixed(-1);
    bool mFromProject;
    bool mPaused = false;
    std::vector<AudioInstance*> mAllAudioInstance;
    // Set once the entry has joined the device's playing list.
    bool mStarted = false;
};
