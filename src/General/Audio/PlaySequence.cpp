// The step-by-step run of a play sequence.
#include "General/Audio/PlaySequence.h"

#include "General/Audio/AudioDevice.h"

void PlaySequence::update(Fixed dt) {
    if (mFinished || mCurrentNode >= static_cast<int>(mPlayNodes.size())) {
        mFinished = true;
        return;
    }
    AudioDevice* device = AudioDevice::sInstance();
    device->mUsagePlaying[EAU_Voice] = true;
    mElapsed += dt;
    if (mElapsed < mStartDelay) return;
    mNodeTimer += dt;
    PlayNode& step = mPlayNodes[static_cast<size_t>(mCurrentNode)];
    if (!step.mPending) {
        // Started: it has ended once no entry of its name plays any more.
        if (!device->IsSoundCuePlaying(step.mName)) stepEnded(step);
        return;
    }
    if (mNodeTimer < step.mDelay) return;
    if (step.mIsCue) {
        device->PlaySoundCue(step.mName);
    } else {
        device->PlayWithoutSoundCue(step.mName, step.mRawPath);
    }
    step.mPending = false;
}

// Tells the handlers, then moves to the next step. The step is looked up
// again afterwards: a handler may add steps or stop the sequence.
void PlaySequence::stepEnded(PlayNode& step) {
    AudioDevice* device = AudioDevice::sInstance();
    PlaySequenceEventArgs args;
    args.mSequenceID = mID;
    args.mNodeName = step.mName;
    args.mSoundCue = device->getSoundCue(step.mName);
    int current = mCurrentNode;
    device->mPlaySequenceHandlers(args);
    if (mFinished || current != mCurrentNode || current >= static_cast<int>(mPlayNodes.size())) return;
    if (mPlayNodes[static_cast<size_t>(current)].mPending) return;
    mNodeTimer = Fixed();
    ++mCurrentNode;
    if (mCurrentNode >= static_cast<int>(mPlayNodes.size())) mFinished = true;
}

void PlaySequence::stop() {
    if (mFinished || mPlayNodes.empty()) return;
    if (mCurrentNode >= 0 && mCurrentNode < static_cast<int>(mPlayNodes.size()))
        AudioDevice::sInstance()->StopSoundCueImmediately(mPlayNodes[static_cast<size_t>(mCurrentNode)].mName);
    mFinished = true;
    mCurrentNode = static_cast<int>(mPlayNodes.size());
    for (PlayNode& n : mPlayNodes) InvalidatePlayNode(n);
}
