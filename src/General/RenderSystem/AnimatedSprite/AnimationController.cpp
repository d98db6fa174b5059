// AnimationController: one step of playback, the key-frame events it raises
// and their delivery at the end of the step.
#include "General/RenderSystem/AnimatedSprite/AnimationController.h"

#include "General/Debug/Assert.h"

namespace {

// Carries the event type together with a copy of the track taken when the event was queued, so
// handlers see the time and codes of that moment.
struct QueuedEvent {
    int type;
    AnimationTrack track;
};

// One table for every controller: only one controller advances at a time.
QueuedEvent sEvents[AnimationController::kMaxEvents];
// Cleared at the start of each AdvanceTime and again by deliver once the events have been copied
// out.
int sEventCount = 0;

}  // namespace

// Takes the output's box index of the given kind and looks it up in the host set; AdvanceTime sets
// the host set once a key frame has been reached.
const sprite2d::Rect2D<short>& AnimOutput::getKeyFrameBox(eKeyFrameBoxIndex which) const {
    QZK_ASSERT_MSG(mHostAnimationSet != nullptr, "mHostAnimationSet != __null");
    return mHostAnimationSet->GetBoxData(boxIndex[which]);
}

void AnimOutput::copyWhole(const AnimKeyFrame& key) { static_cast<AnimKeyFrame&>(*this) = key; }

// Event fields are zeroed so that a frame reached again does not carry its codes in the output;
// scanPassed may put them back with copyWhole.
void AnimOutput::copyPicture(const AnimKeyFrame& key) {
    copyWhole(key);
    eventIndex = 0;
    eventCode = 0;
    eventParam = 0;
}

AnimationController* AnimationController::CreateAnimationController(AnimationSet* set) {
    return new AnimationController(set);
}

// STARTED or STOPPED fires only when the playing flag changes, and the handler is given the track
// as it was before the new one is copied in; stopping this way leaves mState as it was.
bool AnimationController::SetTrackDesc(const AnimationTrack* track) {
    if (track->playing != mTrack.playing) {
        eAnimationPlaybackEvent event = ANIM_EVENT_STOPPED;
        if (track->playing != 0) {
            mState = STATE_PLAYING;
            event = ANIM_EVENT_STARTED;
        }
        if (mPlaybackHandler != nullptr) mPlaybackHandler->HandleAnimationCallback(event, mTrack);
    }
    mTrack = *track;
    return true;
}

bool AnimationController::GetTrackDesc(AnimationTrack* out) const {
    *out = mTrack;
    return true;
}

// keyFrameIndex 255 means no frame has been reached, so after a restart the first frame found
// counts as changed; the state becomes stopped even when nothing was playing.
void AnimationController::Stop() {
    if (mTrack.playing != 0) {
        mTrack.playing = 0;
        mOutput.keyFrameIndex = 255;
        mOutput.changed = 0;
        mOutput.valid = 0;
        mTrack.time = Fixed();
        if (mPlaybackHandler != nullptr) mPlaybackHandler->HandleAnimationCallback(ANIM_EVENT_STOPPED, mTrack);
    }
    mState = STATE_STOPPED;
}

void AnimationController::ResetTime() {
    if (mTrack.playing != 0) mTrack.time = Fixed();
}

const AnimKeyFrame* AnimationController::GetKeyFrame(unsigned animation, unsigned frame) const {
    if (mSet == nullptr || mSet->animations == nullptr || animation >= mSet->animationCount) return nullptr;
    const AnimationData& anim = mSet->animations[animation];
    if (anim.keyFrames == nullptr || frame >= anim.keyFrameCount) return nullptr;
    return &anim.keyFrames[frame];
}

// Moves the time to the frame's start and takes over its event fields; the output's keyFrameIndex
// is left alone.
bool AnimationController::GotoFrame(unsigned frame) {
    const AnimKeyFrame* key = GetKeyFrame(mTrack.animationIndex, frame);
    if (key == nullptr) return false;
    mTrack.time = key->startTime;
    mTrack.eventCode = key->eventCode;
    mTrack.eventIndex = key->eventIndex;
    mTrack.eventParam = key->eventParam;
    return true;
}

