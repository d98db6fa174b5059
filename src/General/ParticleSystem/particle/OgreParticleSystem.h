// One running particle effect: a pool of particles of fixed maximum size,
// the emitters that start particles (some of which may emit whole emitters),
// the affectors that change them each pass, the renderer that draws them,
// and the fixed-step update that ties these together. Particles live in the
// system's own frame; the owner places the system through mPosition,
// mOrientation and mLocalOffset, which only the renderer applies.
#pragma once
#include <OGRE/OgreAxisAlignedBox.h>

#include <list>
#include <map>
#include <vector>

#include "General/Math/FxTypes.h"
#include "General/ParticleSystem/particle/Base/OgreParticle.h"
#include "General/ParticleSystem/particle/Base/OgreStringInterface.h"
#include "General/ParticleSystem/particle/OgreParticleSystemCommands.h"
#include "RacingEngine/Common/Matrix33Fx.h"
#include "RacingEngine/Common/Vector3Fx.h"

namespace Ogre {

class ParticleEmitter;
class ParticleAffector;
class ParticleSystemRenderer;

class ParticleSystem : public StringInterface {
public:
    // Quotas are capped here: a pool beyond this is a mistyped script.
    static constexpr uint32_t kMaxQuota = 65535;

    ParticleSystem();
    ParticleSystem(const ParticleSystem&) = delete;
    // Becomes a copy of a template: its emitters and affectors (made anew by
    // type, their settings copied as text), quotas, appearance and renderer.
    ParticleSystem& operator=(const ParticleSystem& rhs);
    ~ParticleSystem() override;

    virtual void setMaterialName(const String& name);
    virtual const String& getMaterialName() const { return mMaterialName; }
    virtual const AxisAlignedBox& getBoundingBox() const { return mBounds; }
    virtual fx32 getBoundingRadius() const { return mBoundingRadius; }
    virtual void setDefaultDimensions(fx32 width, fx32 height);
    virtual void setDefaultWidth(fx32 width) { mDefaultWidth = width; }
    virtual fx32 getDefaultWidth() const { return mDefaultWidth; }
    virtual void setDefaultHeight(fx32 height) { mDefaultHeight = height; }
    virtual fx32 getDefaultHeight() const { return mDefaultHeight; }
    virtual bool getCullIndividually() const { return mCullIndividually; }
    virtual void setCullIndividually(bool cullIndividual) { mCullIndividually = cullIndividual; }
    // Hands the live particles and the world placement to the renderer.
    virtual void render();

    // One frame: fixed passes of expiry, affectors, motion and emission.
    void _update(fx32 dt);
    // Runs passes of interval until time is covered (one when interval <= 0).
    void fastForward(fx32 time, fx32 interval);
    // Frees every particle and every emitted emitter, re-enables the emitters.
    void clear();
    void setEmitting(bool emitting) { mEmitting = emitting; }
    bool getEmitting() const { return mEmitting; }

    // The first free particle made live, or null when none is free.
    Particle* createParticle();
    uint32_t getNumParticles() const { return static_cast<uint32_t>(mActiveParticles.size()); }
    Particle* getParticle(uint32_t index);
    ParticleIterator _getIterator();

    // Raise only (capped at kMaxQuota): the pools never shrink.
    void setParticleQuota(uint32_t quota);
    uint32_t getParticleQuota() const { return mParticleQuota; }
    void setEmittedEmitterQuota(uint32_t quota);
    uint32_t getEmittedEmitterQuota() const { return mEmittedEmitterQuota; }
    uint32_t getPoolSize() const { return static_cast<uint32_t>(mParticlePool.size()); }
    uint32_t getNumFreeParticles() const { return static_cast<uint32_t>(mFreeParticles.size()); }

    // Null (and nothing added) for a type no factory knows.
    ParticleEmitter* addEmitter(const String& type);
    ParticleEmitter* addEmitter(ParticleEmitter* emitter);
    ParticleEmitter* getEmitter(uint16_t index) const;
    uint16_t getNumEmitters() const { return static_cast<uint16_t>(mEmitters.size()); }
    void removeEmitter(uint16_t index);
    void removeAllEmitters();
    ParticleAffector* addAffector(const String& type);
    ParticleAffector* addAffector(ParticleAffector* affector);
    ParticleAffector* getAffector(uint16_t index) const;
    uint16_t getNumAffectors() const { return static_cast<uint16_t>(mAffectors.size()); }
    void removeAffector(uint16_t index);
    void removeAllAffectors();

    void setKeepParticlesInLocalSpace(bool keepLocal);
    bool getKeepParticlesInLocalSpace() const { return mKeepParticlesInLocalSpace; }
    // Replaces the renderer by a new one of that type (none for "").
    void setRenderer(const String& type);
    ParticleSystemRenderer* getRenderer() const { return mRenderer; }
    String getRendererName() const;
    void setSortingEnabled(bool sorted) { mSorted = sorted; }
    bool getSortingEnabled() const { return mSorted; }
    void setIterationInterval(fx32 interval);
    fx32 getIterationInterval() const { return mIterationInterval; }
    void setNonVisibleUpdateTimeout(fx32 timeout);
    fx32 getNonVisibleUpdateTimeout() const { return mNonVisibleUpdateTimeout; }
    fx32 getUpdateRemainder() const { return mUpdateRemainder; }

