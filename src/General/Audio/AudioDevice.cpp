// The audio device's life cycle, starting, stopping, pausing and querying of
// cues, the per-frame run of their instances and the sequential queue.
#include "General/Audio/AudioDevice.h"

#include <algorithm>
#include <cstdio>

#include "General/Audio/SoundNodeBase.h"
#include "General/Debug/Assert.h"

AudioDevice* AudioDevice::sAudioDevice = nullptr;

namespace {

uint32_t CurrentIDIndex = 0;

void print(const char* format, const char* text) {
    std::printf(format, text);
    std::fflush(stdout);
}

template <class T>
void eraseValue(std::vector<T*>& v, T* p) {
    auto it = std::find(v.begin(), v.end(), p);
    if (it != v.end()) v.erase(it);
}

}  // namespace

AudioDevice::AudioDevice() = default;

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

// ---- starting ----

SoundCueID AudioDevice::PlaySoundCue(const std::string& name) {
    SoundCue* cue = getSoundCue(name);
    if (cue == nullptr) {
        if (!name.empty()) print("[AudioDevice] SoundCue %s is not found.\n", name.c_str());
        return 0;
    }
    if (cue->getFirstNode() == nullptr) {
        print("\n[AudioDevice]No sound node in SoundCue %s.\n", name.c_str());
        return 0;
    }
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
    if (id == 0) delete entry;
    return id;
}

SoundCueID AudioDevice::PlaySoundCueInParallel(PlayingSoundCue* entry, bool assignID) {
    mSoundCueToPlay = entry;
    SoundParams params;
    SoundNodeBase* FirstNode = entry->mSoundCue->getFirstNode();
    QZK_ASSERT(FirstNode);
    FirstNode->parse(params);
    SoundCueID result = 0;
    if (!entry->mAllAudioInstance.empty()) {
        if (assignID) entry->mID = nextSoundCueID();
        mPlayingSoundCues.push_back(entry);
        entry->mStarted = true;
        result = entry->mID;
    }
    mSoundCueToPlay = nullptr;
    return result;
}

SoundCueID AudioDevice::PlaySoundCueInSequential(PlayingSoundCue* entry) {
    if (mSequentialCues.empty()) {
        SoundCueID id = PlaySoundCueInParallel(entry, true);
        if (id != 0) mSequentialCues.push_back(entry);
        return id;
    }
    PlayingSoundCue* head = mSequentialCues.front();
    EAudioPriority headPriority = head->mSoundCue->getPriority();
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
    std::string Extension = dot == std::string::npos ? std::string() : fileName.substr(dot);
    bool free = true;
    if (params.mAudioType == EAT_Wave || params.mAudioType == EAT_Ogg) {
        const char* wanted = params.mAudioType == EAT_Wave ? ".wav" : ".ogg";
        if (Extension != wanted) {
            // Names reach here from the device's own word lists too: refused, not fatal.
            print("[AudioDevice] %s cannot be played: wrong file type.\n", fileName.c_str());
            return nullptr;
        }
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
    if (params.mDelayTime.raw() > 0) {
        instance->mState = EAIS_Delay;
    } else if (params.mFadeInTime.raw() > 0) {
        instance->mState = EAIS_FadeIn;
    } else {
        instance->mState = EAIS_Playing;
    }
    bool is3D = mSoundCueToPlay != nullptr && mSoundCueToPlay->mIs3D;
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
        if (mOggChannelUsed > 0) --mOggChannelUsed;
    } else if (instance.mAudioType == EAT_Wave) {
        if (mWavChannelUsed > 0) --mWavChannelUsed;
    } else {
        QZK_ASSERT_MSG(false, "0");
    }
}

void AudioDevice::DecreaseChannelCounterBySoundCue(PlayingSoundCue& entry) {
    for (AudioInstance* i : entry.mAllAudioInstance) DecreaseChannelCounterByAudioInstance(*i);
}

// ---- stopping ----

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
    if (PlayingSoundCue* e = FindSondCueByID(id)) StopSoundCue(e, fade);
}

void AudioDevice::StopSoundCue(const std::string& name, Fixed fade) {
    for (PlayingSoundCue* e : mPlayingSoundCues)
        if (e->mSoundCue->getName() == name) StopSoundCue(e, fade);
}

