// The particle system manager: a manual singleton made at start-up and
// deleted at exit. It owns the factories that make and delete emitters,
// affectors and renderers by type name (every particle system goes through
// it for these), and takes the particle script's text whole.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "General/Base/Singleton.h"
#include "General/ParticleSystem/particle/OgrePrerequisites.h"

namespace Ogre {

class DataStream;
class ParticleAffector;
class ParticleAffectorFactory;
class ParticleEmitter;
class ParticleEmitterFactory;
class ParticleSystem;
class ParticleSystemRenderer;
class ParticleSystemRendererFactory;

class ParticleSystemManager : public Singleton<ParticleSystemManager, Tag_Singleton_Manual> {
public:
    // Registers the emitter shapes and the affector types.
    ParticleSystemManager();
    virtual ~ParticleSystemManager();
    ParticleSystemManager(const ParticleSystemManager&) = delete;
    ParticleSystemManager& operator=(const ParticleSystemManager&) = delete;

    void parseScript(DataStream*& stream);
    // The text of each script read, in order.
    const std::vector<std::string>& scripts() const { return mScripts; }

    // The manager owns what it is given; a name already filed points at the
    // new factory (the old one lives on until clean-up, with what it made).
    void addEmitterFactory(ParticleEmitterFactory* factory);
    void addAffectorFactory(ParticleAffectorFactory* factory);
    void addRendererFactory(ParticleSystemRendererFactory* factory);

    // Null when no factory has that type.
    ParticleEmitter* _createEmitter(const String& type, ParticleSystem* system);
    ParticleAffector* _createAffector(const String& type, ParticleSystem* system);
    ParticleSystemRenderer* _createRenderer(const String& type);
    // Only the factory that made the object deletes it.
    void _destroyEmitter(ParticleEmitter* emitter);
    void _destroyAffector(ParticleAffector* affector);
    void _destroyRenderer(ParticleSystemRenderer* renderer);

    // Deletes every factory (and with them everything they made).
    void cleanup();

private:
    std::vector<std::string> mScripts;
    std::map<String, ParticleEmitterFactory*> mEmitterFactories;
    std::map<String, ParticleAffectorFactory*> mAffectorFactories;
    std::map<String, ParticleSystemRendererFactory*> mRendererFactories;
    std::vector<ParticleEmitterFactory*> mRetiredEmitterFactories;
    std::vector<ParticleAffectorFactory*> mRetiredAffectorFactories;
    std::vector<ParticleSystemRendererFactory*> mRetiredRendererFactories;
};

}  // namespace Ogre
