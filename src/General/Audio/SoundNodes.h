// The kinds of sound node: Loop, Random, Mixer, Delay, FadeIn and FadeOut
// set parameters or choose children; Wave and Ogg leaves start one audio
// instance each; an inert node stands for a kind the file names but the game
// does not know.
#pragma once
#include <string>
#include <vector>

#include "General/Audio/SoundNodeBase.h"

class SoundNodeLoop : public SoundNodeBase {
public:
    explicit SoundNodeLoop(SoundCue* owner) : SoundNodeBase(owner) { setNumChild(1); }
    std::string getNodeTypeString() const override { return "Loop"; }
    void parse(SoundParams& params) override;
    void doLoad(const TiXmlElement& element) override;
    int mLoopCount = -1;
};

class SoundNodeRandom : public SoundNodeBase {
public:
    explicit SoundNodeRandom(SoundCue* owner) : SoundNodeBase(owner) { setNumChild(2); }
    std::string getNodeTypeString() const override { return "Random"; }
    void parse(SoundParams& params) override;
    void doLoad(const TiXmlElement& element) override;
    // The slot the walk picks with the generator's next value; -1 for none.
    int pickSlot() const;
    std::vector<float> mWeights = {1.0f, 1.0f};
};

class SoundNodeMixer : public SoundNodeBase {
public:
    explicit SoundNodeMixer(SoundCue* owner) : SoundNodeBase(owner) { setNumChild(1); }
    std::string getNodeTypeString() const override { return "Mixer"; }
    void parse(SoundParams& params) override;
    void doLoad(const TiXmlElement&) override {}
};

class SoundNodeDelay : public SoundNodeBase {
public:
    explicit SoundNodeDelay(SoundCue* owner) : SoundNodeBase(owner) { setNumChild(1); }
    std::string getNodeTypeString() const override { return "Delay"; }
    void parse(SoundParams& params) override;
    void doLoad(const TiXmlElement& element) override;
    float mDelayTime = 0.0f;  // seconds, made fixed point when walked
};

class SoundNodeFadeIn : public SoundNodeBase {
public:
    explicit SoundNodeFadeIn(SoundCue* owner) : SoundNodeBase(owner) { setNumChild(1); }
    std::string getNodeTypeString() const override { return "FadeIn"; }
    void parse(SoundParams& params) override;
    void doLoad(const TiXmlElement& element) override;
    Fixed mFadeInTime;
};

class SoundNodeFadeOut : public SoundNodeBase {
public:
    explicit SoundNodeFadeOut(SoundCue* owner) : SoundNodeBase(owner) { setNumChild(1); }
    std::string getNodeTypeString() const override { return "FadeOut"; }
    void parse(SoundParams& params) override;
    void doLoad(const TiXmlElement& element) override;
    Fixed mFadeOutTime;
};

// The two file leaves: the file name is kept only when it ends in the kind's
// extension; an empty name plays nothing.
class SoundNodeFile : public SoundNodeBase {
public:
    SoundNodeFile(SoundCue* owner, EAudioType type) : SoundNodeBase(owner), mType(type) {}
    void parse(SoundParams& params) override;
    void doLoad(const TiXmlElement& element) override;
    std::string mFileName;

private:
    EAudioType mType;
};

class SoundNodeWave : public SoundNodeFile {
public:
    explicit SoundNodeWave(SoundCue* owner) : SoundNodeFile(owner, EAT_Wave) {}
    std::string getNodeTypeString() const override { return "Wave"; }
};

class SoundNodeOgg : public SoundNodeFile {
public:
    explicit SoundNodeOgg(SoundCue* owner) : SoundNodeFile(owner, EAT_Ogg) {}
    std::string getNodeTypeString() const override { return "Ogg"; }
};

// Stands for a node of unknown kind: reads nothing, visits nothing.
class SoundNodeInert : public SoundNodeBase {
public:
    explicit SoundNodeInert(SoundCue* owner) : SoundNodeBase(owner) {}
    std::string getNodeTypeString() const override { return "Inert"; }
    void parse(SoundParams&) override {}
    void doLoad(const TiXmlElement&) override {}
};

// The node of the kind named (one of the eight kinds), or null.
SoundNodeBase* CreateSoundNode(const std::string& kind, SoundCue* owner);

// Seconds to 20.12: x = seconds x 4096 in single precision, then half away
// from zero, truncated.
Fixed SecondsToFixed(float seconds);