// A second stop of an entry already without instances changes nothing.
void AudioDevice::StopSoundCueImmediately(PlayingSoundCue* entry) {
    if (entry->mAllAudioInstance.empty()) return;
    for (AudioInstance* i : entry->mAllAudioInstance) StopAudioInstance(i);
    entry->clearInstances();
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
    std::vector<PlayingSoundCue*> entries = mPlayingSoundCues;
    for (PlayingSoundCue* MyCue : entries) {
        if (MyCue->mSoundCue->getName() != name) continue;
        for (AudioInstance* i : MyCue->mAllAudioInstance) StopAudioInstance(i);
        MyCue->clearInstances();
        QZK_ASSERT(MyCue->mAllAudioInstance.size() == 0);
        if (!mSequentialCues.empty() && mSequentialCues.front() == MyCue) mShouldKickToNextSeq = false;
        removeFromQueue(MyCue);
        eraseValue(mPlayingSoundCues, MyCue);
        delete MyCue;
    }
}

void AudioDevice::StopAudioType(EAudioUsage usage) {
    std::vector<PlayingSoundCue*> entries = mPlayingSoundCues;
    for (PlayingSoundCue* e : entries)
        if (e->mSoundCue->getUsage() == usage) StopSoundCueImmediately(e);
}

void AudioDevice::stopAll() {
    stopAllSequence();
    for (PlayingSoundCue* e : mSequentialCues)
        if (!e->mStarted) delete e;  // started ones go with the playing list
    mSequentialCues.clear();
    for (PlayingSoundCue* e : mPlayingSoundCues) {
        StopSoundCueImmediately(e);
        delete e;
    }
    mPlayingSoundCues.clear();
    mShouldKickToNextSeq = false;
}

void AudioDevice::removeFromQueue(PlayingSoundCue* entry) { eraseValue(mSequentialCues, entry); }

// ---- pausing ----

void AudioDevice::PauseSoundCue(PlayingSoundCue& entry) {
    for (AudioInstance* i : entry.mAllAudioInstance) PauseAudioInstance(i);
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
    QZK_ASSERT(InUsage >= EAU_Undefine && InUsage < EAU_Max);
    for (PlayingSoundCue* e : mPlayingSoundCues)
        if (InUsage == EAU_Undefine || e->mSoundCue->getUsage() == InUsage) PauseSoundCue(*e);
}

void AudioDevice::ResumeAll() {
    for (PlayingSoundCue* e : mPlayingSoundCues) ResumeSoundCue(*e);
}

// ---- queries ----

PlayingSoundCue* AudioDevice::FindSondCueByID(SoundCueID id) const {
    if (id == 0) return nullptr;
    for (PlayingSoundCue* e : mPlayingSoundCues)
        if (e->mID == id) return e;
    return nullptr;
}

bool AudioDevice::IsSoundCuePlaying(SoundCueID id) const { return FindSondCueByID(id) != nullptr; }

bool AudioDevice::IsSoundCuePlaying(const std::string& name) const {
    for (PlayingSoundCue* e : mPlayingSoundCues)
        if (e->mSoundCue->getName() == name) return true;
    return false;
}

bool AudioDevice::IsSoundCuePaused(SoundCueID id) const {
    PlayingSoundCue* e = FindSondCueByID(id);
    return e != nullptr && e->mPaused;
}

bool AudioDevice::IsSoundCuePaused(const std::string& name) const {
    for (PlayingSoundCue* e : mPlayingSoundCues)
        if (e->mSoundCue->getName() == name && e->mPaused) return true;
    return false;
}

bool AudioDevice::IsSoundTypePlaying(EAudioUsage usage) const {
    return usage >= 0 && usage < EAU_Max && mUsagePlaying[usage];
}

SoundCue* AudioDevice::getSoundCue(const std::string& name) const {
    return mSoundProject == nullptr ? nullptr : mSoundProject->getSoundCueByName(name);
}

std::string AudioDevice::getSoundCueNameByHashValue(uint32_t hash) const {
    return mSoundProject == nullptr ? std::string() : mSoundProject->getSoundCueNameByHashValue(hash);
}

void AudioDevice::MarkAudioType(EAudioUsage usage) {
    if (usage >= 0 && usage < EAU_Max) mUsagePlaying[usage] = true;
}

