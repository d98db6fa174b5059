// Makes and owns the "billboard" renderers.
#pragma once
#include "General/ParticleSystem/particle/Render/OgreParticleSystemRenderer.h"

namespace Ogre {

class BillboardParticleRendererFactory : public ParticleSystemRendererFactory {
public:
    const String& getType() const override;
    // The name is ignored.
    ParticleSystemRenderer* createInstance(const String& name) override;
    // Deletes a renderer of this factory's list; any other pointer is left alone.
    void destroyInstance(ParticleSystemRenderer* renderer) override;
};

}  // namespace Ogre
