// The particle system manager: factory registries and the script intake.
#include "General/ParticleSystem/particle/OgreParticleSystemManager.h"

#include "General/ParticleSystem/particle/OgreAffectorFactories.h"
#include "General/ParticleSystem/particle/OgreDataStream.h"
#include "General/ParticleSystem/particle/OgreEmitterFactories.h"
#include "General/ParticleSystem/particle/OgreParticleSystemRenderer.h"

namespace Ogre {

namespace {

// Files the factory under name; a replaced one is kept for clean-up.
template <class F>
void file(std::map<String, F*>& registry, std::vector<F*>& retired, const String& name, F* factory) {
    F*& slot = registry[name];
    if (slot != nullptr && slot != factory) retired.push_back(slot);
    slot = factory;
}

template <class F>
void deleteAll(std::map<String, F*>& registry, std::vector<F*>& retired) {
    for (auto& [name, factory] : registry) delete factory;
    registry.clear();
    for (F* factory : retired) delete factory;
    retired.clear();
}

}  // namespace

ParticleSystemManager::ParticleSystemManager() {
    addEmitterFactory(new PointEmitterFactory);
    addEmitterFactory(new BoxEmitterFactory);
    addEmitterFactory(new EllipsoidEmitterFactory);
    addEmitterFactory(new CylinderEmitterFactory);
    addEmitterFactory(new RingEmitterFactory);
    addEmitterFactory(new HollowEllipsoidEmitterFactory);
    addAffectorFactory(new LinearForceAffectorFactory);
    addAffectorFactory(new RotationAffectorFactory);
    addAffectorFactory(new DirectionRandomiserAffectorFactory);
    addAffectorFactory(new DeflectorPlaneAffectorFactory);
}

ParticleSystemManager::~ParticleSystemManager() { cleanup(); }

void ParticleSystemManager::cleanup() {
    deleteAll(mEmitterFactories, mRetiredEmitterFactories);
    deleteAll(mAffectorFactories, mRetiredAffectorFactories);
    deleteAll(mRendererFactories, mRetiredRendererFactories);
}

void ParticleSystemManager::parseScript(DataStream*& stream) {
    if (stream != nullptr) mScripts.push_back(stream->getAsString());
}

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
    return it == mEmitterFactories.end() ? nullptr : it->second->createEmitter(system);
}

ParticleAffector* ParticleSystemManager::_createAffector(const String& type, ParticleSystem* system) {
    const auto it = mAffectorFactories.find(type);
    return it == mAffectorFactories.end() ? nullptr : it->second->createAffector(system);
}

ParticleSystemRenderer* ParticleSystemManager::_createRenderer(const String& type) {
    const auto it = mRendererFactories.find(type);
    return it == mRendererFactories.end() ? nullptr : it->second->createInstance(type);
}

void ParticleSystemManager::_destroyEmitter(ParticleEmitter* emitter) {
    for (auto& [name, factory] : mEmitterFactories) factory->destroyEmitter(emitter);
}

void ParticleSystemManager::_destroyAffector(ParticleAffector* affector) {
    for (auto& [name, factory] : mAffectorFactories) factory->destroyAffector(affector);
}

void ParticleSystemManager::_destroyRenderer(ParticleSystemRenderer* renderer) {
    const auto it = mRendererFactories.find(renderer->getType());
    if (it != mRendererFactories.end()) it->second->destroyInstance(renderer);
}

}  // namespace Ogre
