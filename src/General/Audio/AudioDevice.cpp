// The audio device's life cycle and the starting of cues: graph walks,
// instance records and the sequential queue's insertion rules.
#include "General/Audio/AudioDevice.h"

#include <algorithm>
#include <cstdio>

#include "General/Audio/AudioDeviceHelpers.h"
#include "General/Audio/SoundNodeBase.h"
#include "General/Debug/Assert.h"
#include "Platform/MissingName.h"

// sInstance asserts that this pointer is set. sDestroy deletes the device it points at and then
// sets it back to null.
AudioDevice* AudioDevice::sAudioDevice = nullptr;

namespace {

// One counter shared by every device, so cue ids are unique across the process. It counts up from
// 1.
uint32_t CurrentIDIndex = 0;

}  // namespace

using audio_detail::print;

AudioDevice::AudioDevice() = default;

// A sequential entry that has started was pushed into mPlayingSoundCues as well, through
// PlaySoundCueInParallel. Deleting it only from that list means each entry is deleted once.
AudioDevice::~AudioDevice() {
    for (PlayingSoundCue* e : mSequentialCues)
        if (!e->mStarted) delete e;  // started ones go with the playing list
    for (PlayingSoundCue* e : mPlayingSoundCues) delete e;
    for (PlaySequence* s : mPlaySequences) delete s;
    delete mSoundProject;
}

AudioDevice* AudioDevice::sInstance() {
    QZK_ASSERT(sAudioDevice != 0);
    return sAudioDevice;
}

void AudioDevice::sDestroy() {
    AudioDevice* d = sAudioDevice;
    if (d == nullptr) return;
    d->Destroy();
    delete d;
    sAudioDevice = nullptr;
}

SoundCueID AudioDevice::nextSoundCueID() {
    // At 4294967295 the increment wraps to 0, and the next line moves it on to 1.
    ++CurrentIDIndex;
    if (CurrentIDIndex == 0) ++CurrentIDIndex;  // 0 means "none", even after 2^32 starts
    return CurrentIDIndex;
}

void AudioDevice::Initialize(const char* path) {
    if (mSoundProject != nullptr) stopAll();  // entries refer to the old project's cues
    delete mSoundProject;
    mSoundProject = new SoundProject;
    QZK_ASSERT(mSoundProject);
    mSoundProject->loadFromFile(path);
    // The limits return to the class constants (3 ogg, 10 wav) and the used counts return to zero,
    // so a re-initialized device starts with every channel free.
    mOggChannelLimit = kOggChannelLimit;
    mOggChannelUsed = 0;
    mWavChannelLimit = kWavChannelLimit;
    mWavChannelUsed = 0;
    m3DMode = 1;
    Set3DHearDistance(Fixed(), Fixed(200));
}

void AudioDevice::Destroy() {
    stopAll();
    for (PlaySequence* s : mPlaySequences) delete s;
    mPlaySequences.clear();
    delete mSoundProject;
    mSoundProject = nullptr;
}

SoundCueID AudioDevice::PlaySoundCue(const std::string& name) {
    SoundCue* cue = getSoundCue(name);
    if (cue == nullptr) {
        if (!name.empty()) print("[AudioDevice] SoundCue %s is not found.\n", name.c_str());
        // The missing cue is reported even for an empty name, but the message is printed only for
        // a non-empty one.
        Platform::reportMissing("cue", name.c_str());
        return 0;
    }
    if (cue->getFirstNode() == nullptr) {
        print("\n[AudioDevice]No sound node in SoundCue %s.\n", name.c_str());
        return 0;
    }
    // The start volume is the cue's percentage passed through CheckAudioModifier. In 3D mode the
    // cue starts at the listener's position and velocity.
    PlayingSoundCue* entry = new PlayingSoundCue(cue, true);
    entry->mVolume = CheckAudioModifier(PlayingSoundCue::VolumeFromPercent(cue->getVolume()));
    if (mPlayIn3D) {
        entry->mIs3D = true;
        entry->mPosition = mListenerPosition;
        entry->mVelocity = mListenerVelocity;
    }
    SoundCueID id = 0;
    if (cue->getPlayMode() == EAPM_Parallel) {
        id = PlaySoundCueInParallel(entry, true);
    } else if (cue->getPlayMode() == EAPM_Sequential) {
        id = PlaySoundCueInSequential(entry);
    } else {
        QZK_ASSERT_MSG(false, "0");
    }
    // An id of 0 means the entry went into no list. Parallel starts push only when instances
    // exist, the empty-queue path pushes only on a nonzero id, and a queued entry always gets a
    // nonzero id. So deleting the entry here leaves no dangling pointer.
    if (id == 0) delete entry;
    return id;
}

SoundCueID AudioDevice::PlaySoundCueInParallel(PlayingSoundCue* entry, bool assignID) {
    // While the graph is walked, mSoundCueToPlay links each instance made by ExposeNewInstance to
    // this entry. The entry counts as started only if the walk left at least one instance in
    // mAllAudioInstance.
    mSoundCueToPlay = entry;
    SoundParams params;
    SoundNodeBase* FirstNode = entry->mSoundCue->getFirstNode();
    QZK_ASSERT(FirstNode);
    FirstNode->parse(params);
    SoundCueID result = 0;
    if (!entry->mAllAudioInstance.empty()) {
        // With assignID false the entry keeps the id it already holds.
        if (assignID) entry->mID = nextSoundCueID();
        mPlayingSoundCues.push_back(entry);
        entry->mStarted = true;
        result = entry->mID;
    }
    // Cleared so that instances exposed outside a cue start get a null owner and zero volume.
    mSoundCueToPlay = nullptr;
    return result;
}