AnimationData* AnimationController::currentAnimation() const {
    if (mSet == nullptr || mSet->animations == nullptr || mTrack.animationIndex >= mSet->animationCount) return nullptr;
    return &mSet->animations[mTrack.animationIndex];
}

void AnimationController::queue(int event) {
    // Events beyond kMaxEvents in one step are dropped without notice.
    if (sEventCount >= kMaxEvents) return;
    sEvents[sEventCount].type = event;
    sEvents[sEventCount].track = mTrack;
    ++sEventCount;
}

void AnimationController::advanceClock(const AnimationData& anim, Fixed dt) {
    // The step is scaled by speed, and the default speed of 4096 raw is 1.0. An unknown play mode
    // leaves the time where it is.
    const Fixed d = dt * mTrack.speed;
    const bool notify = mPlaybackHandler != nullptr;
    const Fixed zero;
    switch (mTrack.playMode) {
    case 0:
        mTrack.time += d;
        // Mode 0 plays once: the time is clamped to the end it passed, playing stops and STOPPED
        // is queued.
        if (mTrack.time >= anim.length || mTrack.time < zero) {
            mTrack.time = mTrack.time < zero ? zero : anim.length;
            mTrack.playing = 0;
            if (notify) queue(ANIM_EVENT_STOPPED);
        }
        break;
    case 1:
        mTrack.time += d;
        if (mTrack.time >= anim.length) {
            mOutput.keyFrameIndex = 255;
            // Mode 1 loops: length 2.0 and time 1.9 + 0.3 give 0.2. Index 255 makes the next scan
            // start from the first frame again.
            mTrack.time -= anim.length;
            if (notify) queue(ANIM_EVENT_LOOPED);
        } else if (mTrack.time < zero) {
            mOutput.keyFrameIndex = 255;
            mTrack.time += anim.length;
            if (notify) queue(ANIM_EVENT_LOOPED_BACK);
        }
        break;
    case 2:
        // Mode 2 plays to and fro: backward turns the step around, and each end clamps the time
        // and turns the direction.
        mTrack.time += mTrack.backward != 0 ? -d : d;
        if (mTrack.time >= anim.length) {
            mTrack.time = anim.length;
            mTrack.backward = 1;
            if (notify) queue(ANIM_EVENT_TURNED);
        }
        if (mTrack.time <= zero) {
            mTrack.backward = 0;
            mTrack.time = zero;
            if (notify) queue(ANIM_EVENT_TURNED);
        }
        break;
    default:
        break;
    }
}

// Queues the user and sound events of a key frame. The scan of passed key
// frames (scanning) also copies the key frame whole into the output for each
// event, and ends at a code above 240 before its sound event: false then.
bool AnimationController::takeEvents(const AnimKeyFrame& key, Fixed dt, bool scanning) {
    if (key.eventCode != 0) {
        if (scanning) mOutput.copyWhole(key);
        mTrack.eventCode = key.eventCode;
        mTrack.eventParam = key.eventParam;
        mTrack.eventIndex = 0;
        queue(ANIM_EVENT_USER);
        // Codes above 240 are playback commands; the scan stops at such a frame so that later
        // frames are not handled in this step.
        if (scanning && key.eventCode > 240) return false;
    }
    // A zero step raises no sound, so a step that does not move the time does not repeat a sound.
    if (key.eventIndex != 0 && dt != Fixed()) {
        if (scanning) mOutput.copyWhole(key);
        mTrack.eventCode = 0;
        mTrack.eventParam = 0;
        mTrack.eventIndex = key.eventIndex;
        queue(ANIM_EVENT_SOUND);
    }
    return true;
}

