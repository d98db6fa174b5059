// Stopping and pausing cues: by id, by name, by usage and all.
#include "General/Audio/AudioDevice.h"
#include "General/Audio/AudioDeviceHelpers.h"
#include "General/Debug/Assert.h"

using audio_detail::eraseValue;

// With a positive fade each instance enters FadeOut with its fade timer at 0, so the update lowers
// its volume over the fade time and then marks it Stop. With a zero or negative fade it is marked
// Stop at once, and the entry's next update stops its channel and deletes it. The entry stays in
// the playing list until its last instance is gone.
void AudioDevice::StopSoundCue(PlayingSoundCue* entry, Fixed fade) {
    for (AudioInstance* i : entry->mAllAudioInstance) {
        if (fade.raw() > 0) {
            i->mState = EAIS_FadeOut;
            i->mFadeTimer = Fixed();
            i->mFadeOutTime = fade;
        } else {
            i->mState = EAIS_Stop;
        }
    }
}

void AudioDevice::StopSoundCue(SoundCueID id, Fixed fade) {
    // An id that matches no playing entry does nothing.
    if (PlayingSoundCue* e = FindSondCueByID(id)) StopSoundCue(e, fade);
}

void AudioDevice::StopSoundCue(const std::string& name, Fixed fade) {
    // Every playing entry whose cue has this name is stopped, not just the first one.
    for (PlayingSoundCue* e : mPlayingSoundCues)
        if (e->mSoundCue->getName() == name) StopSoundCue(e, fade);
}

// A second stop of an entry already without instances changes nothing.
void AudioDevice::StopSoundCueImmediately(PlayingSoundCue* entry) {
    if (entry->mAllAudioInstance.empty()) return;
    // Each channel is stopped and the instance list is emptied, but the entry stays in the playing
    // list. At its next unpaused update, updateEntry finds the list empty and endEntry removes and
    // deletes it.
    for (AudioInstance* i : entry->mAllAudioInstance) StopAudioInstance(i);
    entry->clearInstances();
    // Only a sequential entry at the queue head flags the kick. The update then pops it and starts
    // the next queued cue.
    if (entry->mSoundCue->getPlayMode() == EAPM_Sequential && !mSequentialCues.empty() &&
        mSequentialCues.front() == entry)
        mShouldKickToNextSeq = true;
}

void AudioDevice::StopSoundCueImmediately(SoundCueID id) {
    if (PlayingSoundCue* e = FindSondCueByID(id)) StopSoundCueImmediately(e);
}

// The entries leave the playing list and the sequential queue at once; a
// removed queue head is followed by the next one at the next update.
void AudioDevice::StopSoundCueImmediately(const std::string& name) {
    // A copy, because the loop erases entries from mPlayingSoundCues and deletes them while
    // walking.
    std::vector<PlayingSoundCue*> entries = mPlayingSoundCues;
    for (PlayingSoundCue* MyCue : entries) {
        if (MyCue->mSoundCue->getName() != name) continue;
        for (AudioInstance* i : MyCue->mAllAudioInstance) StopAudioInstance(i);
        MyCue->clearInstances();
        QZK_ASSERT(MyCue->mAllAudioInstance.size() == 0);
        // removeFromQueue drops the head right here, so the kick is cleared. If it stayed set, the
        // update would also pop the cue that has just become head, and that cue would be skipped.
        if (!mSequentialCues.empty() && mSequentialCues.front() == MyCue) mShouldKickToNextSeq = false;
        removeFromQueue(MyCue);
        eraseValue(mPlayingSoundCues, MyCue);
        // The entry is deleted here, so it never reaches endEntry.
        delete MyCue;
    }
}

void AudioDevice::StopAudioType(EAudioUsage usage) {
    // Matching entries only lose their instances here; each one leaves the playing list at a later
    // update through endEntry.
    std::vector<PlayingSoundCue*> entries = mPlayingSoundCues;
    for (PlayingSoundCue* e : entries)
        if (e->mSoundCue->getUsage() == usage) StopSoundCueImmediately(e);
}

void AudioDevice::stopAll() {
    stopAllSequence();
    for (PlayingSoundCue* e : mSequentialCues)
        if (!e->mStarted) delete e;  // started ones go with the playing list
    // The queue is cleared before the playing list is walked, so StopSoundCueImmediately's head
    // check finds an empty queue and flags no kick.
    mSequentialCues.clear();
    for (PlayingSoundCue* e : mPlayingSoundCues) {
        StopSoundCueImmediately(e);
        delete e;
    }
    mPlayingSoundCues.clear();
    // A kick flagged before this call must not pop a cue queued after it.
    mShouldKickToNextSeq = false;
}

void AudioDevice::removeFromQueue(PlayingSoundCue* entry) { eraseValue(mSequentialCues, entry); }

void AudioDevice::PauseSoundCue(PlayingSoundCue& entry) {
    for (AudioInstance* i : entry.mAllAudioInstance) PauseAudioInstance(i);
    // The update skips an entry with mPaused set altogether: its timers and fades stay frozen and
    // it cannot end until resumed.
    entry.mPaused = true;
}

void AudioDevice::ResumeSoundCue(PlayingSoundCue& entry) {
    for (AudioInstance* i : entry.mAllAudioInstance) ResumeAudioInstance(i);
    entry.mPaused = false;
}

void AudioDevice::PauseSoundCue(SoundCueID id) {
    if (PlayingSoundCue* e = FindSondCueByID(id)) PauseSoundCue(*e);
}

void AudioDevice::PauseSoundCue(const std::string& name) {
    for (PlayingSoundCue* e : mPlayingSoundCues)
        if (e->mSoundCue->getName() == name) PauseSoundCue(*e);
}

void AudioDevice::ResumeSoundCue(SoundCueID id) {
    if (PlayingSoundCue* e = FindSondCueByID(id)) ResumeSoundCue(*e);
}

void AudioDevice::ResumeSoundCue(const std::string& name) {
    for (PlayingSoundCue* e : mPlayingSoundCues)
        if (e->mSoundCue->getName() == name) ResumeSoundCue(*e);
}

void AudioDevice::PauseAll(EAudioUsage InUsage) {
    // EAU_Undefine (-1) selects entries of every usage.
    QZK_ASSERT(InUsage >= EAU_Undefine && InUsage < EAU_Max);
    for (PlayingSoundCue* e : mPlayingSoundCues)
        if (InUsage == EAU_Undefine || e->mSoundCue->getUsage() == InUsage) PauseSoundCue(*e);
}

void AudioDevice::ResumeAll() {
    // Every entry is resumed, whatever its usage and however it was paused.
    for (PlayingSoundCue* e : mPlayingSoundCues) ResumeSoundCue(*e);
}
