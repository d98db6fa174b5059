// The per-frame update: instance states, ending entries and the sequential
// queue's next head.
#include "General/Audio/AudioDevice.h"
#include "General/Audio/AudioDeviceHelpers.h"
#include "General/Debug/Assert.h"

using audio_detail::eraseValue;
using audio_detail::print;

// Recomputes volume and pan from the current state, fade timer and positions, then sends both to
// the channel.
void AudioDevice::refresh(AudioInstance& instance) {
    instance.mVolume = CalculateAudioInstanceVolumeModifier(instance);
    instance.mPan = CalculateAudioInstancePanModifier(instance);
    RefreshChannelByAudioInstance(&instance);
}

void AudioDevice::updateInstance(AudioInstance& i, Fixed dt) {
    switch (i.mState) {
        case EAIS_Delay:
            // The timer grows by dt until it reaches mDelayTime. With delay 0.5 and dt 0.2 it
            // reads 0.2, 0.4, 0.6, and the channel starts on the fourth update.
            if (i.mDelayTimer < i.mDelayTime) {
                i.mDelayTimer += dt;
                return;
            }
            i.mDelayTimer = Fixed();
            // refresh runs while the state is still Delay, whose fade factor is 0, so the channel
            // resumes at volume 0 and gets its real level at the next update.
            refresh(i);
            ResumeAudioInstance(&i);
            if (i.mFadeInTime.raw() > 0) {
                i.mState = EAIS_FadeIn;
                i.mFadeTimer = Fixed();
            } else {
                i.mState = EAIS_Playing;
            }
            return;
        case EAIS_FadeIn:
            if (IsAudioInstanceFinished(&i)) {
                i.mState = EAIS_Stop;
                return;
            }
            // The fade factor is mFadeTimer / mFadeInTime. Once the timer reaches the fade-in
            // time, the state becomes Playing.
            if (i.mFadeTimer < i.mFadeInTime) {
                i.mFadeTimer += dt;
            } else {
                i.mState = EAIS_Playing;
            }
            refresh(i);
            return;
        case EAIS_Playing:
            if (IsAudioInstanceFinished(&i)) {
                i.mState = EAIS_Stop;
                return;
            }
            refresh(i);
            return;
        case EAIS_FadeOut:
            // The fade-out ends when the channel has finished or the timer has passed the fade-out
            // time. The instance is then removed at the entry's next update.
            if (IsAudioInstanceFinished(&i) || i.mFadeTimer >= i.mFadeOutTime) {
                i.mState = EAIS_Stop;
                return;
            }
            i.mFadeTimer += dt;
            refresh(i);
            return;
        default:
            QZK_ASSERT_MSG(false, "0");
    }
}

bool AudioDevice::updateEntry(PlayingSoundCue& entry, Fixed dt) {
    auto& list = entry.mAllAudioInstance;
    // k is not advanced after an erase, because the next instance shifts into slot k. An instance
    // marked Stop during this pass is removed only on a later pass.
    for (size_t k = 0; k < list.size();) {
        AudioInstance* i = list[k];
        if (i->mState == EAIS_Stop) {
            StopAudioInstance(i);
            delete i;
            list.erase(list.begin() + static_cast<long>(k));
            continue;
        }
        updateInstance(*i, dt);
        ++k;
    }
    return list.empty();
}

// A sequential entry that ends as the queue head lets the next one start; one
// that is no longer the head just ends.
void AudioDevice::endEntry(PlayingSoundCue* entry) {
    if (entry->mSoundCue->getPlayMode() == EAPM_Sequential) {
        if (!mSequentialCues.empty() && mSequentialCues.front() == entry) {
            mShouldKickToNextSeq = true;
        } else {
            removeFromQueue(entry);
        }
    }
    eraseValue(mPlayingSoundCues, entry);
    delete entry;
}

void AudioDevice::update(Fixed dt) {
    // The usage flags are rebuilt every update: cleared here, then marked for each usage that has
    // a playing entry.
    for (bool& f : mUsagePlaying) f = false;
    for (PlayingSoundCue* e : mPlayingSoundCues) MarkAudioType(e->mSoundCue->getUsage());
    updatePlaySequence(dt);
    // A copy, because endEntry erases the entry from mPlayingSoundCues and deletes it during the
    // loop.
    std::vector<PlayingSoundCue*> entries = mPlayingSoundCues;
    for (PlayingSoundCue* e : entries) {
        if (e->mPaused) continue;
        if (updateEntry(*e, dt)) endEntry(e);
    }
    // The finished head is popped only after every entry has been updated. startSequentialHead
    // then starts the new head in the same update.
    if (mShouldKickToNextSeq) {
        mShouldKickToNextSeq = false;
        if (!mSequentialCues.empty()) mSequentialCues.erase(mSequentialCues.begin());
    }
    startSequentialHead();
}

void AudioDevice::startSequentialHead() {
    // A started head ends the loop and stays at the front until it ends. A nonzero id from
    // PlaySoundCueInParallel means the new head has started.
    while (!mSequentialCues.empty() && !mSequentialCues.front()->mStarted) {
        PlayingSoundCue* head = mSequentialCues.front();
        if (PlaySoundCueInParallel(head, false) != 0) return;
        // A head that cannot start would hold back every later cue: drop it.
        print("[AudioDevice] SoundCue %s could not start and leaves the queue.\n", head->mSoundCue->getName().c_str());
        mSequentialCues.erase(mSequentialCues.begin());
        delete head;
    }
}

void AudioDevice::MakeSequenceStepToNext() {
    // The head leaves the queue but its channels are not stopped here. When it ends, endEntry no
    // longer finds it at the front.
    if (!mSequentialCues.empty()) mSequentialCues.erase(mSequentialCues.begin());
    startSequentialHead();
}
