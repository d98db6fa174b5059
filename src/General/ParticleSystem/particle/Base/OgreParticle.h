// One particle: where it is, where it goes, how it looks and how long it
// lives. A system's pool holds them; emitters fill them in at birth,
// affectors change them and the renderer draws each as a billboard. Every
// emitter is also a particle, which flies when the emitter is itself emitted.
#pragma once
#include <list>

#include "General/Math/FxTypes.h"
#include "RacingEngine/Common/Color.h"
#include "RacingEngine/Common/Vector3Fx.h"

namespace Ogre {

enum EParticleType : int32_t {
    PARTICLE_VISUAL = 0,   // a pooled particle, drawn
    PARTICLE_EMITTER = 1,  // the particle part of an emitted emitter
};

class Particle {
public:
    bool mHasOwnDimensions = false;
    fx32 mWidth = 0;
    fx32 mHeight = 0;
    fx32 mRotation = 0;
    Vector3Fx mPosition;
    Vector3Fx mDirection;  // velocity in units per second
    Color mColour = Color::White;
    fx32 mTimeToLive = 10;  // raw 10: 10/4096 s until the first emission sets it
    fx32 mTotalTimeToLive = 10;
    fx32 mRotationSpeed = 0;
    EParticleType mParticleType = PARTICLE_VISUAL;

    void setDimensions(fx32 width, fx32 height);
    // Clears the flag only: width and height keep their values.
    void resetDimensions() { mHasOwnDimensions = false; }
    void setRotation(const fx32& rotation) { mRotation = rotation; }
};

static_assert(sizeof(Particle) == 60, "a particle keeps its 60-byte record");

using ParticleList = std::list<Particle*>;

// Walks a system's active particles. getNext does not test for the end.
class ParticleIterator {
public:
    ParticleIterator(ParticleList::iterator start, ParticleList::iterator end)
        : mPos(start), mStart(start), mEnd(end) {}
    bool end() const { return mPos == mEnd; }
    Particle* getNext() { return *mPos++; }

private:
    ParticleList::iterator mPos;
    ParticleList::iterator mStart;
    ParticleList::iterator mEnd;
};

}  // namespace Ogre
