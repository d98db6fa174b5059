// The particle system manager's script intake.
#include "General/ParticleSystem/particle/OgreParticleSystemManager.h"

#include "General/ParticleSystem/particle/OgreDataStream.h"

namespace Ogre {

ParticleSystemManager::ParticleSystemManager() = default;
ParticleSystemManager::~ParticleSystemManager() = default;

void ParticleSystemManager::parseScript(DataStream*& stream) {
    if (stream != nullptr) mScripts.push_back(stream->getAsString());
}

}  // namespace Ogre
