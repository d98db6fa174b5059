// One frame of the player kart's particle effects: four systems, each with
// a box emitter and the four affectors, updated by a 1/30 s frame once their
// pools are full. Only the player's kart has particle systems.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "General/ParticleSystem/particle/Emitter/OgreParticleEmitter.h"
#include "General/ParticleSystem/particle/OgreParticleAffector.h"
#include "General/ParticleSystem/particle/OgreParticleSystem.h"
#include "General/ParticleSystem/particle/OgreParticleSystemManager.h"
#include "RacingEngine/Common/SR_Random.h"
#include "tests/Support/Services.h"

using namespace Ogre;

namespace {

constexpr fx32 kFrame = 137;  // 1/30 s

// A system whose box emitter keeps its pool of `quota` about full.
std::unique_ptr<ParticleSystem> makeSystem(uint32_t quota) {
    auto sys = std::make_unique<ParticleSystem>();
    sys->setParticleQuota(quota);
    ParticleEmitter* box = sys->addEmitter("Box");
    box->setParameter("time_to_live", "2");
    box->setParameter("emission_rate", std::to_string(quota));
    box->setParameter("angle", "30");
    box->setParameter("velocity_min", "1");
    box->setParameter("velocity_max", "5");
    sys->addAffector("LinearForce")->setParameter("force_vector", "0 -9.8 0");
    sys->addAffector("DirectionRandomiser")->setParameter("scope", "0.5");
    sys->addAffector("DeflectorPlane")->setParameter("plane_point", "0 -40 0");
    sys->addAffector("Rotator")->setParameter("rotation_speed_range_end", "3");
    for (int i = 0; i < 90; ++i) sys->_update(kFrame);  // three seconds: pools full
    return sys;
}

void runFrames(benchmark::State& state, const std::vector<uint32_t>& quotas) {
    Random::sSeed(1);
    qzk_test::Services life;
    life.make<ParticleSystemManager>();
    {
        std::vector<std::unique_ptr<ParticleSystem>> systems;
        for (uint32_t q : quotas) systems.push_back(makeSystem(q));
        for (auto _ : state) {
            for (auto& s : systems) s->_update(kFrame);
        }
        uint64_t live = 0;
        for (auto& s : systems) live += s->getNumParticles();
        state.counters["live_particles"] = static_cast<double>(live);
    }
}

void BM_FourSystemsSameQuota(benchmark::State& state) {
    const uint32_t q = static_cast<uint32_t>(state.range(0));
    runFrames(state, {q, q, q, q});
}
BENCHMARK(BM_FourSystemsSameQuota)->Arg(50)->Arg(100)->Arg(250)->Arg(500);

void BM_FourSystemsMixed(benchmark::State& state) { runFrames(state, {50, 150, 300, 500}); }
BENCHMARK(BM_FourSystemsMixed);

}  // namespace
