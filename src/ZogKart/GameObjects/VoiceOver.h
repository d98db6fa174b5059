// The one voice-over player: starts a voice line (a voice cue or a voice
// play sequence) so that lines never talk over each other. A new cue silences
// the previous line and every other voice sound; a running voice sequence is
// never cut off by a new line.
#pragma once
#include <string>

#include "General/Audio/AudioTypes.h"
#include "General/Math/Fixed.h"

class PlaySequence;

class VoiceOver {
public:
    // The frame step makes the player whenever it is missing.
    static constexpr bool kRecreatedOnUse = true;
    VoiceOver() = default;

    // The delay is not used.
    void playVoice(const std::string& name, Fixed delay = Fixed());
    // Takes the sequence in every case; one offered while a voice sequence
    // runs is deleted. The sequence's id, 0 when refused: callers follow it
    // by id (AudioDevice::isSequencePlaying), an unknown id being finished.
    int playVoiceSequence(PlaySequence* sequence);
    bool isVoicePlaying() const;
    bool isVoicePlaying(const std::string& name) const;
    void stopAll();
    // Once per frame, after the audio device's update.
    void update(Fixed dt);

    SoundCueID getCurrentVoice() const { return mCurrentVoice; }
    // Whether a voice sequence is current (started and not yet finished).
    bool hasCurrentSequence() const;

private:
    void silenceVoices();

    SoundCueID mCurrentVoice = 0;
    // The device owns the sequence and may delete it once finished: the
    // player keeps its id and asks the device.
    int mCurrentVoiceSequence = 0;
};
