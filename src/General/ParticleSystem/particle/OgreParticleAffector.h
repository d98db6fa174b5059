// The base of every affector (forces, fading, scaling, rotation...) that
// changes a system's live particles each pass, and the base of the factories
// that make, remember and destroy the affectors of one type.
#pragma once
#include <vector>

#include "General/Math/FxTypes.h"
#include "General/ParticleSystem/particle/Base/OgreStringInterface.h"

namespace Ogre {

class Particle;
class ParticleSystem;

class ParticleAffector : public StringInterface {
public:
    explicit ParticleAffector(ParticleSystem* parent) : mParent(parent) {}
    ~ParticleAffector() override {}

    // Called for each new particle after its emitter set it up.
    virtual void _initParticle(Particle* p) {}
    // Called once per pass with the pass length.
    virtual void _affectParticles(ParticleSystem* system, fx32 timeElapsed) = 0;

    const String& getType() const { return mType; }

protected:
    String mType;
    ParticleSystem* mParent;
};

class ParticleAffectorFactory {
public:
    ParticleAffectorFactory() = default;
    ParticleAffectorFactory(const ParticleAffectorFactory&) = delete;
    ParticleAffectorFactory& operator=(const ParticleAffectorFactory&) = delete;
    // Deletes every affector still in the list.
    virtual ~ParticleAffectorFactory();

    // The type name the manager files this factory under.
    virtual String getName() const = 0;
    // Makes an affector of this type for the system and keeps it in the list.
    virtual ParticleAffector* createAffector(ParticleSystem* system) = 0;
    // Deletes the affector when this factory made it; otherwise nothing.
    virtual void destroyAffector(ParticleAffector* a);
    // Deletes every affector still in the list and empties it.
    void cleanup();

protected:
    std::vector<ParticleAffector*> mAffectors;
};

}  // namespace Ogre
