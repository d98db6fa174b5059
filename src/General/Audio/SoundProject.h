// The sound project: every cue of the game, loaded once from the project's
// XML file and found by the 32-bit hash of its name.
#pragma once
#include <cstdint>
#include <map>
#include <string>

class SoundCue;
class TiXmlElement;

class SoundProject {
public:
    SoundProject() = default;
    ~SoundProject();
    SoundProject(const SoundProject&) = delete;
    SoundProject& operator=(const SoundProject&) = delete;

    // Empties the project and loads the file; false when it cannot be read
    // or parsed (the project then holds no cues).
    bool loadFromFile(const char* path);
    // The cue stored under the name's hash (names are not compared), or null.
    SoundCue* getSoundCueByName(const std::string& name) const;
    // The cue name stored under the hash; empty for none.
    std::string getSoundCueNameByHashValue(uint32_t hash) const;
    size_t getNumSoundCues() const { return mSoundCues.size(); }
    const std::map<uint32_t, SoundCue*>& getSoundCues() const { return mSoundCues; }
    void clear();

    // h = h x 31 + byte, modulo 2^32, from 0.
    static uint32_t hashName(const std::string& name);

private:
    void loadGroup(const TiXmlElement& group);
    void loadCue(const TiXmlElement& element, int groupVolume);

    std::map<uint32_t, SoundCue*> mSoundCues;
};
