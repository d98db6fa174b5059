// The particle system's update and clean-up, and its random helpers.
#include "General/RenderSystem/Particle/ParticleSystem.h"

#include <cmath>
#include <new>

#include "General/Math/Math3DRandom.h"

namespace TPS {

namespace {

// A Fixed in 0..1 from the shared generator.
Fixed unitDraw() { return Fixed::fromRaw(Fixed::fromFloat(random_float(0.0f, 1.0f))); }

// lo + r x (hi - lo), the product rounded.
Fixed between(Fixed lo, Fixed hi) {
    // The raw values have 12 fraction bits, so the product has 24, and adding 2048 before shifting
    // by 12 rounds it; r = 0.5 (2048) times a span of one (4096) gives lo + 2048.
    const int64_t product = static_cast<int64_t>(unitDraw().raw()) * (hi - lo).raw();
    return lo + Fixed::fromRaw(static_cast<int32_t>((product + 2048) >> 12));
}

}  // namespace

Color getRandomColor(Fixed low, Fixed high) {
    Color c;
    c.r = unitDraw();
    c.g = unitDraw();
    c.b = unitDraw();
    c.a = between(low, high);
    return c;
}

Vector2 getRandomVector() {
    const Fixed one = Fixed::fromRaw(4096);
    Vector2 v{between(-one, one), between(-one, one)};
    const float x = v.x.toFloat(), y = v.y.toFloat();
    const float length = std::sqrt(x * x + y * y);
    // A near-zero draw is returned as it is rather than divided by almost nothing.
    if (length >= 1e-6f) {
        v.x = Fixed::fromRaw(Fixed::fromFloat(x / length));
        v.y = Fixed::fromRaw(Fixed::fromFloat(y / length));
    }
    return v;
}

// attributes points at the system's own object until a caller points it elsewhere.
ParticleSystem::ParticleSystem(unsigned int n) : FXMPList<Particle>(n), attributes(&mOwnAttributes) {}

ParticleSystem::~ParticleSystem() { shutdown(); }

Particle* ParticleSystem::spawn() {
    Particle* p = allocate();
    // Placement new zero-initialises the block, whose pool storage is uninitialised.
    return p != nullptr ? new (p) Particle() : nullptr;
}

void ParticleSystem::update(const Fixed& dt) {
    attributes->update(dt);
    for (Particle* p = newest(); p != nullptr;) {
        // The older link is read before free, so the walk survives removing p.
        Particle* next = older(p);
        // A life at or below zero is dead; dead particles are freed without running the affectors.
        if (p->life > Fixed()) {
            for (Affector* a : affectors) a->affect(*p, dt);
        } else {
            free(p);
        }
        p = next;
    }
    for (size_t i = 0; i < emitters.size();) {
        Emitter* e = emitters[i];
        if (e->emit(dt)) {
            ++i;
            continue;
        }
        // i stays put because the next emitter shifts into this slot; emitters that are not owned
        // are dropped from the list but not deleted.
        emitters.erase(emitters.begin() + static_cast<std::ptrdiff_t>(i));
        if (e->owned) delete e;
    }
}

void ParticleSystem::reset() {
    while (Particle* p = newest()) free(p);
}

void ParticleSystem::shutdown() {
    reset();
    // Objects that are not owned are only removed from the lists, never deleted.
    for (Emitter* e : emitters)
        if (e->owned) delete e;
    emitters.clear();
    for (Affector* a : affectors)
        if (a->owned) delete a;
    affectors.clear();
}

}  // namespace TPS
