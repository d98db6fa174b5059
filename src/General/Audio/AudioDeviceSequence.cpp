// The audio device's play sequences: adding, stopping and running them.
#include "General/Audio/AudioDevice.h"
#include "General/Debug/Assert.h"

int AudioDevice::addPlaySequence(PlaySequence* newSequence) {
    QZK_ASSERT(newSequence != 0);
    // Ids start at 1 and rise with each added sequence; none is reused. The device takes ownership
    // and marks voice usage as playing.
    newSequence->mID = ++mSequenceIDIndex;
    mPlaySequences.push_back(newSequence);
    mUsagePlaying[EAU_Voice] = true;
    return newSequence->mID;
}

int AudioDevice::playAsSequence(const std::string& name) {
    PlaySequence* s = new PlaySequence(Fixed());
    // Each node has zero delay, so the cue starts right after the previous step.
    s->mPlayNodes.push_back(PlayNode(name, Fixed(), true, false));
    return addPlaySequence(s);
}

int AudioDevice::playAsSequence(std::initializer_list<const char*> names) {
    PlaySequence* s = new PlaySequence(Fixed());
    for (const char* name : names) s->mPlayNodes.push_back(PlayNode(name, Fixed(), true, false));
    return addPlaySequence(s);
}

bool AudioDevice::isSequencePlaying(int id) const {
    for (const PlaySequence* s : mPlaySequences)
        if (s->mID == id && !s->mFinished) return true;
    return false;
}

void AudioDevice::stopPlaySequence(int id) {
    for (size_t i = 0; i < mPlaySequences.size(); ++i)
        if (mPlaySequences[i]->mID == id) mPlaySequences[i]->stop();
}

// The back is the newest, because sequences are appended and erasing keeps their order.
int AudioDevice::getNewestSequenceID() const { return mPlaySequences.empty() ? 0 : mPlaySequences.back()->mID; }

void AudioDevice::stopAllSequence() {
    for (size_t i = 0; i < mPlaySequences.size(); ++i) mPlaySequences[i]->stop();
}

// By index: a handler called from a sequence's update may add sequences.
void AudioDevice::updatePlaySequence(Fixed dt) {
    // The size is re-read each pass, so sequences added by handlers are updated in the same call.
    // A sequence that finishes during update is removed on the next call. After an erase the index
    // is not advanced.
    for (size_t i = 0; i < mPlaySequences.size();) {
        PlaySequence* s = mPlaySequences[i];
        if (s->mFinished) {
            delete s;
            mPlaySequences.erase(mPlaySequences.begin() + static_cast<long>(i));
            continue;
        }
        s->update(dt);
        ++i;
    }
}
