// The game's sound system: plays, stops, pauses and queries cues of the sound
// project by name or id, runs their audio instances through delay, fades and
// stop every update, keeps the queue of sequential cues and the play
// sequences, and computes volumes and pans from usage volumes, fades and the
// 3D listener. The work on the device's channels is done by a derived back
// end through the virtual operations below.
#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "General/Audio/AudioInstance.h"
#include "General/Audio/AudioTypes.h"
#include "General/Audio/PlaySequence.h"
#include "General/Audio/PlayingSoundCue.h"
#include "General/Audio/SoundParams.h"
#include "General/Audio/SoundProject.h"
#include "General/Base/Event.h"
#include "General/Math/Math3DVector.h"

class AudioDevice {
public:
    AudioDevice();
    virtual ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    static AudioDevice* sInstance();
    static bool sExists() { return sAudioDevice != nullptr; }
    // Destroy() on the device, then deletes it.
    static void sDestroy();

    // Loads the project, sets the channel limits and the 3D defaults.
    virtual void Initialize(const char* path);
    // stopAll(), then deletes the sequences and the project.
    virtual void Destroy();
    virtual SoundCueID PlayWithoutSoundCue(const std::string& name, bool rawPath) = 0;
    // Once per frame with the frame step in seconds.
    virtual void update(Fixed dt);
    // Called by the graph's leaves: starts one instance for the cue being started.
    virtual void playSound(const std::string& fileName, const SoundParams& params) = 0;
    virtual void RefreshChannelByAudioInstance(AudioInstance* instance) {}
    virtual bool IsAudioInstanceFinished(AudioInstance* instance) { return true; }
    virtual void StopAudioInstance(AudioInstance* instance) {}
    virtual bool PauseAudioInstance(AudioInstance* instance) { return true; }
    virtual bool ResumeAudioInstance(AudioInstance* instance) { return true; }

    // Starting; 0 when the cue is unknown, has no root or started nothing.
    SoundCueID PlaySoundCue(const std::string& name);
    SoundCueID Play3DSoundCue(const std::string& name);
    // The instance record for the cue being started when a channel of its
    // type is free and the file has the type's extension; else null.
    AudioInstance* ExposeNewInstance(const std::string& fileName, const SoundParams& params);

    // Stopping.
    void StopSoundCue(SoundCueID id, Fixed fade);
    void StopSoundCue(const std::string& name, Fixed fade);
    void StopSoundCue(PlayingSoundCue* entry, Fixed fade);
    void StopSoundCueImmediately(SoundCueID id);
    void StopSoundCueImmediately(const std::string& name);
    void StopSoundCueImmediately(PlayingSoundCue* entry);
    void StopAudioType(EAudioUsage usage);
    void stopAll();

    // Pausing.
    void PauseSoundCue(SoundCueID id);
    void PauseSoundCue(const std::string& name);
    void PauseSoundCue(PlayingSoundCue& entry);
    void ResumeSoundCue(SoundCueID id);
    void ResumeSoundCue(const std::string& name);
    void ResumeSoundCue(PlayingSoundCue& entry);
    void PauseAll(EAudioUsage usage);
    void ResumeAll();

    // Queries.
    bool IsSoundCuePlaying(SoundCueID id) const;
    bool IsSoundCuePlaying(const std::string& name) const;
    bool IsSoundCuePaused(SoundCueID id) const;
    bool IsSoundCuePaused(const std::string& name) const;
    bool IsSoundTypePlaying(EAudioUsage usage) const;
    SoundCue* getSoundCue(const std::string& name) const;
    std::string getSoundCueNameByHashValue(uint32_t hash) const;
    PlayingSoundCue* FindSondCueByID(SoundCueID id) const;
    void MarkAudioType(EAudioUsage usage);
    int getUseChannelNum(const PlayingSoundCue& entry) const;
    void MakeSequenceStepToNext();
    void DecreaseChannelCounterBySoundCue(PlayingSoundCue& entry);
    const std::vector<PlayingSoundCue*>& getPlayingSoundCues() const { return mPlayingSoundCues; }
    const std::vector<PlayingSoundCue*>& getSequentialCues() const { return mSequentialCues; }
    SoundProject* getSoundProject() const { return mSoundProject; }
    unsigned getOggChannelUsed() const { return mOggChannelUsed; }
    unsigned getWavChannelUsed() const { return mWavChannelUsed; }

