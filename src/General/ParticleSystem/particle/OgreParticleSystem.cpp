// A particle system's life: construction with its parameters, assignment
// from a template, destruction, emitters, affectors, renderer and settings.
#include "General/ParticleSystem/particle/OgreParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "General/Debug/Assert.h"
#include "General/Debug/Trace.h"
#include "General/ParticleSystem/particle/Emitter/OgreParticleEmitter.h"
#include "General/ParticleSystem/particle/OgreParticleAffector.h"
#include "General/ParticleSystem/particle/OgreParticleSystemManager.h"
#include "General/ParticleSystem/particle/Render/OgreParticleSystemRenderer.h"

namespace Ogre {

// Both class-wide defaults start at zero; each system keeps its own interval and timeout in
// members instead.
fx32 ParticleSystem::msDefaultIterationInterval = 0;
fx32 ParticleSystem::msDefaultNonvisibleTimeout = 0;
// There is one command object per text parameter, shared by all systems. initParameters stores
// their addresses in the "ParticleSystem" dictionary, and each command acts on whichever system it
// is handed.
ParticleSystemCommands::CmdQuota ParticleSystem::msQuotaCmd;
ParticleSystemCommands::CmdEmittedEmitterQuota ParticleSystem::msEmittedEmitterQuotaCmd;
ParticleSystemCommands::CmdMaterial ParticleSystem::msMaterialCmd;
ParticleSystemCommands::CmdWidth ParticleSystem::msWidthCmd;
ParticleSystemCommands::CmdHeight ParticleSystem::msHeightCmd;
ParticleSystemCommands::CmdCull ParticleSystem::msCullCmd;
ParticleSystemCommands::CmdRenderer ParticleSystem::msRendererCmd;
ParticleSystemCommands::CmdSorted ParticleSystem::msSortedCmd;
ParticleSystemCommands::CmdLocalSpace ParticleSystem::msLocalSpaceCmd;
ParticleSystemCommands::CmdIterationInterval ParticleSystem::msIterationIntervalCmd;
ParticleSystemCommands::CmdNonvisibleTimeout ParticleSystem::msNonvisibleTimeoutCmd;

namespace {

// Emitters, affectors and renderers are all created and destroyed through this single manager,
// never with new or delete here.
ParticleSystemManager* manager() { return ParticleSystemManager::instance(); }

// Quotas above the cap are reported and cut to it.
uint32_t cappedQuota(uint32_t quota, const char* what) {
    if (quota <= ParticleSystem::kMaxQuota) return quota;
    TRACE("ParticleSystem: %s %u is above %u; %u is used.\n", what, quota, ParticleSystem::kMaxQuota,
          ParticleSystem::kMaxQuota);
    return ParticleSystem::kMaxQuota;
}

}  // namespace

// Both quotas are set while the pool and emitted-emitter count are still zero, so the raise-only
// checks accept 10 and 100. The renderer is made last and stays unconfigured until
// configureRenderer runs.
ParticleSystem::ParticleSystem() : mPosition(), mOrientation(Matrix33Fx::IDENTITY), mLocalOffset() {
    setParticleQuota(10);
    setEmittedEmitterQuota(100);
    setDefaultDimensions(409600, 409600);
    initParameters();
    setRenderer("billboard");
}

// Emitters and affectors go back to the manager first. Only the pool's particles are deleted here,
// and the active and free lists are just emptied.
ParticleSystem::~ParticleSystem() {
    removeAllEmitters();
    removeAllEmittedEmitters();
    removeAllAffectors();
    for (Particle* p : mParticlePool) delete p;
    mParticlePool.clear();
    mActiveParticles.clear();
    mFreeParticles.clear();
    if (mRenderer != nullptr) manager()->_destroyRenderer(mRenderer);
    mRenderer = nullptr;
}

// The dictionary is shared by name, so when createParamDictionary reports that it already exists,
// the parameters are not registered a second time.
void ParticleSystem::initParameters() {
    if (!createParamDictionary("ParticleSystem")) return;
    ParamDictionary* dict = getParamDictionary();
    // Each name is the script keyword that parseAttrib hands to setParameter, and it is bound to
    // the matching static command.
    dict->addParameter(
        ParameterDef("quota", "The maximum number of particle allowed at once in this system.", PT_UNSIGNED_INT),
        &msQuotaCmd);
    dict->addParameter(
        ParameterDef("emit_emitter_quota", "The maximum number of emitters to be emitted at once in this system.",
                     PT_UNSIGNED_INT),
        &msEmittedEmitterQuotaCmd);
    dict->addParameter(
        ParameterDef("material", "The name of the material to be used to render all particles in this system.",
                     PT_STRING),
        &msMaterialCmd);
    dict->addParameter(ParameterDef("particle_width", "The width of particles in world units.", PT_REAL), &msWidthCmd);
    dict->addParameter(ParameterDef("particle_height", "The height of particles in world units.", PT_REAL),
                       &msHeightCmd);
    dict->addParameter(
        ParameterDef(
            "cull_each",
            "If true, each particle is culled in it's own right. If false, the entire system is culled as a whole.",
            PT_BOOL),
        &msCullCmd);
    dict->addParameter(
        ParameterDef("renderer", "Sets the particle system renderer to use (default 'billboard').", PT_STRING),
        &msRendererCmd);
    dict->addParameter(
        ParameterDef("sorted", "Sets whether particles should be sorted relative to the camera. ", PT_BOOL),
        &msSortedCmd);
    dict->addParameter(
        ParameterDef("local_space",
                     "Sets whether particles should be kept in local space rather than emitted into world space. ",
                     PT_BOOL),
        &msLocalSpaceCmd);
    dict->addParameter(ParameterDef("iteration_interval",
                                    "Sets a fixed update interval for the system, or 0 for the frame rate. ", PT_REAL),
                       &msIterationIntervalCmd);
    dict->addParameter(
        ParameterDef(
            "nonvisible_update_timeout",
            "Sets a timeout on updates to the system if the system is not visible for the given number of seconds (0 "
            "to always update)",
            PT_REAL),
        &msNonvisibleTimeoutCmd);
}

// Emitters and affectors are rebuilt by type through the manager, and their settings are copied as
// text. A type the manager cannot make yields null and is skipped, so the copy can hold fewer.
// Live particles, emitted emitters, bounds and the emitting flag are not copied.
ParticleSystem& ParticleSystem::operator=(const ParticleSystem& rhs) {
    if (this == &rhs) return *this;
    removeAllEmitters();
    removeAllEmittedEmitters();
    removeAllAffectors();
    for (const ParticleEmitter* src : rhs.mEmitters) {
        ParticleEmitter* e = addEmitter(src->getType());
        if (e != nullptr) src->copyParametersTo(e);
    }
    for (const ParticleAffector* src : rhs.mAffectors) {
        ParticleAffector* a = addAffector(src->getType());
        if (a != nullptr) src->copyParametersTo(a);
    }
    // These go through capping and the raise-only rule. A template quota of 10 does not shrink a
    // system whose pool already holds 50 particles.
    setParticleQuota(rhs.getParticleQuota());
    setEmittedEmitterQuota(rhs.getEmittedEmitterQuota());
    setMaterialName(rhs.getMaterialName());
    setDefaultDimensions(rhs.getDefaultWidth(), rhs.getDefaultHeight());
    mCullIndividually = rhs.mCullIndividually;
    mSorted = rhs.mSorted;
    mKeepParticlesInLocalSpace = rhs.mKeepParticlesInLocalSpace;
    mIterationInterval = rhs.mIterationInterval;
    mIterationIntervalSet = rhs.mIterationIntervalSet;
    mNonVisibleUpdateTimeout = rhs.mNonVisibleUpdateTimeout;
    mNonVisibleUpdateTimeoutSet = rhs.mNonVisibleUpdateTimeoutSet;
    // The renderer is always recreated, even for the same type, and only then gets the template
    // renderer's parameters. A template with no renderer gives "" here, which leaves this system
    // with none.
    setRenderer(rhs.getRendererName());
    if (mRenderer != nullptr && rhs.mRenderer != nullptr) rhs.mRenderer->copyParametersTo(mRenderer);
    return *this;
}

// The test is strict. With a pool of 20, a quota of 20 or 10 is ignored and 30 is taken.
void ParticleSystem::setParticleQuota(uint32_t quota) {
    quota = cappedQuota(quota, "quota");
    if (mParticlePool.size() < quota) mParticleQuota = quota;
}

// The new quota is compared with the emitters currently emitted, not with any pool size.
void ParticleSystem::setEmittedEmitterQuota(uint32_t quota) {
    quota = cappedQuota(quota, "emit_emitter_quota");
    if (getNumEmittedEmitters() < quota) mEmittedEmitterQuota = quota;
}

// For an unknown type the manager gives null, which the overload below refuses to store.
ParticleEmitter* ParticleSystem::addEmitter(const String& type) {
    return addEmitter(manager()->_createEmitter(type, this));
}

ParticleEmitter* ParticleSystem::addEmitter(ParticleEmitter* emitter) {
    if (emitter != nullptr) mEmitters.push_back(emitter);
    return emitter;
}

// The bound is checked only through QZK_ASSERT.
ParticleEmitter* ParticleSystem::getEmitter(uint16_t index) const {
    QZK_ASSERT(index < mEmitters.size() && "Emitter index out of bounds!");
    return mEmitters[index];
}

// The pointer is handed to the manager before erase, while the index still refers to it.
void ParticleSystem::removeEmitter(uint16_t index) {
    QZK_ASSERT(index < mEmitters.size() && "Emitter index out of bounds!");
    manager()->_destroyEmitter(mEmitters[index]);
    mEmitters.erase(mEmitters.begin() + index);
}

// Emitted-emitter clones are not touched here; removeAllEmittedEmitters handles those.
void ParticleSystem::removeAllEmitters() {
    for (ParticleEmitter* e : mEmitters) manager()->_destroyEmitter(e);
    mEmitters.clear();
}

ParticleAffector* ParticleSystem::addAffector(const String& type) {
    return addAffector(manager()->_createAffector(type, this));
}

ParticleAffector* ParticleSystem::addAffector(ParticleAffector* affector) {
    if (affector != nullptr) mAffectors.push_back(affector);
    return affector;
}

ParticleAffector* ParticleSystem::getAffector(uint16_t index) const {
    QZK_ASSERT(index < mAffectors.size() && "Affector index out of bounds!");
    return mAffectors[index];
}

void ParticleSystem::removeAffector(uint16_t index) {
    QZK_ASSERT(index < mAffectors.size() && "Affector index out of bounds!");
    manager()->_destroyAffector(mAffectors[index]);
    mAffectors.erase(mAffectors.begin() + index);
}

void ParticleSystem::removeAllAffectors() {
    for (ParticleAffector* a : mAffectors) manager()->_destroyAffector(a);
    mAffectors.clear();
}

// The name is always kept, but it reaches the renderer as a texture only once the renderer has
// been configured.
void ParticleSystem::setMaterialName(const String& name) {
    mMaterialName = name;
    if (mRenderer != nullptr && mRendererConfigured) mRenderer->setTexture(name);
}

void ParticleSystem::setDefaultDimensions(fx32 width, fx32 height) {
    mDefaultWidth = width;
    mDefaultHeight = height;
}

void ParticleSystem::setKeepParticlesInLocalSpace(bool keepLocal) {
    mKeepParticlesInLocalSpace = keepLocal;
    if (mRenderer != nullptr) mRenderer->setKeepParticlesInLocalSpace(keepLocal);
}

// The old renderer is destroyed even when the new type is the same, so its parameters are lost. An
// empty type leaves no renderer, and a new one starts unconfigured.
void ParticleSystem::setRenderer(const String& type) {
    if (mRenderer != nullptr) {
        manager()->_destroyRenderer(mRenderer);
        mRenderer = nullptr;
    }
    if (type.empty()) return;
    mRenderer = manager()->_createRenderer(type);
    mRendererConfigured = false;
}

String ParticleSystem::getRendererName() const { return mRenderer != nullptr ? mRenderer->getType() : String(); }

// The Set flag records an explicit choice, even a value of 0.
void ParticleSystem::setIterationInterval(fx32 interval) {
    mIterationInterval = interval;
    mIterationIntervalSet = true;
}

void ParticleSystem::setNonVisibleUpdateTimeout(fx32 timeout) {
    mNonVisibleUpdateTimeout = timeout;
    mNonVisibleUpdateTimeoutSet = true;
}

// Only finite boxes have their corners checked, so a null or infinite box is stored without the
// check.
void ParticleSystem::setBounds(const AxisAlignedBox& box) {
    if (box.isFinite()) {
        const Vector3& lo = box.getMinimum();
        const Vector3& hi = box.getMaximum();
        QZK_ASSERT((lo.x <= hi.x && lo.y <= hi.y && lo.z <= hi.z) &&
                   "The minimum corner of the box must be less than or equal to maximum corner");
    }
    mBounds = box;
    const Vector3& lo = mBounds.getMinimum();
    const Vector3& hi = mBounds.getMaximum();
    // The radius is the distance from the origin to the farthest corner, taken axis by axis. For
    // min (-3,0,-1) and max (1,2,4), far is (3,2,4) and the radius is sqrt(29), about 5.39.
    const Vector3 far(std::max(std::fabs(lo.x), std::fabs(hi.x)), std::max(std::fabs(lo.y), std::fabs(hi.y)),
                      std::max(std::fabs(lo.z), std::fabs(hi.z)));
    mBoundingRadius = static_cast<fx32>(far.length());
}

void ParticleSystem::setBoundsAutoUpdated(bool autoUpdate, fx32 stopIn) {
    mBoundsAutoUpdated = autoUpdate;
    mBoundsUpdateTime = stopIn;
}

float ParticleSystem::SortByDirectionFunctor::operator()(Particle* p) const {
    return static_cast<float>(VEC_DotProduct(&sortDir, &p->mPosition));
}

// The key is the negated squared distance, so a particle 2 units away keys -4 and one 3 units away
// keys -9.
float ParticleSystem::SortByDistanceFunctor::operator()(Particle* p) const {
    const Vector3Fx d = sortPos - p->mPosition;
    return -static_cast<float>(VEC_DotProduct(&d, &d));
}

}  // namespace Ogre
