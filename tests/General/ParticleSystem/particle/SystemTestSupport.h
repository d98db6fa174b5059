// Particle system test helpers: a renderer that records what it is handed,
// its factory, an affector recording its passes, a factory for the test
// kinds, a script reader over text, a manager that lives for one test and a
// system of live particles.
#pragma once
#include <string>
#include <vector>

#include "General/ParticleSystem/particle/Base/OgreDataStream.h"
#include "General/ParticleSystem/particle/Emitter/OgreParticleEmitterFactory.h"
#include "General/ParticleSystem/particle/OgreParticleSystem.h"
#include "General/ParticleSystem/particle/OgreParticleSystemManager.h"
#include "General/ParticleSystem/particle/Render/OgreParticleSystemRenderer.h"
#include "tests/General/ParticleSystem/particle/ParticleTestSupport.h"
#include "tests/Support/Services.h"

namespace particle_test {

class RecordingRenderer : public Ogre::ParticleSystemRenderer {
public:
    explicit RecordingRenderer(const Ogre::String& type) : mType(type) {}
    const Ogre::String& getType() const override { return mType; }
    void renderParticles(Ogre::ParticleList& particles, bool cull) override {
        renderParticles(particles, cull, Vector3Fx::ZERO, Matrix33Fx::IDENTITY, Vector3Fx::ZERO);
    }
    void renderParticles(Ogre::ParticleList& particles, bool cull, const Vector3Fx& position,
                         const Matrix33Fx& orientation, Vector3Fx offset) override {
        ++renders;
        drawn.assign(particles.begin(), particles.end());
        lastCull = cull;
        lastPosition = position;
        lastOrientation = orientation;
        lastOffset = offset;
    }
    void setTexture(const Ogre::String& name) override { textures.push_back(name); }
    void setKeepParticlesInLocalSpace(bool keepLocal) override { localSpace.push_back(keepLocal); }

    Ogre::String mType;
    int renders = 0;
    std::vector<Ogre::Particle*> drawn;
    bool lastCull = false;
    Vector3Fx lastPosition;
    Matrix33Fx lastOrientation;
    Vector3Fx lastOffset;
    std::vector<Ogre::String> textures;
    std::vector<bool> localSpace;
};

class RecordingRendererFactory : public Ogre::ParticleSystemRendererFactory {
public:
    explicit RecordingRendererFactory(const Ogre::String& type = "billboard") : mType(type) {}
    const Ogre::String& getType() const override { return mType; }
    Ogre::ParticleSystemRenderer* createInstance(const Ogre::String& name) override {
        mRenderers.push_back(new RecordingRenderer(name));
        return mRenderers.back();
    }
    void destroyInstance(Ogre::ParticleSystemRenderer* r) override {
        for (auto it = mRenderers.begin(); it != mRenderers.end(); ++it) {
            if (*it != r) continue;
            mRenderers.erase(it);
            delete r;
            return;
        }
    }
    size_t live() const { return mRenderers.size(); }
    Ogre::String mType;
};

// Records the length of every pass it is run for.
class PassRecorder : public Ogre::ParticleAffector {
public:
    explicit PassRecorder(Ogre::ParticleSystem* system) : ParticleAffector(system) { mType = "PassRecorder"; }
    void _affectParticles(Ogre::ParticleSystem*, fx32 dt) override { passes.push_back(dt); }
    std::vector<fx32> passes;
};

// Makes objects of class T under a name (T's own type may differ).
template <class T>
class TestEmitterFactory : public Ogre::ParticleEmitterFactory {
public:
    explicit TestEmitterFactory(const char* name) : mName(name) {}
    Ogre::String getName() const override { return mName; }
    Ogre::ParticleEmitter* createEmitter(Ogre::ParticleSystem* system) override {
        Ogre::ParticleEmitter* e = new T(system);
        mEmitters.insert(e);
        return e;
    }
    size_t live() const { return mEmitters.size(); }
    Ogre::String mName;
};

template <class T>
class TestAffectorFactory : public Ogre::ParticleAffectorFactory {
public:
    explicit TestAffectorFactory(const char* name) : mName(name) {}
    Ogre::String getName() const override { return mName; }
    Ogre::ParticleAffector* createAffector(Ogre::ParticleSystem* system) override {
        mAffectors.push_back(new T(system));
        return mAffectors.back();
    }
    size_t live() const { return mAffectors.size(); }
    Ogre::String mName;
};

// Reads a particle script given as text into the manager.
inline void readScript(Ogre::ParticleSystemManager* manager, const std::string& text) {
    Ogre::MemoryDataStream memory(const_cast<char*>(text.data()), static_cast<uint32_t>(text.size()), false, true);
    Ogre::DataStream* stream = &memory;
    manager->parseScript(stream);
}

// The manager singleton for one test, with a recording "billboard" renderer
// factory in place of the real one or with the real one; deleted (with all
// it made) at the end.
class ScopedManager {
public:
    explicit ScopedManager(bool withRenderer = true) {
        manager = life.make<Ogre::ParticleSystemManager>();
        if (withRenderer) {
            renderers = new RecordingRendererFactory;
            manager->addRendererFactory(renderers);
        }
        recorders = new TestAffectorFactory<PassRecorder>("PassRecorder");
        manager->addAffectorFactory(recorders);
    }
    ScopedManager(const ScopedManager&) = delete;
    ScopedManager& operator=(const ScopedManager&) = delete;

    qzk_test::Services life;
    Ogre::ParticleSystemManager* manager = nullptr;
    RecordingRendererFactory* renderers = nullptr;
    TestAffectorFactory<PassRecorder>* recorders = nullptr;
};

// A system holding n live particles at rest at the origin, under a manager
// of its own.
struct Live {
    ScopedManager m;
    Ogre::ParticleSystem sys;
    explicit Live(uint32_t n) {
        sys.setParticleQuota(n);
        sys._update(0);
        for (uint32_t i = 0; i < n; ++i) sys.createParticle()->mTimeToLive = 1 << 20;
    }
    Ogre::Particle* operator[](uint32_t i) { return sys.getParticle(i); }
};

}  // namespace particle_test