    // Play sequences; the device owns every sequence added.
    int addPlaySequence(PlaySequence* newSequence);
    int playAsSequence(const std::string& name);
    // One sequence of the named cues, played one after another in the order
    // given, each without delay.
    int playAsSequence(std::initializer_list<const char*> names);
    bool isSequencePlaying(int id) const;
    void stopPlaySequence(int id);
    void stopAllSequence();
    // The id of the sequence queued last and still held; 0 when none is.
    int getNewestSequenceID() const;
    void updatePlaySequence(Fixed dt);
    // Told, in the order added, when a step of a sequence has ended.
    Event<PlaySequenceEventArgs> mPlaySequenceHandlers;

    // Volume, fades and 3D placement.
    void UpdateSoundCue3DAttributes(SoundCueID id, const Math3D::vec3& position, const Math3D::vec3& velocity);
    void UpdateSoundCue3DAttributes(const std::string& name, const Math3D::vec3& position,
                                    const Math3D::vec3& velocity);
    void setSoundCueHearDistanceMax(SoundCueID id, Fixed distance);
    void setSoundCurHearDistanceMin(SoundCueID id, Fixed distance);
    void setSoundCueHearDistanceMin(const std::string& name, Fixed distance);
    void setSoundCueHearDistanceMax(const std::string& name, Fixed distance);
    void UpdateListener3DAttributes(const Math3D::vec3& velocity, const Math3D::vec3& position,
                                    const Math3D::vec3& forward, const Math3D::vec3& up);
    void Set3DHearDistance(Fixed InMin, Fixed InMax);
    // The farthest distance at which 3D cues are heard.
    Fixed get3DHearDistanceMax() const { return mHearDistanceMax; }
    Fixed GetGlobalVolumeModifierByAudioUsage(EAudioUsage usage) const;
    void SetGlobalVolumeModifierByAudioUsage(EAudioUsage usage, Fixed volume);
    static Fixed CheckAudioModifier(Fixed InModifier);
    static Fixed CheckAudioPanModifier(Fixed InModifier);
    Fixed CalculateAudioInstanceVolumeModifier(const AudioInstance& instance) const;
    Fixed CalculateAudio3DVolumeModifier(const AudioInstance& instance) const;
    Fixed CalculateAudio3DPanModifier(const AudioInstance& instance) const;
    Fixed CalculateAudioInstancePanModifier(const AudioInstance& instance) const;
    const Math3D::vec3& getListenerPosition() const { return mListenerPosition; }

    static const unsigned kOggChannelLimit = 3;
    static const unsigned kWavChannelLimit = 10;

protected:
    // The entry's graph is walked; with assignID the entry gets a new id.
    SoundCueID PlaySoundCueInParallel(PlayingSoundCue* entry, bool assignID);
    SoundCueID PlaySoundCueInSequential(PlayingSoundCue* entry);
    static SoundCueID nextSoundCueID();
    // Refresh: volume, pan, then the back end's channel.
    void refresh(AudioInstance& instance);
    // Runs the instances of one entry; true when it has none left.
    bool updateEntry(PlayingSoundCue& entry, Fixed dt);
    void updateInstance(AudioInstance& instance, Fixed dt);
    void endEntry(PlayingSoundCue* entry);
    // Starts the queue head when it is not playing yet, dropping heads that
    // cannot start.
    void startSequentialHead();
    void removeFromQueue(PlayingSoundCue* entry);
    void raiseChannelCounter(EAudioType type);
    void DecreaseChannelCounterByAudioInstance(const AudioInstance& instance);

    static AudioDevice* sAudioDevice;

    SoundProject* mSoundProject = nullptr;
    std::vector<PlayingSoundCue*> mPlayingSoundCues;
    std::vector<PlaySequence*> mPlaySequences;
    int mSequenceIDIndex = 0;
    unsigned mOggChannelLimit = kOggChannelLimit;
    unsigned mOggChannelUsed = 0;
    unsigned mWavChannelLimit = kWavChannelLimit;
    unsigned mWavChannelUsed = 0;
    Fixed mSFXVolume = Fixed(1);
    Fixed mVoiceVolume = Fixed(1);
    Fixed mMusicVolume = Fixed(1);
    Math3D::vec3 mListenerVelocity;
    Math3D::vec3 mListenerPosition;
    Math3D::vec3 mListenerForward;
    Math3D::vec3 mListenerUp;
    int m3DMode = 1;
    Fixed mHearDistanceMin;
    Fixed mHearDistanceMax = Fixed(200);
    std::vector<PlayingSoundCue*> mSequentialCues;
    bool mShouldKickToNextSeq = false;
    PlayingSoundCue* mSoundCueToPlay = nullptr;
    bool mPlayIn3D = false;
    bool mUsagePlaying[EAU_Max] = {false, false, false};

    friend class PlaySequence;
};