SoundCueID AudioDevice::PlaySoundCueInSequential(PlayingSoundCue* entry) {
    // Only an empty queue starts the new cue at once, and the cue becomes the head. Otherwise the
    // entry is queued without walking its graph, so it has no instances and mStarted stays false,
    // but it still gets an id.
    if (mSequentialCues.empty()) {
        SoundCueID id = PlaySoundCueInParallel(entry, true);
        if (id != 0) mSequentialCues.push_back(entry);
        return id;
    }
    PlayingSoundCue* head = mSequentialCues.front();
    EAudioPriority headPriority = head->mSoundCue->getPriority();
    // A cue with higher priority than the head goes right behind it. The head's instances are told
    // to stop only if the head can be interrupted.
    if (entry->mSoundCue->getPriority() > headPriority) {
        if (head->mSoundCue->getCanInterrupt())
            for (AudioInstance* i : head->mAllAudioInstance) i->mState = EAIS_Stop;
        mSequentialCues.insert(mSequentialCues.begin() + 1, entry);
    } else {
        auto it = mSequentialCues.begin() + 1;
        while (it != mSequentialCues.end() && (*it)->mSoundCue->getPriority() >= headPriority) ++it;
        mSequentialCues.insert(it, entry);
    }
    entry->mID = nextSoundCueID();
    return entry->mID;
}

AudioInstance* AudioDevice::ExposeNewInstance(const std::string& fileName, const SoundParams& params) {
    size_t dot = fileName.rfind('.');
    // The extension runs from the last dot and includes it, so "a.b.wav" gives ".wav". A name with
    // no dot gives an empty extension, which is refused. The comparison is case-sensitive.
    std::string Extension = dot == std::string::npos ? std::string() : fileName.substr(dot);
    bool free = true;
    if (params.mAudioType == EAT_Wave || params.mAudioType == EAT_Ogg) {
        const char* wanted = params.mAudioType == EAT_Wave ? ".wav" : ".ogg";
        if (Extension != wanted) {
            // Names reach here from the device's own word lists too: refused, not fatal.
            print("[AudioDevice] %s cannot be played: wrong file type.\n", fileName.c_str());
            return nullptr;
        }
        // A channel is free while used < limit. For example, 10 wav channels used against a limit
        // of 10 is full. This method only checks; raiseChannelCounter does the counting.
        free = params.mAudioType == EAT_Wave ? mWavChannelUsed < mWavChannelLimit
                                             : mOggChannelUsed < mOggChannelLimit;
    } else {
        QZK_ASSERT_MSG(false, "0");
    }
    if (!free) {
        std::printf("[AudioDevice] Not enough channel. Ogg %d, Wav %d.\n", static_cast<int>(mOggChannelUsed),
                    static_cast<int>(mWavChannelUsed));
        std::fflush(stdout);
        return nullptr;
    }
    AudioInstance* instance = new AudioInstance;
    instance->mLoopCount = params.mLoopCount;
    instance->mDelayTime = params.mDelayTime;
    instance->mFadeInTime = params.mFadeInTime;
    instance->mFadeOutTime = params.mFadeOutTime;
    instance->mAudioType = params.mAudioType;
    instance->mPlayingSoundCue = mSoundCueToPlay;
    instance->mAudioId = AudioInstance::kNoChannel;
    // Delay takes precedence over fade-in, and an instance with neither starts playing.
    if (params.mDelayTime.raw() > 0) {
        instance->mState = EAIS_Delay;
    } else if (params.mFadeInTime.raw() > 0) {
        instance->mState = EAIS_FadeIn;
    } else {
        instance->mState = EAIS_Playing;
    }
    bool is3D = mSoundCueToPlay != nullptr && mSoundCueToPlay->mIs3D;
    // 3D instances and instances made outside a cue start begin at zero volume. All others take
    // the computed usage modifier.
    instance->mVolume = is3D || mSoundCueToPlay == nullptr ? Fixed() : CalculateAudioInstanceVolumeModifier(*instance);
    return instance;
}

void AudioDevice::raiseChannelCounter(EAudioType type) {
    if (type == EAT_Ogg) {
        ++mOggChannelUsed;
    } else if (type == EAT_Wave) {
        ++mWavChannelUsed;
    } else {
        QZK_ASSERT_MSG(false, "0");
    }
}

void AudioDevice::DecreaseChannelCounterByAudioInstance(const AudioInstance& instance) {
    if (instance.mAudioType == EAT_Ogg) {
        // The floor at zero stops an unmatched decrease from wrapping the unsigned count.
        if (mOggChannelUsed > 0) --mOggChannelUsed;
    } else if (instance.mAudioType == EAT_Wave) {
        if (mWavChannelUsed > 0) --mWavChannelUsed;
    } else {
        QZK_ASSERT_MSG(false, "0");
    }
}

void AudioDevice::DecreaseChannelCounterBySoundCue(PlayingSoundCue& entry) {
    // One decrease per instance, matching one raise per instance of that type.
    for (AudioInstance* i : entry.mAllAudioInstance) DecreaseChannelCounterByAudioInstance(*i);
}