int AudioDevice::getUseChannelNum(const PlayingSoundCue& entry) const {
    return static_cast<int>(entry.mAllAudioInstance.size());
}

// ---- per-frame update ----

void AudioDevice::refresh(AudioInstance& instance) {
    instance.mVolume = CalculateAudioInstanceVolumeModifier(instance);
    instance.mPan = CalculateAudioInstancePanModifier(instance);
    RefreshChannelByAudioInstance(&instance);
}

void AudioDevice::updateInstance(AudioInstance& i, Fixed dt) {
    switch (i.mState) {
        case EAIS_Delay:
            if (i.mDelayTimer < i.mDelayTime) {
                i.mDelayTimer += dt;
                return;
            }
            i.mDelayTimer = Fixed();
            refresh(i);
            ResumeAudioInstance(&i);
            if (i.mFadeInTime.raw() > 0) {
                i.mState = EAIS_FadeIn;
                i.mFadeTimer = Fixed();
            } else {
                i.mState = EAIS_Playing;
            }
            return;
        case EAIS_FadeIn:
            if (IsAudioInstanceFinished(&i)) {
                i.mState = EAIS_Stop;
                return;
            }
            if (i.mFadeTimer < i.mFadeInTime) {
                i.mFadeTimer += dt;
            } else {
                i.mState = EAIS_Playing;
            }
            refresh(i);
            return;
        case EAIS_Playing:
            if (IsAudioInstanceFinished(&i)) {
                i.mState = EAIS_Stop;
                return;
            }
            refresh(i);
            return;
        case EAIS_FadeOut:
            if (IsAudioInstanceFinished(&i) || i.mFadeTimer >= i.mFadeOutTime) {
                i.mState = EAIS_Stop;
                return;
            }
            i.mFadeTimer += dt;
            refresh(i);
            return;
        default:
            QZK_ASSERT_MSG(false, "0");
    }
}

bool AudioDevice::updateEntry(PlayingSoundCue& entry, Fixed dt) {
    auto& list = entry.mAllAudioInstance;
    for (size_t k = 0; k < list.size();) {
        AudioInstance* i = list[k];
        if (i->mState == EAIS_Stop) {
            StopAudioInstance(i);
            delete i;
            list.erase(list.begin() + static_cast<long>(k));
            continue;
        }
        updateInstance(*i, dt);
        ++k;
    }
    return list.empty();
}

// A sequential entry that ends as the queue head lets the next one start; one
// that is no longer the head just ends.
void AudioDevice::endEntry(PlayingSoundCue* entry) {
    if (entry->mSoundCue->getPlayMode() == EAPM_Sequential) {
        if (!mSequentialCues.empty() && mSequentialCues.front() == entry) {
            mShouldKickToNextSeq = true;
        } else {
            removeFromQueue(entry);
        }
    }
    eraseValue(mPlayingSoundCues, entry);
    delete entry;
}

void AudioDevice::update(Fixed dt) {
    for (bool& f : mUsagePlaying) f = false;
    for (PlayingSoundCue* e : mPlayingSoundCues) MarkAudioType(e->mSoundCue->getUsage());
    updatePlaySequence(dt);
    std::vector<PlayingSoundCue*> entries = mPlayingSoundCues;
    for (PlayingSoundCue* e : entries) {
        if (e->mPaused) continue;
        if (updateEntry(*e, dt)) endEntry(e);
    }
    if (mShouldKickToNextSeq) {
        mShouldKickToNextSeq = false;
        if (!mSequentialCues.empty()) mSequentialCues.erase(mSequentialCues.begin());
    }
    startSequentialHead();
}

void AudioDevice::startSequentialHead() {
    while (!mSequentialCues.empty() && !mSequentialCues.front()->mStarted) {
        PlayingSoundCue* head = mSequentialCues.front();
        if (PlaySoundCueInParallel(head, false) != 0) return;
        // A head that cannot start would hold back every later cue: drop it.
        print("[AudioDevice] SoundCue %s could not start and leaves the queue.\n", head->mSoundCue->getName().c_str());
        mSequentialCues.erase(mSequentialCues.begin());
        delete head;
    }
}

void AudioDevice::MakeSequenceStepToNext() {
    if (!mSequentialCues.empty()) mSequentialCues.erase(mSequentialCues.begin());
    startSequentialHead();
}
