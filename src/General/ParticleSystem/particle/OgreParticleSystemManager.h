// The particle system manager: a manual singleton that reads the particle
// scripts at start-up and is deleted at exit. The script language is not
// parsed here yet: parseScript takes the script text whole and keeps it.
#pragma once
#include <string>
#include <vector>

#include "General/Base/Singleton.h"

namespace Ogre {

class DataStream;

class ParticleSystemManager : public Singleton<ParticleSystemManager, Tag_Singleton_Manual> {
public:
    ParticleSystemManager();
    virtual ~ParticleSystemManager();
    ParticleSystemManager(const ParticleSystemManager&) = delete;
    ParticleSystemManager& operator=(const ParticleSystemManager&) = delete;

    void parseScript(DataStream*& stream);
    // The text of each script read, in order.
    const std::vector<std::string>& scripts() const { return mScripts; }

private:
    std::vector<std::string> mScripts;
};

}  // namespace Ogre
