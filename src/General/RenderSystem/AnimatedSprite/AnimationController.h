// AnimationController: plays the animations of one AnimationSet for one
// sprite instance: advances the play state by the frame step, finds the key
// frame in force, copies it into the frame output and turns the key frames it
// passes into playback events, sound events and playback commands.
#pragma once
#include <cstdint>

#include "General/Math/Fixed.h"
#include "General/RenderSystem/AnimatedSprite/AnimationSet.h"

// The play state; also the record every event carries.
struct AnimationTrack {
    Fixed speed = Fixed::fromRaw(4096);
    Fixed time;
    Fixed length;
    uint8_t animationIndex = 255;
    uint8_t playMode = 0;
    uint8_t backward = 0;
    uint8_t eventCode = 255;
    uint8_t eventParam = 0;
    int16_t eventIndex = 0;
    uint8_t playing = 0;
};

// The reached key frame (its own fields, as in AnimKeyFrame) and how it was
// reached.
struct AnimOutput : AnimKeyFrame {
    uint8_t valid = 0;
    uint8_t changed = 0;
    uint8_t keyFrameIndex = 255;
    AnimationSet* mHostAnimationSet = nullptr;

    // The box of the output's index of that kind; needs the host set.
    const sprite2d::Rect2D<short>& getKeyFrameBox(eKeyFrameBoxIndex which) const;
    // Takes every field of the key frame (codes and sound index included).
    void copyWhole(const AnimKeyFrame& key);
    // Takes boxes, sprite, offsets and start time; codes and sound index 0.
    void copyPicture(const AnimKeyFrame& key);
};

enum eAnimationPlaybackEvent {
    ANIM_EVENT_STARTED = 1,
    ANIM_EVENT_STOPPED = 2,
    ANIM_EVENT_LOOPED = 3,
    ANIM_EVENT_LOOPED_BACK = 4,
    ANIM_EVENT_TURNED = 5,
    ANIM_EVENT_USER = 6,
    ANIM_EVENT_SOUND = 7
};

class AnimationPlaybackEventHandler {
public:
    virtual ~AnimationPlaybackEventHandler() = default;
    virtual void HandleAnimationCallback(eAnimationPlaybackEvent event, const AnimationTrack& track) = 0;
};

class AnimationSFXHandler {
public:
    virtual ~AnimationSFXHandler() = default;
    virtual void HandleAnimationSFX(int& soundHandle, int16_t eventIndex, const AnimationTrack& track) = 0;
};

class AnimationController {
public:
    enum State { STATE_STOPPED = 0, STATE_PLAYING = 1, STATE_PAUSED = 2 };
    // Key-frame codes the controller handles itself.
    static constexpr uint8_t kCommandStop = 241;
    static constexpr uint8_t kCommandJump = 242;
    static constexpr uint8_t kCommandPause = 243;
    static constexpr uint8_t kCommandRestart = 244;
    // Events one step can queue; further ones are dropped.
    static constexpr int kMaxEvents = 30;

    // A new controller on set (not owned): state playing, no track playing.
    static AnimationController* CreateAnimationController(AnimationSet* set);

    bool SetTrackDesc(const AnimationTrack* track);
    bool GetTrackDesc(AnimationTrack* out) const;
    void AdvanceTime(Fixed dt);
    void Stop();
    void ResetTime();
    bool GotoFrame(unsigned frame);
    const AnimKeyFrame* GetKeyFrame(unsigned animation, unsigned frame) const;

    AnimationSet* animationSet() const { return mSet; }
    const AnimationTrack& track() const { return mTrack; }
    const AnimOutput& output() const { return mOutput; }
    AnimOutput& output() { return mOutput; }

    AnimationPlaybackEventHandler* mPlaybackHandler = nullptr;
    AnimationSFXHandler* mSFXHandler = nullptr;
    int mState = STATE_PLAYING;
    int mSoundHandle = -1;

private:
    explicit AnimationController(AnimationSet* set) : mSet(set) {}
    // The animation the track plays, or null when its index is not in the set.
    AnimationData* currentAnimation() const;
    // Moves the time by the step as the play mode says.
    void advanceClock(const AnimationData& anim, Fixed dt);
    void queue(int event);
    void scanPassed(const AnimationData& anim, int reached, Fixed dt);
    bool takeEvents(const AnimKeyFrame& key, Fixed dt, bool scanning);
    // True when the command ends the delivery of this step's events.
    bool runCommand(const AnimationTrack& copy);
    void deliver(Fixed dt);

    AnimationSet* mSet;
    AnimationTrack mTrack;
    AnimOutput mOutput;
};