    void setBounds(const AxisAlignedBox& box);
    void setBoundsAutoUpdated(bool autoUpdate, fx32 stopIn);
    void _updateBounds() {}

    // Emitted emitters: clones of the emitters other emitters name.
    uint32_t getNumEmittedEmitters() const;
    // The free clones of a name; null when no emitter emits that name.
    std::list<ParticleEmitter*>* findFreeEmittedEmitter(const String& name);
    const std::list<ParticleEmitter*>* findFreeEmittedEmitter(const String& name) const;
    const std::list<ParticleEmitter*>& getActiveEmittedEmitters() const { return mActiveEmittedEmitters; }

    // Sort keys of a particle along a direction and by distance; unused.
    struct SortByDirectionFunctor {
        explicit SortByDirectionFunctor(const Vector3Fx& dir) : sortDir(dir) {}
        float operator()(Particle* p) const;
        Vector3Fx sortDir;
    };
    struct SortByDistanceFunctor {
        explicit SortByDistanceFunctor(const Vector3Fx& pos) : sortPos(pos) {}
        float operator()(Particle* p) const;
        Vector3Fx sortPos;
    };

    // World placement, written by the owner before render.
    Vector3Fx mPosition;
    Matrix33Fx mOrientation;
    Vector3Fx mLocalOffset;

protected:
    void initParameters();
    void increasePool(uint32_t size);
    void configureRenderer();
    void createVisualParticles(uint32_t, uint32_t) {}
    void destroyVisualParticles(uint32_t, uint32_t) {}

    void _expire(fx32 t);
    void _triggerAffectors(fx32 t);
    void _applyMotion(fx32 t);
    void _triggerEmitters(fx32 t);
    void _executeTriggerEmitters(ParticleEmitter* emitter, unsigned n, fx32 t);
    void pass(fx32 t);

    void initialiseEmittedEmitters();
    void initialiseEmittedEmitterPool();
    // The number of clones made.
    uint32_t increaseEmittedEmitterPool(uint32_t size);
    void addFreeEmittedEmitters();
    Particle* createEmitterParticle(const String& name);
    void removeFromActiveEmittedEmitters(ParticleEmitter* emitter);
    void addActiveEmittedEmittersToFreeList();
    void removeAllEmittedEmitters();
    // Takes the particle parts of flying emitters off the active list.
    void dropEmitterParticles();

    AxisAlignedBox mBounds;
    fx32 mBoundingRadius = 1;
    bool mBoundsAutoUpdated = true;
    fx32 mBoundsUpdateTime = 10;
    fx32 mUpdateRemainder = 0;
    AxisAlignedBox mWorldBounds;
    String mMaterialName;
    bool mRendererConfigured = false;
    fx32 mDefaultWidth = 409600;
    fx32 mDefaultHeight = 409600;
    fx32 mSpeedFactor = 4096;
    fx32 mIterationInterval = 0;
    bool mIterationIntervalSet = false;
    bool mSorted = false;
    bool mKeepParticlesInLocalSpace = false;
    fx32 mNonVisibleUpdateTimeout = 0;
    bool mNonVisibleUpdateTimeoutSet = false;
    bool mEmittedEmitterPoolInitialised = false;
    bool mEmitting = true;
    ParticleList mActiveParticles;
    ParticleList mFreeParticles;
    std::vector<Particle*> mParticlePool;
    std::map<String, std::vector<ParticleEmitter*>> mEmittedEmitterPool;
    std::map<String, std::list<ParticleEmitter*>> mFreeEmittedEmitters;
    std::list<ParticleEmitter*> mActiveEmittedEmitters;
    std::vector<ParticleEmitter*> mEmitters;
    std::vector<ParticleAffector*> mAffectors;
    ParticleSystemRenderer* mRenderer = nullptr;
    bool mCullIndividually = false;
    uint32_t mParticleQuota = 0;
    uint32_t mEmittedEmitterQuota = 0;

    static fx32 msDefaultIterationInterval;
    static fx32 msDefaultNonvisibleTimeout;

    static ParticleSystemCommands::CmdQuota msQuotaCmd;
    static ParticleSystemCommands::CmdEmittedEmitterQuota msEmittedEmitterQuotaCmd;
    static ParticleSystemCommands::CmdMaterial msMaterialCmd;
    static ParticleSystemCommands::CmdWidth msWidthCmd;
    static ParticleSystemCommands::CmdHeight msHeightCmd;
    static ParticleSystemCommands::CmdCull msCullCmd;
    static ParticleSystemCommands::CmdRenderer msRendererCmd;
    static ParticleSystemCommands::CmdSorted msSortedCmd;
    static ParticleSystemCommands::CmdLocalSpace msLocalSpaceCmd;
    static ParticleSystemCommands::CmdIterationInterval msIterationIntervalCmd;
    static ParticleSystemCommands::CmdNonvisibleTimeout msNonvisibleTimeoutCmd;
};

}  // namespace Ogre
