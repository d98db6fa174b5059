// One cue of the sound project: its mixing settings and the nodes of its
// sound graph, which it owns.
#pragma once
#include <string>
#include <vector>

#include "General/Audio/AudioTypes.h"

class SoundNodeBase;

class SoundCue {
public:
    SoundCue() = default;
    ~SoundCue();
    SoundCue(const SoundCue&) = delete;
    SoundCue& operator=(const SoundCue&) = delete;

    const std::string& getName() const { return mName; }
    int getVolume() const { return mVolume; }
    int getPan() const { return mPan; }
    SoundNodeBase* getFirstNode() const { return mFirstNode; }
    int getNumSoundNodes() const { return static_cast<int>(mSoundNodes.size()); }
    EAudioUsage getUsage() const { return mUsage; }
    EAudioPlayMode getPlayMode() const { return mPlayMode; }
    bool getCanInterrupt() const { return mCanInterrupt; }
    EAudioPriority getPriority() const { return mPriority; }

    void setName(const std::string& name) { mName = name; }
    void setPan(int pan) { mPan = pan; }
    void setFirstNode(SoundNodeBase* node) { mFirstNode = node; }
    // Stored clamped to 0..100.
    void setVolume(int volume);
    void setUsage(EAudioUsage usage) { mUsage = usage; }
    void setPlayMode(EAudioPlayMode mode) { mPlayMode = mode; }
    void setCanInterrupt(bool can) { mCanInterrupt = can; }
    void setPriority(EAudioPriority priority) { mPriority = priority; }

    // Takes ownership.
    void addSoundNode(SoundNodeBase* node);
    // Null for an index outside the node list.
    SoundNodeBase* getNodeByIndex(int index) const;
    int getNodeIndex(const SoundNodeBase* node) const;
    // Unlinks the node from every slot and the root and drops it from the
    // list without deleting it.
    void removeSoundNode(SoundNodeBase* node);
    // Empties every child slot whose link closes a loop in the graph, with a
    // trace naming the cue; returns the number of links cut.
    int cutLoops();

private:
    std::string mName;
    int mVolume = 100;
    int mPan = 0;
    SoundNodeBase* mFirstNode = nullptr;
    std::vector<SoundNodeBase*> mSoundNodes;
    EAudioUsage mUsage = EAU_Voice;
    EAudioPlayMode mPlayMode = EAPM_Parallel;
    bool mCanInterrupt = false;
    EAudioPriority mPriority = EAP_Medium;
};
