// A play sequence: steps played one after the other, each a cue of the
// project or a recording file, each after its own pause. The audio device
// owns and runs the sequences it is given and tells its handlers when a step
// has ended.
#pragma once
#include <string>
#include <vector>

#include "General/Math/Fixed.h"

class SoundCue;

class PlayNode {
public:
    PlayNode() = default;
    PlayNode(const std::string& name, Fixed delay, bool isCue, bool rawPath)
        : mName(name), mDelay(delay), mPending(true), mIsCue(isCue), mRawPath(rawPath) {}

    std::string mName;
    Fixed mDelay;
    bool mPending = false;
    bool mIsCue = true;
    bool mRawPath = false;
};

struct PlaySequenceEventArgs {
    int mSequenceID = 0;
    std::string mNodeName;
    SoundCue* mSoundCue = nullptr;  // null for a recording
};

class PlaySequence {
public:
    explicit PlaySequence(Fixed startDelay) : mStartDelay(startDelay) {}

    // One step of the sequence's run (called by the device every update).
    void update(Fixed dt);
    // Stops the current step's cue at once and finishes the sequence without
    // an event; a sequence without steps is left as it is.
    void stop();
    static void InvalidatePlayNode(PlayNode& node) { node.mPending = false; }
    bool isFinished() const { return mFinished; }

    int mID = 0;
    Fixed mStartDelay;
    Fixed mElapsed;
    Fixed mNodeTimer;
    int mCurrentNode = 0;
    bool mFinished = false;
    std::vector<PlayNode> mPlayNodes;

private:
    void stepEnded(PlayNode& step);
};