void AnimationController::scanPassed(const AnimationData& anim, int reached, Fixed dt) {
    // Walks the frames between the stored one and the reached one. Forward from stored 2 to
    // reached 5 takes 3, 4 and 5, or starts at 0 when nothing is stored. With a negative speed it
    // walks down from stored - 1, or from the last frame. A forward step whose stored index is
    // past the reached one scans nothing.
    const int stored = mOutput.keyFrameIndex;
    const int last = static_cast<int>(anim.keyFrameCount) - 1;
    int from, step;
    if (mTrack.speed < Fixed()) {
        from = stored == 255 ? last : stored - 1;
        step = -1;
    } else if (stored == 255 || stored <= reached) {
        from = stored == 255 ? 0 : stored + 1;
        step = 1;
    } else {
        return;
    }
    for (int j = from; step > 0 ? j <= reached : j >= reached; j += step) {
        const AnimKeyFrame& key = anim.keyFrames[j];
        mOutput.keyFrameIndex = static_cast<uint8_t>(j);
        if (!takeEvents(key, dt, true)) break;
    }
}

void AnimationController::AdvanceTime(Fixed dt) {
    // While paused, the time, the output and the queue stay as they are.
    if (mState == STATE_PAUSED) return;
    mOutput.valid = 0;
    sEventCount = 0;
    AnimationData* anim = mTrack.playing != 0 ? currentAnimation() : nullptr;
    if (mTrack.playing != 0 && anim == nullptr) {
        // A track outside the set cannot play: it counts as stopped.
        mState = STATE_STOPPED;
        return;
    }
    if (anim != nullptr) {
        advanceClock(*anim, dt);
        int reached = -1;
        // FindKeyFrame leaves -1 when the animation has no key frames, and the output then stays
        // invalid.
        anim->FindKeyFrame(mTrack.time, &reached);
        if (reached >= 0) {
            mOutput.valid = 1;
            mOutput.mHostAnimationSet = mSet;
            // The same frame as in the last step: it is not copied again and raises no events.
            if (reached == mOutput.keyFrameIndex) {
                mOutput.changed = 0;
            } else {
                mOutput.changed = 1;
                const AnimKeyFrame& key = anim->keyFrames[reached];
                mOutput.copyPicture(key);
                // Without a playback handler only the reached frame's own events are queued, and
                // no passed frames are scanned.
                if (mPlaybackHandler == nullptr) takeEvents(key, dt, false);
                else scanPassed(*anim, reached, dt);
                mOutput.keyFrameIndex = static_cast<uint8_t>(reached);
            }
        }
    }
    // The state is set before delivery, so a Stop or Pause command run in deliver overrides it.
    mState = mTrack.playing != 0 ? STATE_PLAYING : STATE_STOPPED;
    deliver(dt);
}

// A playback command from a key frame; true when it ends the delivery.
bool AnimationController::runCommand(const AnimationTrack& copy) {
    // Stop, Pause and Restart end the delivery; Jump ends it only when the frame exists. Any other
    // code goes to the handler as a user event, and delivery goes on.
    switch (copy.eventCode) {
    case kCommandStop:
        Stop();
        return true;
    case kCommandJump:
        return GotoFrame(copy.eventParam);
    case kCommandPause:
        mState = STATE_PAUSED;
        return true;
    case kCommandRestart:
        ResetTime();
        return true;
    default:
        if (mPlaybackHandler != nullptr) mPlaybackHandler->HandleAnimationCallback(ANIM_EVENT_USER, copy);
        return false;
    }
}

void AnimationController::deliver(Fixed dt) {
    // Copied out: a handler may advance another controller, which reuses the table.
    QueuedEvent events[kMaxEvents];
    const int count = sEventCount;
    for (int e = 0; e < count; ++e) events[e] = sEvents[e];
    // The shared table is emptied before any handler runs.
    sEventCount = 0;
    for (int e = 0; e < count; ++e) {
        const QueuedEvent& event = events[e];
        if (event.type == ANIM_EVENT_USER) {
            if (runCommand(event.track)) break;
        } else if (event.type == ANIM_EVENT_SOUND) {
            // mSoundHandle is passed by reference, so the SFX handler can keep a handle in it.
            if (dt != Fixed() && mSFXHandler != nullptr)
                mSFXHandler->HandleAnimationSFX(mSoundHandle, event.track.eventIndex, event.track);
        } else if (mPlaybackHandler != nullptr) {
            // Here go STARTED, STOPPED, LOOPED, LOOPED_BACK and TURNED.
            mPlaybackHandler->HandleAnimationCallback(static_cast<eAnimationPlaybackEvent>(event.type), event.track);
        }
    }
}
