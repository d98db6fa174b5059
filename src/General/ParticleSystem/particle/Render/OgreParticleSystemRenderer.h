// What draws a particle system: the renderer base, handed the live particles
// with the system's world placement, and the base of the factories that make
// and own the renderers of one type.
#pragma once
#include <vector>

#include "General/ParticleSystem/particle/Base/OgreParticle.h"
#include "General/ParticleSystem/particle/Base/OgreStringInterface.h"
#include "RacingEngine/Common/Matrix33Fx.h"
#include "RacingEngine/Common/Vector3Fx.h"

namespace Ogre {

class Node;

class ParticleSystemRenderer : public StringInterface {
public:
    ~ParticleSystemRenderer() override {}

    // The type name its factory is filed under.
    virtual const String& getType() const = 0;
    virtual void renderParticles(ParticleList& particles, bool cull) = 0;
    // Draws each particle at orientation x (particle position + offset) + position.
    virtual void renderParticles(ParticleList& particles, bool cull, const Vector3Fx& position,
                                 const Matrix33Fx& orientation, Vector3Fx offset) = 0;
    virtual void setTexture(const String& name) = 0;
    virtual void setKeepParticlesInLocalSpace(bool keepLocal) = 0;
    // Renderers are not attached to scene nodes here.
    virtual void _notifyAttached(Node*) {}
};

class ParticleSystemRendererFactory {
public:
    ParticleSystemRendererFactory() = default;
    ParticleSystemRendererFactory(const ParticleSystemRendererFactory&) = delete;
    ParticleSystemRendererFactory& operator=(const ParticleSystemRendererFactory&) = delete;
    // Deletes every renderer still in the list.
    virtual ~ParticleSystemRendererFactory();

    virtual const String& getType() const = 0;
    // Makes a renderer, keeping it in the list.
    virtual ParticleSystemRenderer* createInstance(const String& name) = 0;
    // Deletes a renderer this factory made and drops it from the list.
    virtual void destroyInstance(ParticleSystemRenderer* renderer) = 0;

protected:
    std::vector<ParticleSystemRenderer*> mRenderers;
};

}  // namespace Ogre
