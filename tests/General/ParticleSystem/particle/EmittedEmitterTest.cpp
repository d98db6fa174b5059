// Emitted emitters: the clone pool per name, the free lists, flight and
// expiry of clones, and clearing with clones in flight.
#include <gtest/gtest.h>

#include <set>

#include "General/ParticleSystem/particle/Emitter/OgreParticleEmitter.h"
#include "tests/General/ParticleSystem/particle/SystemTestSupport.h"

using namespace Ogre;
using particle_test::ScopedManager;

namespace {

// An emitter of `type` named `name` emitting `emits`.
ParticleEmitter* add(ParticleSystem& sys, const char* type, const char* name, const char* emits,
                     const char* rate = "0") {
    ParticleEmitter* e = sys.addEmitter(type);
    e->setParameter("name", name);
    e->setParameter("emit_emitter", emits);
    e->setParameter("emission_rate", rate);
    return e;
}

size_t freeCount(const ParticleSystem& sys, const char* name) {
    const auto* list = sys.findFreeEmittedEmitter(name);
    return list == nullptr ? 0 : list->size();
}

TEST(EmittedEmitterTest, NoEmittingEmitterLeavesThePoolEmptyForGood) {
    ScopedManager m;
    ParticleSystem sys;
    ParticleEmitter* a = add(sys, "Point", "A", "");
    sys._update(0);
    EXPECT_EQ(sys.getNumEmittedEmitters(), 0u);
    // The pool was initialised: naming emitters later builds nothing.
    a->setParameter("emit_emitter", "S");
    add(sys, "Point", "S", "");
    sys._update(0);
    EXPECT_EQ(sys.getNumEmittedEmitters(), 0u);
    EXPECT_EQ(sys.findFreeEmittedEmitter("S"), nullptr);
}

TEST(EmittedEmitterTest, TheNamedEmitterIsClonedUpToTheQuota) {
    ScopedManager m;
    ParticleSystem sys;
    ParticleEmitter* a = add(sys, "Point", "", "S");
    ParticleEmitter* b = add(sys, "Box", "S", "", "5");
    b->setParameter("width", "3");
    sys._update(0);
    EXPECT_FALSE(a->isEmitted());
    EXPECT_TRUE(b->isEmitted());
    EXPECT_EQ(sys.getNumEmittedEmitters(), 100u);
    ASSERT_EQ(freeCount(sys, "S"), 100u);
    const ParticleEmitter* clone = sys.findFreeEmittedEmitter("S")->front();
    EXPECT_NE(clone, b);
    EXPECT_EQ(clone->getType(), "Box");
    EXPECT_EQ(clone->getName(), "S");
    EXPECT_EQ(clone->getParameter("width"), "3.000000 ");
    EXPECT_TRUE(clone->isEmitted());
    // The template never emits by itself (its rate is 5).
    sys._update(4096);
    EXPECT_EQ(sys.getNumParticles(), 0u);
}

TEST(EmittedEmitterTest, TheQuotaIsSharedEvenlyAmongTheNames) {
    ScopedManager m;
    struct Case {
        std::vector<const char*> names;
        size_t each;
    };
    for (const Case& c : {Case{{"P", "Q"}, 50}, Case{{"P", "Q", "R"}, 33}}) {
        ParticleSystem sys;
        for (const char* n : c.names) add(sys, "Point", "", n);
        for (const char* n : c.names) add(sys, "Point", n, "");
        for (int frame = 0; frame < 3; ++frame) {
            sys._update(0);
            EXPECT_EQ(sys.getNumEmittedEmitters(), c.each * c.names.size());
            for (const char* n : c.names) {
                ASSERT_EQ(freeCount(sys, n), c.each) << n;
                const auto& list = *sys.findFreeEmittedEmitter(n);
                EXPECT_EQ(std::set<ParticleEmitter*>(list.begin(), list.end()).size(), c.each) << n;
            }
        }
    }
}

// A emits one clone of S per second; each flies half a second.
struct Flight {
    ScopedManager m;
    ParticleSystem sys;
    ParticleEmitter* a;
    Flight(const char* rate, const char* quota, const char* life) {
        a = add(sys, "Point", "", "S", rate);
        a->setParameter("time_to_live", life);
        a->setParameter("velocity", "1");
        add(sys, "Point", "S", "", "0");
        sys.setParameter("emit_emitter_quota", quota);
    }
};

TEST(EmittedEmitterTest, AnExpiringCloneGoesBackToTheEndOfItsFreeList) {
    Flight f("1", "3", "0.5");
    f.sys._update(0);
    const std::list<ParticleEmitter*> start = *f.sys.findFreeEmittedEmitter("S");
    ASSERT_EQ(start.size(), 3u);
    auto it = start.begin();
    ParticleEmitter* c1 = *it++;
    ParticleEmitter* c2 = *it++;
    ParticleEmitter* c3 = *it;
    f.sys._update(4096);
    EXPECT_EQ(f.sys.getActiveEmittedEmitters(), (std::list<ParticleEmitter*>{c1}));
    ASSERT_EQ(f.sys.getNumParticles(), 1u);
    Particle* part = f.sys.getParticle(0);
    EXPECT_EQ(part, static_cast<Particle*>(c1));
    EXPECT_EQ(part->mParticleType, PARTICLE_EMITTER);
    // The clone flies with its particle part.
    f.sys.setEmitting(false);
    f.sys._update(1024);
    EXPECT_EQ(part->mPosition, Vector3Fx(1024, 0, 0));
    EXPECT_EQ(c1->getPosition(), Vector3Fx(1024, 0, 0));
    f.sys.setEmitting(true);
    f.sys._update(4096);  // c1 expires in this pass, then c2 is emitted
    EXPECT_EQ(*f.sys.findFreeEmittedEmitter("S"), (std::list<ParticleEmitter*>{c3, c1}));
    EXPECT_EQ(f.sys.getActiveEmittedEmitters(), (std::list<ParticleEmitter*>{c2}));
    EXPECT_EQ(f.sys.getNumParticles(), 1u);
    EXPECT_EQ(f.sys.getNumFreeParticles(), 10u);
}

TEST(EmittedEmitterTest, WithEveryCloneInFlightNothingIsEmitted) {
    Flight f("4", "3", "100");
    f.sys._update(4096);
    EXPECT_EQ(f.sys.getActiveEmittedEmitters().size(), 3u);
    EXPECT_EQ(freeCount(f.sys, "S"), 0u);
    EXPECT_EQ(f.sys.getNumParticles(), 3u);
    f.sys._update(4096);
    EXPECT_EQ(f.sys.getActiveEmittedEmitters().size(), 3u);
    EXPECT_EQ(f.sys.getNumParticles(), 3u);
}

// The visual particles alive (the clones' particle parts left out).
uint32_t visualCount(ParticleSystem& sys) {
    uint32_t n = 0;
    for (uint32_t i = 0; i < sys.getNumParticles(); ++i) n += sys.getParticle(i)->mParticleType == PARTICLE_VISUAL;
    return n;
}

// A launches one clone of S in the first update of 1 s (the only clone: quota
// 1). A clone in flight is asked for its count twice a pass, once for the
// total and once for what it emits, and a clone launched in a pass emits in
// that pass. Rate 2 (8192 a pass): 2 particles in update 1, then 2 a pass.
TEST(EmittedEmitterTest, ClonesInFlightEmitVisualParticles) {
    ScopedManager m;
    ParticleSystem sys;
    ParticleEmitter* a = add(sys, "Point", "", "S", "1");
    a->setParameter("time_to_live", "100");
    add(sys, "Point", "S", "", "2")->setParameter("time_to_live", "100");
    sys.setParameter("emit_emitter_quota", "1");
    sys._update(4096);  // the clone starts flying and releases 2 particles
    ASSERT_EQ(sys.getActiveEmittedEmitters().size(), 1u);
    EXPECT_EQ(sys.getNumParticles(), 3u);
    EXPECT_EQ(sys.getNumFreeParticles(), 8u);
    sys._update(4096);  // and 2 more
    EXPECT_EQ(sys.getNumParticles(), 5u);
    EXPECT_EQ(sys.getNumFreeParticles(), 6u);
}

// The second question advances the clone's remainder, duration and repeat
// delay again. Worked a pass of 1 s at a time:
// - rate 1.5 (6144): update 1 asks once, 6144 gives 1 and keeps 2048; from
//   then on the first question takes 2048 + 6144 = 8192 (2, kept for the
//   total only) and the second 6144: 1 particle a pass.
// - rate 2, duration 3 s, repeat delay 1 s: the clone starts in its pause
//   (1 s left), which the question of update 1 ends (a duration of 3 s is
//   drawn, 0 emitted); update 2 asks 2 + 2 (3 s -> 2 s -> 1 s), update 3
//   asks 2 (1 s -> 0: paused, 1 s drawn) then 0 (the pause ends), so the
//   pass emits nothing; update 4 is update 2 again.
TEST(EmittedEmitterTest, AFlyingCloneIsAskedTwiceAPass) {
    struct Case {
        const char* rate;
        const char* duration;
        const char* delay;
        uint32_t visual[4];  // after each update
    };
    const Case cases[] = {{"1.5", "0", "0", {1, 2, 3, 4}}, {"2", "3", "1", {0, 2, 2, 4}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        ScopedManager m;
        ParticleSystem sys;
        ParticleEmitter* a = add(sys, "Point", "", "S", "1");
        a->setParameter("time_to_live", "100");
        ParticleEmitter* s = add(sys, "Point", "S", "", c.rate);
        s->setParameter("time_to_live", "100");
        s->setParameter("duration", c.duration);
        s->setParameter("repeat_delay", c.delay);
        sys.setParameter("emit_emitter_quota", "1");
        for (int u = 0; u < 4; ++u) {
            sys._update(4096);
            ASSERT_EQ(sys.getActiveEmittedEmitters().size(), 1u) << u;
            EXPECT_EQ(visualCount(sys), c.visual[u]) << "update " << u + 1;
        }
    }
}

TEST(EmittedEmitterTest, ATemplateTakesNoShareOfTheFreeParticles) {
    ScopedManager m;
    {
        // Another system leaves requests of 5 in every slot of the shared table.
        ParticleSystem other;
        for (int i = 0; i < 3; ++i) add(other, "Point", "", "", "5");
        other._update(4096);
    }
    ParticleSystem sys;
    sys.setParticleQuota(4);
    add(sys, "Point", "S", "", "5");  // the template, first in line
    add(sys, "Point", "R", "", "8");  // wants 8, 4 are free
    add(sys, "Point", "", "S", "0");
    sys._update(4096);
    EXPECT_EQ(sys.getNumParticles(), 4u);
    EXPECT_TRUE(sys.getActiveEmittedEmitters().empty());
}

TEST(EmittedEmitterTest, ClonesOfACyclingTemplateStartInTheirPause) {
    ScopedManager m;
    ParticleSystem sys;
    add(sys, "Point", "", "S");
    ParticleEmitter* b = add(sys, "Point", "S", "");
    b->setParameter("duration", "1.0");
    b->setParameter("repeat_delay", "2.0");
    sys.setEmittedEmitterQuota(4);
    sys._update(0);
    EXPECT_TRUE(b->getEnabled());
    for (ParticleEmitter* c : *sys.findFreeEmittedEmitter("S")) {
        EXPECT_FALSE(c->getEnabled());
        EXPECT_EQ(c->getRemainingRepeatDelay(), 8192);
    }
}

TEST(EmittedEmitterTest, ClearInFlightKeepsTheListsConsistent) {
    Flight f("4", "3", "100");
    f.sys._update(4096);
    ASSERT_EQ(f.sys.getActiveEmittedEmitters().size(), 3u);
    f.sys.clear();
    EXPECT_EQ(f.sys.getNumParticles(), 0u);
    EXPECT_TRUE(f.sys.getActiveEmittedEmitters().empty());
    EXPECT_EQ(freeCount(f.sys, "S"), 3u);
    // Only the pool's own particles are free: no clone's part among them.
    EXPECT_EQ(f.sys.getNumFreeParticles(), f.sys.getPoolSize());
    f.sys._update(4096);
    EXPECT_EQ(f.sys.getActiveEmittedEmitters().size(), 3u);
    EXPECT_EQ(f.sys.getNumParticles(), 3u);
    EXPECT_EQ(f.sys.getNumFreeParticles(), 10u);
    // Every live particle is the part of a clone in flight, once.
    std::set<Particle*> parts;
    for (ParticleEmitter* c : f.sys.getActiveEmittedEmitters()) parts.insert(c);
    for (uint32_t i = 0; i < f.sys.getNumParticles(); ++i) EXPECT_EQ(parts.count(f.sys.getParticle(i)), 1u);
}

}  // namespace

namespace {

TEST(EmittedEmitterTest, AssigningOverClonesInFlightLeavesNoPartBehind) {
    Flight f("4", "3", "100");
    f.sys._update(4096);
    ASSERT_EQ(f.sys.getNumParticles(), 3u);
    ParticleSystem plain;
    plain.addEmitter("Point");
    f.sys = plain;  // the clones are destroyed; their parts must not stay live
    EXPECT_EQ(f.sys.getNumParticles(), 0u);
    EXPECT_EQ(f.sys.getNumEmittedEmitters(), 0u);
    f.sys._update(4096);  // moves and ages only what still exists
    EXPECT_EQ(f.sys.getNumParticles(), 10u);
}

}  // namespace
