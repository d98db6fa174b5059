// Affector factories: the affectors they made are theirs to delete.
#include "General/ParticleSystem/particle/OgreParticleAffector.h"

#include <algorithm>

namespace Ogre {

ParticleAffectorFactory::~ParticleAffectorFactory() { cleanup(); }

void ParticleAffectorFactory::destroyAffector(ParticleAffector* a) {
    const auto it = std::find(mAffectors.begin(), mAffectors.end(), a);
    if (it == mAffectors.end()) return;
    mAffectors.erase(it);
    delete a;
}

void ParticleAffectorFactory::cleanup() {
    for (ParticleAffector* a : mAffectors) delete a;
    mAffectors.clear();
}

}  // namespace Ogre
