// The voice-over player's rules for starting, stopping and following lines.
#include "ZogKart/GameObjects/VoiceOver.h"

#include "General/Audio/AudioDevice.h"
#include "General/Debug/Assert.h"

// A nonzero id alone is not enough: the device is asked too, so a sequence that ended before
// update cleared the id already counts as finished.
bool VoiceOver::hasCurrentSequence() const {
    return mCurrentVoiceSequence != 0 && AudioDevice::sInstance()->isSequencePlaying(mCurrentVoiceSequence);
}

// Stops the tracked cue, then every sequence on the device and every voice-type sound, so voice
// cues started elsewhere are cut as well.
void VoiceOver::silenceVoices() {
    AudioDevice* device = AudioDevice::sInstance();
    if (mCurrentVoice != 0) {
        device->StopSoundCueImmediately(mCurrentVoice);
        mCurrentVoice = 0;
    }
    device->stopAllSequence();
    device->StopAudioType(EAU_Voice);
}

void VoiceOver::playVoice(const std::string& name, Fixed) {
    // A running sequence wins, and the new cue is dropped without a sound.
    if (hasCurrentSequence()) return;
    silenceVoices();
    mCurrentVoice = AudioDevice::sInstance()->PlaySoundCue(name);
}

int VoiceOver::playVoiceSequence(PlaySequence* sequence) {
    if (hasCurrentSequence()) {
        // The caller has handed the sequence over, so a refused one is deleted here and 0 is
        // returned.
        delete sequence;
        return 0;
    }
    silenceVoices();
    mCurrentVoiceSequence = AudioDevice::sInstance()->addPlaySequence(sequence);
    return mCurrentVoiceSequence;
}

bool VoiceOver::isVoicePlaying() const {
    // While a sequence runs this answers false, even if a cue id is still tracked.
    if (hasCurrentSequence()) return false;
    return AudioDevice::sInstance()->IsSoundCuePlaying(mCurrentVoice);
}

bool VoiceOver::isVoicePlaying(const std::string& name) const {
    return AudioDevice::sInstance()->IsSoundCuePlaying(name);
}

void VoiceOver::stopAll() {
    AudioDevice* device = AudioDevice::sInstance();
    if (mCurrentVoiceSequence != 0) {
        device->stopPlaySequence(mCurrentVoiceSequence);
        mCurrentVoiceSequence = 0;
    }
    if (mCurrentVoice != 0) {
        device->StopSoundCueImmediately(mCurrentVoice);
        mCurrentVoice = 0;
    }
}

void VoiceOver::update(Fixed) {
    if (mCurrentVoiceSequence != 0 && !hasCurrentSequence()) mCurrentVoiceSequence = 0;
    AudioDevice* device = AudioDevice::sInstance();
    // Once the device reports the tracked cue finished, its id is dropped and the function returns
    // before the assert runs.
    if (!device->IsSoundCuePlaying(mCurrentVoice)) {
        mCurrentVoice = 0;
        return;
    }
    QZK_ASSERT(!(mCurrentVoice && mCurrentVoiceSequence));
}
