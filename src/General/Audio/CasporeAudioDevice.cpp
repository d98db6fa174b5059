// The audio device over the device audio service's channels.
#include "General/Audio/CasporeAudioDevice.h"

#include <cstdio>

#include "General/Debug/Assert.h"
#include "General/Debug/Trace.h"
#include "Platform/AudioMPI.h"
#include "Platform/FileSystem.h"
#include "Platform/MissingName.h"
#include "Platform/SystemData.h"

using Ossivant::Vesk::CAudioMPI;

namespace {

const char kSoundFolder[] = "Data/Sound/";
const char kWordFolder[] = "Data/Sound/Material/word/";

// Reports a file that the audio service refused because it is not there
// (not one it could not decode): path as given to the service, relative to
// its resource folder unless absolute; the report names name.
void reportIfAbsent(const CAudioMPI& service, const std::string& path, const char* what, const std::string& name) {
    // An absolute path is checked as given; any other path gets the service's resource folder in
    // front. An empty path is always reported.
    const std::string seen = (!path.empty() && path[0] == '/') ? path : service.GetAudioResourcePath().raw() + path;
    if (path.empty() || !Platform::FileSystem::exists(seen.c_str())) Platform::reportMissing(what, name.c_str());
}

// Loop count to the service's payload and flags: once, for ever, or n more.
void loopSettings(int loopCount, uint32_t& payload, uint32_t& flags) {
    // loopCount 0 plays once with no flags, −1 loops forever, and n sets the looped flag with
    // payload n (for example, 2 gives payload 2).
    if (loopCount == 0) {
        payload = 0;
        flags = 0;
    } else if (loopCount == -1) {
        payload = Ossivant::Vesk::kAudioLoopForever;
        flags = Ossivant::Vesk::kAudioOptionLooped;
    } else {
        payload = static_cast<uint32_t>(loopCount);
        flags = Ossivant::Vesk::kAudioOptionLooped;
    }
}

void checkChannel(const AudioInstance& instance) {
    uint32_t AudioId = instance.mAudioId;
    // 0xFFFFFFFF equals AudioInstance::kNoChannel, so every channel call requires an instance that
    // was given a channel.
    QZK_ASSERT(AudioId != 0xFFFFFFFF);
}

}  // namespace

CasporeAudioDevice* CasporeAudioDevice::sCreate() {
    // Only one device may be created; it is stored in sAudioDevice.
    QZK_ASSERT(sAudioDevice == nullptr);
    CasporeAudioDevice* d = new CasporeAudioDevice;
    sAudioDevice = d;
    return d;
}

CasporeAudioDevice::~CasporeAudioDevice() { delete mSystem; }

void CasporeAudioDevice::Initialize(const char* path) {
    AudioDevice::Initialize(path);
    // Any service from an earlier Initialize is deleted before the new one is made.
    delete mSystem;
    mSystem = new CAudioMPI(nullptr);
    ResetAudioDefaultPath();
}

void CasporeAudioDevice::ResetAudioDefaultPath() {
    QZK_ASSERT(mSystem);
    mSystem->SetAudioResourcePath(CSystemData::Instance()->GetCurrentTitlePath());
}

void CasporeAudioDevice::Destroy() {
    // stopAll comes first because stopping entries calls StopAudioInstance, which uses mSystem.
    stopAll();
    delete mSystem;
    mSystem = nullptr;
    AudioDevice::Destroy();
}

uint8_t CasporeAudioDevice::ConvertModifierToVolumeRange(Fixed v) {
    CheckAudioModifier(v);
    // (raw·100·4096 + 2048) >> 12 is about raw·100, and the second shift divides by 4096 and
    // floors. So 0.5 (2048) gives 50, 1.0 gives 100, and raw 4095 gives 99.
    return static_cast<uint8_t>(((static_cast<int64_t>(v.raw()) * 409600 + 2048) >> 12) >> 12);
}

int8_t CasporeAudioDevice::ConvertModifierToPanRange(Fixed p) {
    CheckAudioPanModifier(p);
    // The same scaling, but the right shift of a negative value floors: −0.5 (−2048) gives −50,
    // and raw −4095 gives −100.
    return static_cast<int8_t>(((static_cast<int64_t>(p.raw()) * 409600 + 2048) >> 12) >> 12);
}

uint32_t CasporeAudioDevice::startChannel(const std::string& path, const AudioInstance& instance) {
    uint32_t payload = 0, flags = 0;
    loopSettings(instance.mLoopCount, payload, flags);
    // The channel starts at the instance's current volume and pan, with the loop settings above.
    return mSystem->StartAudio(Glib::ustring(path), ConvertModifierToVolumeRange(instance.mVolume), 0,
                               ConvertModifierToPanRange(instance.mPan), nullptr, payload, flags);
}

