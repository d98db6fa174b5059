// The particle system manager: a manual singleton made at start-up and
// deleted at exit. It owns the factories that make and delete emitters,
// affectors and renderers by type name (every particle system goes through
// it for these) and the named templates that the particle script defines;
// the game's particle systems are copies of those templates.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "General/Base/Singleton.h"
#include "General/ParticleSystem/particle/Base/OgrePrerequisites.h"

namespace Ogre {

class DataStream;
class ParticleAffector;
class ParticleAffectorFactory;
class ParticleEmitter;
class ParticleEmitterFactory;
class ParticleSystem;
class ParticleSystemRenderer;
class ParticleSystemRendererFactory;

// A walk over one registry in key order.
template <class Map>
class RegistryIterator {
public:
    explicit RegistryIterator(const Map& map) : mCurrent(map.begin()), mEnd(map.end()) {}
    bool hasMoreElements() const { return mCurrent != mEnd; }
    // The current entry's value; the walk moves on.
    typename Map::mapped_type getNext() { return (mCurrent++)->second; }
    typename Map::mapped_type peekNextValue() const { return mCurrent->second; }
    const typename Map::key_type& peekNextKey() const { return mCurrent->first; }

private:
    typename Map::const_iterator mCurrent;
    typename Map::const_iterator mEnd;
};

class ParticleSystemManager : public Singleton<ParticleSystemManager, Tag_Singleton_Manual> {
public:
    // Any use that finds none makes it: the first, and one after its
    // deletion, which gets a fresh manager with its factories and without
    // templates (a system asked of it is then null, with its trace).
    static constexpr bool kRecreatedOnUse = true;
    using TemplateMap = std::map<String, ParticleSystem*>;
    using EmitterFactoryMap = std::map<String, ParticleEmitterFactory*>;
    using AffectorFactoryMap = std::map<String, ParticleAffectorFactory*>;
    using RendererFactoryMap = std::map<String, ParticleSystemRendererFactory*>;

    // Registers the emitter shapes, the affector types and the renderer.
    ParticleSystemManager();
    virtual ~ParticleSystemManager();
    ParticleSystemManager(const ParticleSystemManager&) = delete;
    ParticleSystemManager& operator=(const ParticleSystemManager&) = delete;

    // Reads a particle script to its end into templates (OgreParticleScript.cpp).
    void parseScript(DataStream*& stream);

    // The manager owns what it is given; a name already filed points at the
    // new factory (the old one lives on until clean-up, with what it made).
    void addEmitterFactory(ParticleEmitterFactory* factory);
    void addAffectorFactory(ParticleAffectorFactory* factory);
    void addRendererFactory(ParticleSystemRendererFactory* factory);
    RegistryIterator<EmitterFactoryMap> getEmitterFactoryIterator() const {
        return RegistryIterator<EmitterFactoryMap>(mEmitterFactories);
    }
    RegistryIterator<AffectorFactoryMap> getAffectorFactoryIterator() const {
        return RegistryIterator<AffectorFactoryMap>(mAffectorFactories);
    }

    // Null when no factory has that type.
    ParticleEmitter* _createEmitter(const String& type, ParticleSystem* system);
    ParticleAffector* _createAffector(const String& type, ParticleSystem* system);
    ParticleSystemRenderer* _createRenderer(const String& type);
    // Only the factory that made the object deletes it.
    void _destroyEmitter(ParticleEmitter* emitter);
    void _destroyAffector(ParticleAffector* affector);
    void _destroyRenderer(ParticleSystemRenderer* renderer);

    // A new default template filed under name; null (and a message) when the
    // name is taken.
    ParticleSystem* createTemplate(const String& name);
    // Files system under name; a taken name leaves system the caller's.
    void addTemplate(const String& name, ParticleSystem* system);
    ParticleSystem* getTemplate(const String& name) const;
    RegistryIterator<TemplateMap> getTemplateIterator() const { return RegistryIterator<TemplateMap>(mTemplates); }
    void removeTemplate(const String& name, bool deleteTemplate);
    void removeAllTemplates(bool deleteTemplates);

    // A copy of the named template, the caller's until destroySystemImpl;
    // null (with a trace) when there is no such template.
    ParticleSystem* createSystemImpl(const String& templateName);
    // A default system with that quota.
    ParticleSystem* createSystemImpl(unsigned int quota);
    void destroySystemImpl(ParticleSystem* system);

    int getLoadingOrder() const { return 1000; }
    void _initialise() {}

    // Deletes every template, then every factory (and with them everything
    // they made).
    void cleanup();

private:
    // The script reader's steps (OgreParticleScript.cpp).
    void skipToNextOpenBrace(DataStream*& stream);
    void skipToNextCloseBrace(DataStream*& stream);
    // Skips the block of a template refused for its name, nested blocks too.
    void skipRefusedTemplate(DataStream*& stream);
    void parseNewEmitter(const String& type, DataStream*& stream, ParticleSystem* system);
    void parseNewAffector(const String& type, DataStream*& stream, ParticleSystem* system);
    void parseAttrib(const String& line, ParticleSystem* system);
    void parseEmitterAttrib(const String& line, ParticleEmitter* emitter);
    void parseAffectorAttrib(const String& line, ParticleAffector* affector);

    TemplateMap mTemplates;
    EmitterFactoryMap mEmitterFactories;
    AffectorFactoryMap mAffectorFactories;
    RendererFactoryMap mRendererFactories;
    std::vector<ParticleEmitterFactory*> mRetiredEmitterFactories;
    std::vector<ParticleAffectorFactory*> mRetiredAffectorFactories;
    std::vector<ParticleSystemRendererFactory*> mRetiredRendererFactories;
};

}  // namespace Ogre
