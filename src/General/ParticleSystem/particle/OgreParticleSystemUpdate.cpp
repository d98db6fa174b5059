// A particle system's frame: the pool filled up to the quota, fixed-length
// passes of expiry, affectors, motion and emission, the apportioning of free
// particles among the emitters, and clearing.
#include <iterator>

#include "General/Debug/Assert.h"
#include "General/Math/FxArith.h"
#include "General/ParticleSystem/particle/Emitter/OgreParticleEmitter.h"
#include "General/ParticleSystem/particle/OgreParticleAffector.h"
#include "General/ParticleSystem/particle/OgreParticleSystem.h"
#include "General/ParticleSystem/particle/Render/OgreParticleSystemRenderer.h"
#include "RacingEngine/Common/RacingMath.h"

namespace Ogre {

namespace {

// The emitter whose particle part p is (p is of the emitter type).
ParticleEmitter* owner(Particle* p) { return static_cast<ParticleEmitter*>(p); }

// A count handed on as an fx32 value keeps only its low 20 bits, sign
// extended; every count below 2^19 passes unchanged.
unsigned asFx32Count(unsigned count) { return static_cast<unsigned>(static_cast<int32_t>(count << 12) >> 12); }

void advance(Vector3Fx& position, const Vector3Fx& direction, fx32 t) {
    position.x = fxa::add32(position.x, gMulFx32(direction.x, t));
    position.y = fxa::add32(position.y, gMulFx32(direction.y, t));
    position.z = fxa::add32(position.z, gMulFx32(direction.z, t));
}

}  // namespace

void ParticleSystem::_update(fx32 dt) {
    const fx32 step = gMulFx32(dt, mSpeedFactor);
    configureRenderer();
    initialiseEmittedEmitters();
    const fx32 interval = mIterationIntervalSet ? mIterationInterval : msDefaultIterationInterval;
    if (interval <= 0) {
        pass(step);
    } else {
        mUpdateRemainder = fxa::add32(mUpdateRemainder, step);
        while (mUpdateRemainder >= interval) {
            pass(interval);
            mUpdateRemainder = fxa::sub32(mUpdateRemainder, interval);
        }
    }
    if (!mBoundsAutoUpdated && mBoundsUpdateTime > 0) mBoundsUpdateTime = fxa::sub32(mBoundsUpdateTime, step);
}

void ParticleSystem::pass(fx32 t) {
    _expire(t);
    _triggerAffectors(t);
    _applyMotion(t);
    if (mEmitting) _triggerEmitters(t);
}

// With no positive interval one update covers the time in one pass.
void ParticleSystem::fastForward(fx32 time, fx32 interval) {
    if (time <= 0) return;
    if (interval <= 0) {
        _update(time);
        return;
    }
    int64_t covered = 0;
    do {
        _update(interval);
        covered += interval;
    } while (covered < time);
}

void ParticleSystem::render() {
    if (mRenderer == nullptr) return;
    mRenderer->renderParticles(mActiveParticles, true, mPosition, mOrientation, mLocalOffset);
}

void ParticleSystem::configureRenderer() {
    const size_t before = mParticlePool.size();
    if (before < mParticleQuota) {
        increasePool(mParticleQuota);
        for (size_t i = before; i < mParticlePool.size(); ++i) mFreeParticles.push_back(mParticlePool[i]);
    }
    if (mRenderer == nullptr || mRendererConfigured) return;
    mRenderer->setTexture(mMaterialName);
    mRenderer->setKeepParticlesInLocalSpace(mKeepParticlesInLocalSpace);
    mRendererConfigured = true;
}

void ParticleSystem::increasePool(uint32_t size) {
    const size_t before = mParticlePool.size();
    mParticlePool.resize(size);
    for (size_t i = before; i < size; ++i) mParticlePool[i] = new Particle;
}

Particle* ParticleSystem::createParticle() {
    if (mFreeParticles.empty()) return nullptr;
    mActiveParticles.splice(mActiveParticles.end(), mFreeParticles, mFreeParticles.begin());
    return mActiveParticles.back();
}

Particle* ParticleSystem::getParticle(uint32_t index) {
    QZK_ASSERT(index < mActiveParticles.size() && "Index out of bounds!");
    return *std::next(mActiveParticles.begin(), index);
}

ParticleIterator ParticleSystem::_getIterator() {
    return ParticleIterator(mActiveParticles.begin(), mActiveParticles.end());
}

void ParticleSystem::_expire(fx32 t) {
    for (auto it = mActiveParticles.begin(); it != mActiveParticles.end();) {
        Particle* p = *it;
        if (p->mTimeToLive >= t) {
            p->mTimeToLive = fxa::sub32(p->mTimeToLive, t);
            ++it;
        } else if (p->mParticleType == PARTICLE_VISUAL) {
            mFreeParticles.splice(mFreeParticles.end(), mActiveParticles, it++);
        } else {
            ParticleEmitter* emitter = owner(p);
            mFreeEmittedEmitters[emitter->getName()].push_back(emitter);
            removeFromActiveEmittedEmitters(emitter);
            it = mActiveParticles.erase(it);
        }
    }
}

void ParticleSystem::_triggerAffectors(fx32 t) {
    for (ParticleAffector* a : mAffectors) a->_affectParticles(this, t);
}

void ParticleSystem::_applyMotion(fx32 t) {
    for (Particle* p : mActiveParticles) {
        advance(p->mPosition, p->mDirection, t);
        if (p->mParticleType == PARTICLE_EMITTER) owner(p)->setPosition(p->mPosition);
    }
}

// Free particles are shared first come, first served among the regular
// emitters; templates of emitted emitters ask for nothing. Each clone in
// flight is asked once for the total and once more for what it emits, after
// the regular emitters, so its remainder, duration and repeat delay advance
// twice a pass; clones launched in this pass emit in it too.
void ParticleSystem::_triggerEmitters(fx32 t) {
    static std::vector<unsigned> requested;
    requested.resize(mEmitters.size());
    uint64_t free = mFreeParticles.size();
    uint64_t total = 0;
    for (size_t i = 0; i < mEmitters.size(); ++i) {
        requested[i] = mEmitters[i]->isEmitted() ? 0 : mEmitters[i]->_getEmissionCount(t);
        total += requested[i];
    }
    for (ParticleEmitter* e : mActiveEmittedEmitters) total += e->_getEmissionCount(t);
    if (free < total && !mEmitters.empty()) {
        for (unsigned& r : requested) {
            if (r < free) {
                free -= r;
            } else {
                r = static_cast<unsigned>(free);
                free = 0;
            }
        }
    }
    for (size_t i = 0; i < mEmitters.size(); ++i) {
        if (!mEmitters[i]->isEmitted()) _executeTriggerEmitters(mEmitters[i], requested[i], t);
    }
    // The list may grow while it is walked (a clone that emits clones); the
    // clones appended are visited in this walk as well.
    for (ParticleEmitter* e : mActiveEmittedEmitters)
        _executeTriggerEmitters(e, asFx32Count(e->_getEmissionCount(t)), t);
}

void ParticleSystem::_executeTriggerEmitters(ParticleEmitter* emitter, unsigned n, fx32 t) {
    if (n == 0) return;
    const uint32_t inc = static_cast<uint32_t>(t) / n;
    uint32_t offset = 0;
    for (unsigned k = 0; k < n; ++k, offset += inc) {
        const String& emitted = emitter->getEmittedEmitter();
        Particle* p = emitted.empty() ? createParticle() : createEmitterParticle(emitted);
        if (p == nullptr) return;
        p->setDimensions(mDefaultWidth, mDefaultHeight);
        emitter->_initParticle(p);
        advance(p->mPosition, p->mDirection, static_cast<fx32>(offset));
        for (ParticleAffector* a : mAffectors) a->_initParticle(p);
        if (p->mParticleType == PARTICLE_EMITTER) owner(p)->setPosition(p->mPosition);
    }
}

// The particle parts of emitters in flight leave the active list as at
// expiry: the free list holds visual particles only.
void ParticleSystem::clear() {
    dropEmitterParticles();
    mFreeParticles.splice(mFreeParticles.end(), mActiveParticles);
    addActiveEmittedEmittersToFreeList();
    mActiveEmittedEmitters.clear();
    mUpdateRemainder = 0;
    for (ParticleEmitter* e : mEmitters) e->setEnabled(true);
}

void ParticleSystem::dropEmitterParticles() {
    mActiveParticles.remove_if([](const Particle* p) { return p->mParticleType != PARTICLE_VISUAL; });
}

}  // namespace Ogre
