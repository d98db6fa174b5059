// The walk and the attributes of every sound node kind.
#include "General/Audio/SoundNodes.h"

#include <tinyxml.h>

#include <climits>
#include <cstdlib>

#include "General/Audio/AudioDevice.h"
#include "General/Audio/SoundCue.h"
#include "General/Audio/SoundRandom.h"
#include "General/Debug/Trace.h"

namespace {

float readSeconds(const TiXmlElement& element, const char* name) {
    const char* text = element.Attribute(name);
    // A missing attribute reads as 0 seconds, and so does text with no number, since strtod then
    // returns 0.
    return text == nullptr ? 0.0f : static_cast<float>(std::strtod(text, nullptr));
}

// The integer part of w x 1000 in single precision, kept within 32 bits.
int64_t weightUnits(float w) {
    // Example: a weight of 2.5 gives 2500 units, while 0.0004 gives 0, and a slot of 0 units is
    // never picked.
    int64_t v = Fixed::truncToInt64(w * 1000.0f);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return v;
}

}  // namespace

Fixed SecondsToFixed(float seconds) { return Fixed::fromRaw(Fixed::fromFloat(seconds)); }

// Kind names are compared exactly, case included. Any other text, the empty one too, gives null,
// which loadCue replaces with an inert node.
SoundNodeBase* CreateSoundNode(const std::string& kind, SoundCue* owner) {
    if (kind == "Loop") return new SoundNodeLoop(owner);
    if (kind == "Random") return new SoundNodeRandom(owner);
    if (kind == "Wave") return new SoundNodeWave(owner);
    if (kind == "Ogg") return new SoundNodeOgg(owner);
    if (kind == "Mixer") return new SoundNodeMixer(owner);
    if (kind == "Delay") return new SoundNodeDelay(owner);
    if (kind == "FadeIn") return new SoundNodeFadeIn(owner);
    if (kind == "FadeOut") return new SoundNodeFadeOut(owner);
    return nullptr;
}

void SoundNodeLoop::parse(SoundParams& params) {
    // The Loop's count replaces any count set higher on the path. Without a LoopCount attribute
    // doLoad stores 0 (play once), so the -1 default holds only for a node never loaded.
    params.mLoopCount = mLoopCount;
    SoundNodeBase::parse(params);
}

void SoundNodeLoop::doLoad(const TiXmlElement& element) {
    const char* text = element.Attribute("LoopCount");
    long v = text == nullptr ? 0 : std::strtol(text, nullptr, 10);
    // Out-of-range text is clamped: where long is 64 bits, "9999999999" gives INT_MAX.
    mLoopCount = v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
}

void SoundNodeMixer::parse(SoundParams& params) {
    // Each child starts from the Mixer's incoming parameters, so several leaves under a Mixer each
    // play, instead of the later ones being refused by SoundNodeFile::parse.
    for (SoundNodeBase* child : mChildNodes)
        if (child != nullptr) parseIsolated(child, params);
}

int SoundNodeRandom::pickSlot() const {
    int64_t total = 0;
    for (float w : mWeights) total += weightUnits(w);
    // The generator is advanced even when the total is zero, so each walk of a Random node moves
    // the shared sequence one step.
    float fraction = gRandomFraction();
    if (total <= 0) return -1;
    // Example: weights 1 and 3 give 1000 and 3000, a total of 4000. A fraction of 0.5 gives r =
    // 2000, and the running sum first passes it at slot 1 (4000).
    int64_t r = Fixed::truncToInt64(fraction * static_cast<float>(total));
    int64_t sum = 0;
    for (size_t i = 0; i < mWeights.size(); ++i) {
        sum += weightUnits(mWeights[i]);
        if (sum > r) return static_cast<int>(i);
    }
    return -1;
}

void SoundNodeRandom::parse(SoundParams& params) {
    int slot = pickSlot();
    if (slot < 0 || slot >= getNumChild()) return;
    SoundNodeBase* child = mChildNodes[static_cast<size_t>(slot)];
    // Only the picked child is walked, from a copy of the parameters.
    if (child != nullptr) parseIsolated(child, params);
}

// One weight per slot; a slot without a number in the text weighs 1.0.
void SoundNodeRandom::doLoad(const TiXmlElement& element) {
    // load() reads Children before doLoad, so there is one weight per slot. Slots the text does
    // not reach keep 1.0.
    mWeights.assign(mChildNodes.size(), 1.0f);
    const char* text = element.Attribute("Weights");
    if (text == nullptr) return;
    std::string s = text;
    size_t slot = 0, from = 0;
    // The test from <= s.size() lets an empty part after the last ";" be read. Example: "2;;0.5"
    // with three slots gives 2, 1.0 and 0.5.
    while (slot < mWeights.size() && from <= s.size()) {
        size_t end = s.find(';', from);
        if (end == std::string::npos) end = s.size();
        std::string part = s.substr(from, end - from);
        char* stop = nullptr;
        double v = std::strtod(part.c_str(), &stop);
        if (stop != part.c_str()) mWeights[slot] = static_cast<float>(v);
        ++slot;
        from = end + 1;
    }
}

void SoundNodeDelay::parse(SoundParams& params) {
    // Delay keeps seconds as a float and converts them on every walk, while the fade nodes convert
    // once when loaded.
    params.mDelayTime = SecondsToFixed(mDelayTime);
    SoundNodeBase::parse(params);
}

void SoundNodeDelay::doLoad(const TiXmlElement& element) { mDelayTime = readSeconds(element, "DelayTime"); }

void SoundNodeFadeIn::parse(SoundParams& params) {
    params.mFadeInTime = mFadeInTime;
    SoundNodeBase::parse(params);
}

void SoundNodeFadeIn::doLoad(const TiXmlElement& element) {
    mFadeInTime = SecondsToFixed(readSeconds(element, "FadeInTime"));
}

void SoundNodeFadeOut::parse(SoundParams& params) {
    params.mFadeOutTime = mFadeOutTime;
    SoundNodeBase::parse(params);
}

void SoundNodeFadeOut::doLoad(const TiXmlElement& element) {
    mFadeOutTime = SecondsToFixed(readSeconds(element, "FadeOutTime"));
}

// A leaf must be the last node of a path: a second leaf reached with the same
// parameters (two leaves under a Loop, Delay or fade node) is reported and
// plays nothing, instead of stopping the game.
void SoundNodeFile::parse(SoundParams& params) {
    // Fresh parameters carry EAT_Undefine, and each leaf sets its own type. Because parseIsolated
    // restores the copy, only a leaf that shares parameters with an earlier leaf finds a type
    // already set.
    if (params.mAudioType != EAT_Undefine) {
        TRACE("[AudioDevice] SoundCue %s: %s node \"%s\" must be the last node of its path; not played.",
              mOwnerCue->getName().c_str(), getNodeTypeString().c_str(), mFileName.c_str());
        return;
    }
    params.mAudioType = mType;
    AudioDevice::sInstance()->playSound(mFileName, params);
}

void SoundNodeFile::doLoad(const TiXmlElement& element) {
    const char* text = element.Attribute("FileName");
    std::string name = text == nullptr ? std::string() : std::string(text);
    // The extension test is case sensitive and needs a dot: "a.WAV", "wav" and "a.wav.bak" all
    // give an empty name.
    size_t dot = name.rfind('.');
    const char* wanted = mType == EAT_Wave ? ".wav" : ".ogg";
    mFileName = (dot != std::string::npos && name.compare(dot, std::string::npos, wanted) == 0) ? name : std::string();
}