void CasporeAudioDevice::playSound(const std::string& fileName, const SoundParams& params) {
    QZK_ASSERT(mSoundCueToPlay);
    // An empty file name, or a null from ExposeNewInstance, adds nothing to the entry.
    if (fileName.empty()) return;
    AudioInstance* instance = ExposeNewInstance(fileName, params);
    if (instance == nullptr) return;
    uint32_t id = startChannel(kSoundFolder + fileName, *instance);
    // When the service refuses the file, the instance is deleted and never joins the entry.
    if (id == Ossivant::Vesk::kNoAudioID) {
        reportIfAbsent(*mSystem, kSoundFolder + fileName, "sound file", fileName);
        delete instance;
        return;
    }
    // A delayed instance's channel is paused right after starting; updateInstance resumes it once
    // the delay has passed.
    if (instance->mState == EAIS_Delay) mSystem->PauseAudio(id);
    // The counter is raised only for accepted channels and lowered again in StopAudioInstance.
    raiseChannelCounter(instance->mAudioType);
    instance->mAudioId = id;
    mSoundCueToPlay->mAllAudioInstance.push_back(instance);
}

SoundCueID CasporeAudioDevice::PlayWithoutSoundCue(const std::string& name, bool rawPath) {
    SoundCue* cue = new SoundCue;
    cue->setName(name);
    cue->setUsage(EAU_Voice);
    PlayingSoundCue* entry = new PlayingSoundCue(cue, false);  // owns the temporary cue
    entry->mVolume = Fixed(1);
    // mSoundCueToPlay points at the entry only while ExposeNewInstance runs, and is reset before
    // either return below.
    mSoundCueToPlay = entry;
    std::string path = rawPath ? name : GetPathForWordAudioFile(name);
    SoundParams params;
    params.mAudioType = EAT_Ogg;
    AudioInstance* instance = ExposeNewInstance(name, params);
    // A null instance is handled exactly like a refused start.
    uint32_t id = instance == nullptr ? Ossivant::Vesk::kNoAudioID : startChannel(path, *instance);
    mSoundCueToPlay = nullptr;
    if (id == Ossivant::Vesk::kNoAudioID) {
        if (instance != nullptr) reportIfAbsent(*mSystem, path, rawPath ? "sound file" : "curriculum word", name);
        delete instance;
        delete entry;
        // Both the entry and its cue are freed, and 0, the not-started id, is returned.
        return 0;
    }
    raiseChannelCounter(EAT_Ogg);
    instance->mAudioId = id;
    entry->mAllAudioInstance.push_back(instance);
    // Only a started recording gets an id. It joins the playing list directly, outside the
    // sequential queue, and is updated like any other entry.
    entry->mID = nextSoundCueID();
    mPlayingSoundCues.push_back(entry);
    entry->mStarted = true;
    return entry->mID;
}

std::string CasporeAudioDevice::GetPathForWordAudioFile(const std::string& name) const {
    std::string candidate = kWordFolder + name;
    Platform::FileSystem::ReadResult read;
    if (Platform::FileSystem::isReadable(candidate.c_str(), Platform::Audio::kLargestSoundFile, read)) return candidate;
    // Something in the title's word file's place that is not one is named;
    // the device's own recording of the word is played instead.
    if (read.outcome == Platform::FileSystem::Outcome::Refused)
        TRACE("[AudioDevice] %s cannot be played: %s.", candidate.c_str(), read.why.c_str());
    // Any outcome other than Refused falls back here without a trace.
    return CSystemData::Instance()->FindAudio(Glib::ustring(name)).raw();
}

void CasporeAudioDevice::RefreshChannelByAudioInstance(AudioInstance* instance) {
    checkChannel(*instance);
    // Sends the current volume and pan in the service's 0..100 and −100..100 ranges.
    mSystem->SetAudioVolume(instance->mAudioId, ConvertModifierToVolumeRange(instance->mVolume));
    mSystem->SetAudioPan(instance->mAudioId, ConvertModifierToPanRange(instance->mPan));
}

bool CasporeAudioDevice::IsAudioInstanceFinished(AudioInstance* instance) {
    checkChannel(*instance);
    // An instance counts as finished once the service reports its channel as not playing.
    return !mSystem->IsAudioPlaying(instance->mAudioId);
}

void CasporeAudioDevice::StopAudioInstance(AudioInstance* instance) {
    checkChannel(*instance);
    mSystem->StopAudio(instance->mAudioId, false);
    // Each stopped channel lowers the counter that playSound or PlayWithoutSoundCue raised.
    DecreaseChannelCounterByAudioInstance(*instance);
}

bool CasporeAudioDevice::PauseAudioInstance(AudioInstance* instance) {
    checkChannel(*instance);
    mSystem->PauseAudio(instance->mAudioId);
    // Always reports success, whatever the service does.
    return true;
}

bool CasporeAudioDevice::ResumeAudioInstance(AudioInstance* instance) {
    checkChannel(*instance);
    // Always reports success, whatever the service does.
    mSystem->ResumeAudio(instance->mAudioId);
    return true;
}
