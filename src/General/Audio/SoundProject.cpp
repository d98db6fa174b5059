// Loading of the sound project file: groups, cues and their node graphs.
// Only the nesting level of an element decides what it is.
#include "General/Audio/SoundProject.h"

#include <tinyxml.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "General/Audio/SoundCue.h"
#include "General/Audio/SoundNodes.h"
#include "General/Base/XmlFileText.h"
#include "General/Base/XmlNesting.h"
#include "General/Debug/Trace.h"

namespace {

// A decimal attribute (as atoi reads it, kept within 32 bits), or fallback
// when absent.
int readInt(const TiXmlElement& element, const char* name, int fallback) {
    const char* text = element.Attribute(name);
    if (text == nullptr) return fallback;
    long v = std::strtol(text, nullptr, 10);
    return static_cast<int>(std::clamp<long>(v, INT_MIN, INT_MAX));
}

// The cue volume scaled by its group's: group x cue / 100 in single
// precision, truncated, clamped to 0..100.
int scaledVolume(int group, int cue) {
    float v = static_cast<float>(static_cast<int64_t>(group) * cue) / 100.0f;
    return static_cast<int>(std::clamp<int64_t>(Fixed::truncToInt64(v), 0, 100));
}

// Reads a named enumeration attribute; an absent one keeps the default, a
// text of no entry is reported and keeps it too.
template <class E>
E readEnum(const TiXmlElement& element, const char* name, E fallback, E (*convert)(const std::string&),
           const std::string& cue) {
    const char* text = element.Attribute(name);
    if (text == nullptr) return fallback;
    E v = convert(text);
    if (static_cast<int>(v) >= 0) return v;
    TRACE("[AudioDevice] SoundCue %s: unknown %s \"%s\"; the default is kept.", cue.c_str(), name, text);
    return fallback;
}

// The project needs four levels; a far deeper file is refused before the
// parser, whose time and stack grow with the nesting, ever sees it.
const int kDeepestNesting = 64;

// The largest project file read: 4 MiB, fifty times the size of the
// project of a title's every sound; a larger one is refused unread.
const uint64_t kLargestProject = uint64_t{4} << 20;

EAudioUsage usageOf(const std::string& t) { return ConvertUsageStringToEnum(t); }
EAudioPlayMode playModeOf(const std::string& t) { return ConvertPlayModeStringToEnum(t); }
EAudioPriority priorityOf(const std::string& t) { return ConvertPriorityStringToEnum(t); }

}  // namespace

SoundProject::~SoundProject() { clear(); }

void SoundProject::clear() {
    for (auto& [hash, cue] : mSoundCues) delete cue;
    mSoundCues.clear();
}

uint32_t SoundProject::hashName(const std::string& name) {
    uint32_t h = 0;
    for (unsigned char c : name) h = h * 31u + c;
    return h;
}

bool SoundProject::loadFromFile(const char* path) {
    clear();
    std::string text;
    Platform::FileSystem::ReadResult read;
    if (!readXmlFileText(path, kLargestProject, text, read)) {
        TRACE("[AudioDevice] Sound project %s cannot be read: %s.", path == nullptr ? "(null)" : path,
              read.why.c_str());
        return false;
    }
    if (xmlNestingDepth(text) > kDeepestNesting) {
        TRACE("[AudioDevice] Sound project %s is nested too deeply.", path);
        return false;
    }
    TiXmlDocument doc;
    doc.Parse(text.c_str());
    if (doc.Error()) {
        TRACE("[AudioDevice] Sound project %s cannot be read.", path);
        return false;
    }
    const TiXmlElement* root = doc.RootElement();
    if (root == nullptr) return false;
    for (const TiXmlElement* g = root->FirstChildElement(); g != nullptr; g = g->NextSiblingElement())
        loadGroup(*g);
    return true;
}

void SoundProject::loadGroup(const TiXmlElement& group) {
    int volume = readInt(group, "Volume", 100);
    if (volume < 0 || volume > 100) volume = 100;
    for (const TiXmlElement* c = group.FirstChildElement(); c != nullptr; c = c->NextSiblingElement())
        loadCue(*c, volume);
}

void SoundProject::loadCue(const TiXmlElement& element, int groupVolume) {
    const char* name = element.Attribute("Name");
    if (name == nullptr) {
        TRACE("[AudioDevice] A SoundCue without Name (line %d) is skipped.", element.Row());
        return;
    }
    uint32_t hash = hashName(name);
    if (mSoundCues.count(hash) != 0) return;  // the first cue of a name wins
    SoundCue* cue = new SoundCue;
    cue->setName(name);
    mSoundCues[hash] = cue;

    cue->setVolume(scaledVolume(groupVolume, readInt(element, "Volume", 100)));
    cue->setPan(readInt(element, "Pan", 0));
    cue->setUsage(readEnum(element, "Usage", EAU_Voice, usageOf, cue->getName()));
    cue->setPlayMode(readEnum(element, "PlayMode", EAPM_Parallel, playModeOf, cue->getName()));
    if (const char* can = element.Attribute("CanInterrupt")) {
        std::string text = can;
        if (text == "Yes" || text == "No") {
            cue->setCanInterrupt(text == "Yes");
        } else {
            TRACE("[AudioDevice] SoundCue %s: unknown CanInterrupt \"%s\"; No is kept.", name, can);
        }
    }
    cue->setPriority(readEnum(element, "Priority", EAP_Medium, priorityOf, cue->getName()));

    // All nodes exist before any is read, so a node may name later nodes.
    std::vector<const TiXmlElement*> nodeElements;
    for (const TiXmlElement* n = element.FirstChildElement(); n != nullptr; n = n->NextSiblingElement()) {
        const char* kind = n->Attribute("Name");
        SoundNodeBase* node = CreateSoundNode(kind == nullptr ? std::string() : std::string(kind), cue);
        if (node == nullptr) {
            TRACE("[AudioDevice] SoundCue %s: unknown sound node \"%s\" plays nothing.", name,
                  kind == nullptr ? "" : kind);
            node = new SoundNodeInert(cue);
        }
        cue->addSoundNode(node);
        nodeElements.push_back(n);
    }
    cue->setFirstNode(cue->getNodeByIndex(readInt(element, "FirstNode", 0)));
    for (size_t i = 0; i < nodeElements.size(); ++i)
        cue->getNodeByIndex(static_cast<int>(i))->load(*nodeElements[i]);
    cue->cutLoops();
}

SoundCue* SoundProject::getSoundCueByName(const std::string& name) const {
    auto it = mSoundCues.find(hashName(name));
    return it == mSoundCues.end() ? nullptr : it->second;
}

std::string SoundProject::getSoundCueNameByHashValue(uint32_t hash) const {
    auto it = mSoundCues.find(hash);
    return it == mSoundCues.end() ? std::string() : it->second->getName();
}
