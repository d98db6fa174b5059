// The playlist player's step: wait for the current cue, count the next
// entry's pause, start it.
#include "ZogKart/GameObjects/SoundPlayer.h"

#include "General/Audio/AudioDevice.h"

void SoundPlayer::addToPlaylist(const std::string& name, Fixed delay) {
    mPlaylist.push_back(Entry{name, delay});
    mPlaying = true;
}

void SoundPlayer::update(Fixed dt) {
    AudioDevice* device = AudioDevice::sInstance();
    if (device->IsSoundCuePlaying(mCurrentSound)) return;
    mCurrentSound.clear();
    if (mPlaylist.empty()) {
        mPlaying = false;
        return;
    }
    Entry& next = mPlaylist.front();
    if (next.delay.raw() > 0) {
        next.delay -= dt;
        return;
    }
    mCurrentSound = next.name;
    mPlaylist.pop_front();
    // A name with a "." is a file, not a cue: dropped.
    if (mCurrentSound.find('.') != std::string::npos) return;
    device->PlaySoundCue(mCurrentSound);
}

void SoundPlayer::stop() {
    AudioDevice* device = AudioDevice::sInstance();
    if (!device->IsSoundCuePlaying(mCurrentSound)) return;
    device->StopSoundCue(mCurrentSound, Fixed());
    mPlaying = false;
    mCurrentSound.clear();
}

void SoundPlayer::clear() {
    AudioDevice::sInstance()->StopSoundCue(mCurrentSound, Fixed());
    mPlaying = false;
    mPlaylist.clear();
}

bool SoundPlayer::isPlaying(const std::string& name) const {
    if (!mPlaying) return false;
    if (!mCurrentSound.empty()) return mCurrentSound == name;
    return !mPlaylist.empty() && mPlaylist.front().name == name;
}
