// TPS::ParticleSystem: a fixed pool of particles with the emitters that add
// them, the affectors that change them each update, and a per-system
// attribute object; and the random colour and direction helpers.
#pragma once
#include <cstdint>
#include <vector>

#include "General/Math/Fixed.h"
#include "General/RenderSystem/Particle/FXMPList.h"
#include "General/RenderSystem/Particle/ParticleRender.h"

namespace TPS {

class Affector {
public:
    virtual ~Affector() = default;
    virtual void affect(Particle& particle, const Fixed& dt) = 0;
    bool owned = false;
};

class Emitter {
public:
    virtual ~Emitter() = default;
    // False when the emitter is finished.
    virtual bool emit(const Fixed& dt) = 0;
    bool owned = false;
};

class PSAttributes {
public:
    virtual ~PSAttributes() = default;
    virtual void update(const Fixed&) {}
    int32_t words[5] = {};
};

struct Color {
    Fixed r, g, b, a;
};
struct Vector2 {
    Fixed x, y;
};

// r, g and b each a random value in 0..1; alpha a random value in low..high.
Color getRandomColor(Fixed low, Fixed high);
// A random direction of length 1 (x and y drawn in -1..1, then normalised).
Vector2 getRandomVector();

class ParticleSystem : public FXMPList<Particle> {
public:
    explicit ParticleSystem(unsigned int n);
    ~ParticleSystem() override;

    // Updates the attributes; runs every affector on each live particle and
    // frees the dead ones; runs the emitters and drops the finished ones.
    void update(const Fixed& dt);
    // Frees every live particle.
    void reset();
    // reset(), then deletes the owned emitters and affectors and empties both lists.
    void shutdown();

    // A new particle (zeroed) in the pool, or null when it is full.
    Particle* spawn();

    std::vector<Affector*> affectors;
    std::vector<Emitter*> emitters;
    PSAttributes* attributes;

private:
    PSAttributes mOwnAttributes;
};

}  // namespace TPS
