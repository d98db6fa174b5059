// The base of the per-shape emitter factories: each makes emitters of its
// shape, remembers them and is the one that deletes them.
#pragma once
#include <unordered_set>

#include "General/ParticleSystem/particle/Base/OgrePrerequisites.h"

namespace Ogre {

class ParticleEmitter;
class ParticleSystem;

class ParticleEmitterFactory {
public:
    ParticleEmitterFactory() = default;
    ParticleEmitterFactory(const ParticleEmitterFactory&) = delete;
    ParticleEmitterFactory& operator=(const ParticleEmitterFactory&) = delete;
    // Deletes every emitter still in the list.
    virtual ~ParticleEmitterFactory();

    // The shape's type name.
    virtual String getName() const = 0;
    // Makes an emitter of this shape for the system and keeps it in the list.
    virtual ParticleEmitter* createEmitter(ParticleSystem* psys) = 0;
    // Deletes the emitter when this factory made it; otherwise nothing.
    virtual void destroyEmitter(ParticleEmitter* e);

protected:
    // A set: systems emitting emitters hand back tens of thousands of
    // clones one by one.
    std::unordered_set<ParticleEmitter*> mEmitters;
};

}  // namespace Ogre
