// The particle system manager: factory registries, templates and the
// systems copied from them.
#include "General/ParticleSystem/particle/OgreParticleSystemManager.h"

#include <cstdio>

#include "General/Debug/Trace.h"
#include "General/ParticleSystem/particle/Emitter/OgreEmitterFactories.h"
#include "General/ParticleSystem/particle/OgreAffectorFactories.h"
#include "General/ParticleSystem/particle/OgreParticleSystem.h"
#include "General/ParticleSystem/particle/Render/OgreBillboardParticleRendererFactory.h"
#include "General/ParticleSystem/particle/Render/OgreParticleSystemRenderer.h"

namespace Ogre {

namespace {

// Files the factory under name; a replaced one is kept for clean-up.
template <class F>
void file(std::map<String, F*>& registry, std::vector<F*>& retired, const String& name, F* factory) {
    // operator[] makes a null slot for a new name.
    F*& slot = registry[name];
    // Filing the same factory again leaves the retired list unchanged. A different factory under
    // the same name is kept until deleteAll runs.
    if (slot != nullptr && slot != factory) retired.push_back(slot);
    slot = factory;
}

template <class F>
void deleteAll(std::map<String, F*>& registry, std::vector<F*>& retired) {
    // Current factories are deleted first, then the retired ones. Both containers end empty, so a
    // second call deletes nothing.
    for (auto& [name, factory] : registry) delete factory;
    registry.clear();
    for (F* factory : retired) delete factory;
    retired.clear();
}

}  // namespace

// Each factory is filed under its own name, or under its type for the renderer. If two share a
// key, the later one takes the slot and the earlier one is retired.
ParticleSystemManager::ParticleSystemManager() {
    addEmitterFactory(new PointEmitterFactory);
    addEmitterFactory(new BoxEmitterFactory);
    addEmitterFactory(new EllipsoidEmitterFactory);
    addEmitterFactory(new CylinderEmitterFactory);
    addEmitterFactory(new RingEmitterFactory);
    addEmitterFactory(new HollowEllipsoidEmitterFactory);
    addAffectorFactory(new LinearForceAffectorFactory);
    addAffectorFactory(new ColourFaderAffectorFactory);
    addAffectorFactory(new ColourFaderAffectorFactory2);
    addAffectorFactory(new ColourInterpolatorAffectorFactory);
    addAffectorFactory(new ScaleAffectorFactory);
    addAffectorFactory(new RotationAffectorFactory);
    addAffectorFactory(new DirectionRandomiserAffectorFactory);
    addAffectorFactory(new DeflectorPlaneAffectorFactory);
    addRendererFactory(new BillboardParticleRendererFactory);
}

// The templates' destructors hand their parts back through the singleton
// accessor, which the singleton's destroy() has already cleared: the manager
// stands in the slot while it cleans up.
ParticleSystemManager::~ParticleSystemManager() {
    ParticleSystemManager* const previous = instance_;
    instance_ = this;
    cleanup();
    // If the slot held this manager, it ends null. Otherwise its previous occupant is put back.
    instance_ = previous == this ? nullptr : previous;
}

void ParticleSystemManager::cleanup() {
    // Templates go first because their destructors give their parts back through the factories,
    // which must still exist at that point.
    removeAllTemplates(true);
    deleteAll(mEmitterFactories, mRetiredEmitterFactories);
    deleteAll(mAffectorFactories, mRetiredAffectorFactories);
    deleteAll(mRendererFactories, mRetiredRendererFactories);
}

// Both outcomes print to standard output. On success the new template is owned by the manager.
ParticleSystem* ParticleSystemManager::createTemplate(const String& name) {
    if (mTemplates.find(name) != mTemplates.end()) {
        printf("ParticleSystem template with name %s already exists.\n", name.c_str());
        return nullptr;
    }
    printf("Create ParticleSystem template %s success!\n", name.c_str());
    ParticleSystem* system = new ParticleSystem;
    addTemplate(name, system);
    return system;
}

void ParticleSystemManager::addTemplate(const String& name, ParticleSystem* system) {
    mTemplates.emplace(name, system);
}

ParticleSystem* ParticleSystemManager::getTemplate(const String& name) const {
    const auto it = mTemplates.find(name);
    return it == mTemplates.end() ? nullptr : it->second;
}

// The entry is erased before the delete, so the map never holds the pointer while it is being
// destroyed. An unknown name does nothing.
void ParticleSystemManager::removeTemplate(const String& name, bool deleteTemplate) {
    const auto it = mTemplates.find(name);
    if (it == mTemplates.end()) return;
    ParticleSystem* system = it->second;
    mTemplates.erase(it);
    if (deleteTemplate) delete system;
}

void ParticleSystemManager::removeAllTemplates(bool deleteTemplates) {
    // Swapping first leaves mTemplates empty while the destructors run. With false, the manager
    // forgets the systems, and only a caller holding their pointers can still reach them.
    TemplateMap templates;
    templates.swap(mTemplates);
    if (!deleteTemplates) return;
    for (auto& [name, system] : templates) delete system;
}

// The template is read only. The new system is set to the template's quota and then assigned the
// template's state.
ParticleSystem* ParticleSystemManager::createSystemImpl(const String& templateName) {
    const ParticleSystem* source = getTemplate(templateName);
    if (source == nullptr) {
        TRACE("Could not found the template %s\n", templateName.c_str());
        return nullptr;
    }
    ParticleSystem* system = new ParticleSystem;
    system->setParticleQuota(source->getParticleQuota());
    *system = *source;
    return system;
}

ParticleSystem* ParticleSystemManager::createSystemImpl(unsigned int quota) {
    ParticleSystem* system = new ParticleSystem;
    system->setParticleQuota(quota);
    return system;
}

void ParticleSystemManager::destroySystemImpl(ParticleSystem* system) { delete system; }

void ParticleSystemManager::addEmitterFactory(ParticleEmitterFactory* factory) {
    file(mEmitterFactories, mRetiredEmitterFactories, factory->getName(), factory);
}

void ParticleSystemManager::addAffectorFactory(ParticleAffectorFactory* factory) {
    file(mAffectorFactories, mRetiredAffectorFactories, factory->getName(), factory);
}

void ParticleSystemManager::addRendererFactory(ParticleSystemRendererFactory* factory) {
    file(mRendererFactories, mRetiredRendererFactories, factory->getType(), factory);
}

ParticleEmitter* ParticleSystemManager::_createEmitter(const String& type, ParticleSystem* system) {
    const auto it = mEmitterFactories.find(type);
    // An unknown type gives null before any factory is called. The system is passed on to the
    // factory.
    return it == mEmitterFactories.end() ? nullptr : it->second->createEmitter(system);
}

ParticleAffector* ParticleSystemManager::_createAffector(const String& type, ParticleSystem* system) {
    const auto it = mAffectorFactories.find(type);
    return it == mAffectorFactories.end() ? nullptr : it->second->createAffector(system);
}

ParticleSystemRenderer* ParticleSystemManager::_createRenderer(const String& type) {
    const auto it = mRendererFactories.find(type);
    // The type is passed on to the factory as well as used as the lookup key.
    return it == mRendererFactories.end() ? nullptr : it->second->createInstance(type);
}

void ParticleSystemManager::_destroyEmitter(ParticleEmitter* emitter) {
    // The emitter is offered to each factory now filed. Factories on the retired list are not
    // asked.
    for (auto& [name, factory] : mEmitterFactories) factory->destroyEmitter(emitter);
}

void ParticleSystemManager::_destroyAffector(ParticleAffector* affector) {
    for (auto& [name, factory] : mAffectorFactories) factory->destroyAffector(affector);
}

void ParticleSystemManager::_destroyRenderer(ParticleSystemRenderer* renderer) {
    // The renderer's own type picks the factory. A type with no factory filed does nothing.
    const auto it = mRendererFactories.find(renderer->getType());
    if (it != mRendererFactories.end()) it->second->destroyInstance(renderer);
}

}  // namespace Ogre
