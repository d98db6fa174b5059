// Emitted emitters: a pool of clones per emitter name, filled once up to the
// quota and shared evenly among the names, free lists the clones are taken
// from first in, first out, and the list of clones in flight.
#include <algorithm>
#include <unordered_set>

#include "General/Debug/Assert.h"
#include "General/ParticleSystem/particle/Emitter/OgreParticleEmitter.h"
#include "General/ParticleSystem/particle/OgreParticleSystem.h"
#include "General/ParticleSystem/particle/OgreParticleSystemManager.h"

namespace Ogre {

// Counts every clone made for every name, whether it is free or in flight. An empty pool gives 0.
uint32_t ParticleSystem::getNumEmittedEmitters() const {
    uint32_t count = 0;
    for (const auto& [name, clones] : mEmittedEmitterPool) count += static_cast<uint32_t>(clones.size());
    return count;
}

// Runs on each update. The first call builds the pool's name keys. If no emitter names another,
// the pool stays empty, the flag is set, and every later call returns at the next line. Otherwise
// clones are made until the count reaches the quota. Example: with quota 10 and 3 names, each name
// gets 10 / 3 = 3 clones. The count then stays at 9, so each later call reaches the increase step,
// which makes nothing.
void ParticleSystem::initialiseEmittedEmitters() {
    if (mEmittedEmitterPool.empty()) {
        if (mEmittedEmitterPoolInitialised) return;
        initialiseEmittedEmitterPool();
    }
    if (mEmittedEmitterPool.empty() || getNumEmittedEmitters() >= mEmittedEmitterQuota) return;
    // Free lists change only when clones were made.
    if (increaseEmittedEmitterPool(mEmittedEmitterQuota) > 0) addFreeEmittedEmitters();
}

// An emitter is a template (emitted) exactly when another emitter names it.
void ParticleSystem::initialiseEmittedEmitterPool() {
    if (mEmittedEmitterPoolInitialised) return;
    for (ParticleEmitter* e : mEmitters) {
        // operator[] inserts an empty clone list keyed by the named emitter. A name that several
        // emitters give gets a single key.
        if (!e->getEmittedEmitter().empty()) mEmittedEmitterPool[e->getEmittedEmitter()];
        bool emitted = false;
        // The guard matters because an empty name would match every emitter whose emitted-emitter
        // name is also empty. Without it, unnamed regular emitters would be marked emitted and ask
        // for no particles.
        if (!e->getName().empty()) {
            emitted = std::any_of(mEmitters.begin(), mEmitters.end(),
                                  [e](const ParticleEmitter* f) { return f->getEmittedEmitter() == e->getName(); });
        }
        e->setEmitted(emitted);
    }
    mEmittedEmitterPoolInitialised = true;
}

// Every name is filled to the same target, size divided by the number of names and rounded down. A
// name that no emitter carries gets no clones. Each clone copies the first emitter in mEmitters
// with that name: later emitters with the same name find the list already full. If the factory
// returns null, that name stops filling. The return value is the number made in this call.
uint32_t ParticleSystem::increaseEmittedEmitterPool(uint32_t size) {
    if (mEmittedEmitterPool.empty()) return 0;
    const uint32_t per = size / static_cast<uint32_t>(mEmittedEmitterPool.size());
    uint32_t made = 0;
    for (auto& [name, clones] : mEmittedEmitterPool) {
        for (ParticleEmitter* e : mEmitters) {
            if (name.empty() || e->getName() != name) continue;
            while (clones.size() < per) {
                ParticleEmitter* c = ParticleSystemManager::instance()->_createEmitter(e->getType(), this);
                if (c == nullptr) break;
                e->copyParametersTo(c);
                c->setEmitted(e->isEmitted());
                // A clone with an on/off cycle starts in its pause.
                if (c->getDuration() > 0 && (c->getMinRepeatDelay() > 0 || c->getMaxRepeatDelay() > 0)) {
                    c->setEnabled(false);
                }
                clones.push_back(c);
                ++made;
            }
        }
    }
    return made;
}

// Clones already free or in flight are not listed twice.
void ParticleSystem::addFreeEmittedEmitters() {
    // The set holds every clone already in flight or on a free list, so a call after the pool
    // grows appends only the new clones.
    std::unordered_set<const ParticleEmitter*> listed(mActiveEmittedEmitters.begin(), mActiveEmittedEmitters.end());
    for (const auto& [name, free] : mFreeEmittedEmitters) listed.insert(free.begin(), free.end());
    for (const auto& [name, clones] : mEmittedEmitterPool) {
        // operator[] gives every pooled name a free list, even one with no clones. A lookup then
        // finds an empty list rather than null.
        std::list<ParticleEmitter*>& free = mFreeEmittedEmitters[name];
        for (ParticleEmitter* c : clones) {
            if (listed.insert(c).second) free.push_back(c);
        }
    }
}

// Null only for a name that never got a free list. createEmitterParticle treats null and empty the
// same.
std::list<ParticleEmitter*>* ParticleSystem::findFreeEmittedEmitter(const String& name) {
    const auto it = mFreeEmittedEmitters.find(name);
    return it == mFreeEmittedEmitters.end() ? nullptr : &it->second;
}

const std::list<ParticleEmitter*>* ParticleSystem::findFreeEmittedEmitter(const String& name) const {
    const auto it = mFreeEmittedEmitters.find(name);
    return it == mFreeEmittedEmitters.end() ? nullptr : &it->second;
}

// Free lists are appended at the back (here, at expiry and at clear), and the front is taken, so
// the longest-idle clone launches first. The clone's own particle part goes into both active
// lists. Null stops _executeTriggerEmitters from emitting more.
Particle* ParticleSystem::createEmitterParticle(const String& name) {
    std::list<ParticleEmitter*>* free = findFreeEmittedEmitter(name);
    if (free == nullptr || free->empty()) return nullptr;
    ParticleEmitter* c = free->front();
    free->pop_front();
    Particle* part = c;
    part->mParticleType = PARTICLE_EMITTER;
    mActiveParticles.push_back(part);
    mActiveEmittedEmitters.push_back(c);
    return part;
}

// Removes only the first match. An emitter that is not listed is ignored.
void ParticleSystem::removeFromActiveEmittedEmitters(ParticleEmitter* emitter) {
    QZK_ASSERT(emitter && "Emitter to be removed is 0!");
    const auto it = std::find(mActiveEmittedEmitters.begin(), mActiveEmittedEmitters.end(), emitter);
    if (it != mActiveEmittedEmitters.end()) mActiveEmittedEmitters.erase(it);
}

// Each clone's list is found by its own getName(), the same key that _expire uses. A clone whose
// name has no free list is not put back. The in-flight list is left as it is; clear() empties it
// afterwards.
void ParticleSystem::addActiveEmittedEmittersToFreeList() {
    for (ParticleEmitter* c : mActiveEmittedEmitters) {
        std::list<ParticleEmitter*>* free = findFreeEmittedEmitter(c->getName());
        if (free != nullptr) free->push_back(c);
    }
}

// Clones still in flight take their particle parts with them.
void ParticleSystem::removeAllEmittedEmitters() {
    // Clearing the clones' particle parts from the active list first means that list holds no
    // pointers to the clones destroyed next.
    dropEmitterParticles();
    for (auto& [name, clones] : mEmittedEmitterPool) {
        for (ParticleEmitter* c : clones) ParticleSystemManager::instance()->_destroyEmitter(c);
    }
    mEmittedEmitterPool.clear();
    mFreeEmittedEmitters.clear();
    mActiveEmittedEmitters.clear();
}

}  // namespace Ogre
