// Particle dimensions.
#include "General/ParticleSystem/particle/Base/OgreParticle.h"

namespace Ogre {

// Sets the flag along with the size; resetDimensions clears only the flag.
void Particle::setDimensions(fx32 width, fx32 height) {
    mHasOwnDimensions = true;
    mWidth = width;
    mHeight = height;
}

}  // namespace Ogre
