// The particle system: pool and quotas, fixed-step passes, sharing free
// particles among emitters, spreading a batch over its pass, expiry,
// clearing, parameters, assignment from a template and the renderer hand-off.
#include <gtest/gtest.h>

#include <memory>

#include "General/ParticleSystem/particle/Base/OgreStringConverter.h"
#include "General/ParticleSystem/particle/Emitter/OgreParticleEmitter.h"
#include "tests/General/ParticleSystem/particle/SystemTestSupport.h"

using namespace Ogre;
using particle_test::PassRecorder;
using particle_test::RecordingRenderer;
using particle_test::ScopedManager;
using particle_test::ScriptedRandom;

namespace {

// A point emitter at (0, y, 0) releasing `rate` particles per second.
ParticleEmitter* addPoint(ParticleSystem& sys, int y, const char* rate) {
    // Position and rate are set as text, so y is in whole units and reaches particles as y × 4096.
    ParticleEmitter* e = sys.addEmitter("Point");
    e->setParameter("position", "0 " + std::to_string(y) + " 0");
    e->setParameter("emission_rate", rate);
    return e;
}

// Counts live particles whose y equals the raw fx32 value given, such as 4096 for an emitter at
// height 1; getNext advances the iterator inside the loop body.
int countAtHeight(ParticleSystem& sys, fx32 y) {
    int n = 0;
    for (ParticleIterator it = sys._getIterator(); !it.end();) n += it.getNext()->mPosition.y == y;
    return n;
}

TEST(SystemTest, PoolGrowsToTheQuotaAtTheFirstUpdateAndNeverShrinks) {
    ScopedManager m;
    ParticleSystem sys;
    // The quota only records the size wanted; the pool stays empty until the next _update.
    sys.setParticleQuota(20);
    EXPECT_EQ(sys.getPoolSize(), 0u);
    sys._update(0);
    EXPECT_EQ(sys.getPoolSize(), 20u);
    EXPECT_EQ(sys.getNumFreeParticles(), 20u);
    EXPECT_EQ(sys.getNumParticles(), 0u);
    // Once the pool is built, a lower quota is refused and the quota stays 20.
    sys.setParticleQuota(5);
    sys._update(0);
    EXPECT_EQ(sys.getParticleQuota(), 20u);
    EXPECT_EQ(sys.getPoolSize(), 20u);
    sys.setParticleQuota(30);  // a raise is honoured by the next update
    sys._update(0);
    EXPECT_EQ(sys.getPoolSize(), 30u);
    EXPECT_EQ(sys.getNumFreeParticles(), 30u);
}

TEST(SystemTest, QuotasAboveTheCapAreReportedAndCut) {
    ScopedManager m;
    ParticleSystem sys;
    struct Case {
        const char* name;
        const char* text;
        uint32_t (ParticleSystem::*get)() const;
        uint32_t expected;
        bool traced;
    };
    const Case cases[] = {
        {"quota", "-1", &ParticleSystem::getParticleQuota, 65535, true},
        {"quota", "65536", &ParticleSystem::getParticleQuota, 65535, true},
        {"emit_emitter_quota", "-1", &ParticleSystem::getEmittedEmitterQuota, 65535, true},
        {"emit_emitter_quota", "70000", &ParticleSystem::getEmittedEmitterQuota, 65535, true},
    };
    for (const Case& c : cases) {
        ParticleSystem fresh;
        // Each case gets a fresh system and its own capture, so the notice found is the one this
        // setting printed.
        testing::internal::CaptureStdout();
        EXPECT_TRUE(fresh.setParameter(c.name, c.text));
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ((fresh.*c.get)(), c.expected) << c.name << " " << c.text;
        // Negative texts are cut to the cap too, and each cut prints a notice that contains the
        // cap.
        EXPECT_NE(out.find("65535"), std::string::npos) << c.name << " " << c.text;
    }
    // At the cap: taken silently.
    testing::internal::CaptureStdout();
    sys.setParameter("quota", "65535");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(sys.getParticleQuota(), 65535u);
}

TEST(SystemTest, FixedIntervalRunsWholePassesAndCarriesTheRest) {
    ScopedManager m;
    ParticleSystem sys;
    auto* rec = static_cast<PassRecorder*>(sys.addAffector("PassRecorder"));
    ASSERT_NE(rec, nullptr);
    // "0.1" is 409.6 and rounds to 410.
    EXPECT_TRUE(sys.setParameter("iteration_interval", "0.1"));
    EXPECT_EQ(sys.getIterationInterval(), 410);
    // 1024 / 410 gives 2 whole passes using 820, and the 204 left is carried into the next update.
    sys._update(1024);
    EXPECT_EQ(rec->passes, (std::vector<fx32>{410, 410}));
    EXPECT_EQ(sys.getUpdateRemainder(), 204);
    sys._update(1024);  // 204 + 1024 = 1228: two more passes, 408 left
    EXPECT_EQ(rec->passes.size(), 4u);
    EXPECT_EQ(sys.getUpdateRemainder(), 408);
    sys._update(1);  // 409: still short of a pass
    EXPECT_EQ(rec->passes.size(), 4u);
}

TEST(SystemTest, WithoutIntervalOnePassOfTheWholeStep) {
    ScopedManager m;
    ParticleSystem sys;
    auto* rec = static_cast<PassRecorder*>(sys.addAffector("PassRecorder"));
    // With no interval each update makes one pass of exactly the step given, zero and negative
    // steps included, and nothing is carried.
    sys._update(1024);
    sys._update(0);
    sys._update(-5);
    EXPECT_EQ(rec->passes, (std::vector<fx32>{1024, 0, -5}));
    EXPECT_EQ(sys.getUpdateRemainder(), 0);
}

TEST(SystemTest, FastForwardRunsUpdatesUntilTheTimeIsCovered) {
    ScopedManager m;
    struct Case {
        fx32 time, interval;
        std::vector<fx32> passes;
    };
    // Passes of the interval run until the time is covered: 1000 at 300 needs 4 passes (1200),
    // while 900 needs exactly 3. A zero or negative interval gives one pass of the whole time, and
    // a time of 0 gives none.
    const Case cases[] = {
        {1000, 300, {300, 300, 300, 300}},
        {900, 300, {300, 300, 300}},
        {100, 300, {300}},
        {1000, 0, {1000}},  // used to loop for ever
        {1000, -20, {1000}},
        {0, 300, {}},
    };
    for (const Case& c : cases) {
        ParticleSystem sys;
        auto* rec = static_cast<PassRecorder*>(sys.addAffector("PassRecorder"));
        sys.fastForward(c.time, c.interval);
        EXPECT_EQ(rec->passes, c.passes) << c.time << " " << c.interval;
    }
}

TEST(SystemTest, FreeParticlesAreSharedFirstComeFirstServed) {
    ScopedManager m;
    struct Case {
        uint32_t quota;
        int first, second;
    };
    // In one second the emitters want 4 and 3 particles, and the one added first is served first.
    // With quota 5 it takes 4 and the other gets the last 1; quota 8 serves both in full with one
    // spare; with quota 3 the first takes all 3.
    for (const Case c : {Case{5, 4, 1}, Case{8, 4, 3}, Case{3, 3, 0}}) {
        ParticleSystem sys;
        sys.setParticleQuota(c.quota);
        // Heights 1 and 2 tell the two emitters' particles apart.
        addPoint(sys, 1, "4");
        addPoint(sys, 2, "3");
        sys._update(4096);
        EXPECT_EQ(countAtHeight(sys, 4096), c.first) << c.quota;
        EXPECT_EQ(countAtHeight(sys, 8192), c.second) << c.quota;
    }
}

TEST(SystemTest, ABatchIsSpreadOverItsPass) {
    ScopedManager m;
    ParticleSystem sys;
    ParticleEmitter* e = addPoint(sys, 0, "40");  // 40 x 0.1 s = 4 particles, moving +x at 1.0
    sys.setDefaultDimensions(777, 555);
    ASSERT_EQ(e->getDirection(), Vector3Fx::UNIT_X);
    sys._update(410);
    ASSERT_EQ(sys.getNumParticles(), 4u);
    // inc = 410 / 4 = 102; a particle advanced by k x 102 s at 4096 per
    // second moves (4096 k 102 + 2048) >> 12 = k x 102 raw.
    const fx32 expected[] = {0, 102, 204, 306};
    for (uint32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(sys.getParticle(i)->mPosition.x, expected[i]) << i;
        // Every new particle is given the system's size; the shape then
        // clears the flag, so that it follows the system's size.
        EXPECT_FALSE(sys.getParticle(i)->mHasOwnDimensions);
        EXPECT_EQ(sys.getParticle(i)->mWidth, 777);
        EXPECT_EQ(sys.getParticle(i)->mHeight, 555);
    }
}

TEST(SystemTest, ParticleWithExactlyThePassLeftSurvivesAtZero) {
    ScopedManager m;
    ParticleSystem sys;
    sys._update(0);
    // The _update above grew the pool; before it the pool was empty.
    Particle* p = sys.createParticle();
    ASSERT_NE(p, nullptr);
    p->mTimeToLive = 205;
    // A time to live equal to the pass reaches exactly 0, and the particle is kept.
    sys._update(205);
    ASSERT_EQ(sys.getNumParticles(), 1u);
    EXPECT_EQ(p->mTimeToLive, 0);
    sys._update(0);  // a pass of 0 frees nothing
    EXPECT_EQ(sys.getNumParticles(), 1u);
    // The particle dies only once its time to live would fall below 0; then all 10 particles of
    // the default quota are free again.
    sys._update(1);
    EXPECT_EQ(sys.getNumParticles(), 0u);
    EXPECT_EQ(sys.getNumFreeParticles(), 10u);
}

TEST(SystemTest, ParticlesAreReusedFirstInFirstOut) {
    ScopedManager m;
    ParticleSystem sys;
    sys.setParticleQuota(2);
    sys._update(0);
    Particle* a = sys.createParticle();
    Particle* b = sys.createParticle();
    // Quota 2 is used up, so a third request yields null.
    EXPECT_EQ(sys.createParticle(), nullptr);
    a->mTimeToLive = 0;
    sys._update(1);  // a expires and queues behind nothing; b keeps 9
    EXPECT_EQ(sys.getNumParticles(), 1u);
    EXPECT_EQ(sys.getParticle(0), b);
    // The freed particle is the first one handed out again.
    EXPECT_EQ(sys.createParticle(), a);
}

TEST(SystemTest, NotEmittingStopsEmissionButParticlesMoveAndAge) {
    ScopedManager m;
    ParticleSystem sys;
    addPoint(sys, 0, "10");
    // A rate of 10 over one second (4096) gives 10 particles.
    sys._update(4096);
    ASSERT_EQ(sys.getNumParticles(), 10u);
    const fx32 x = sys.getParticle(0)->mPosition.x;
    sys.setEmitting(false);
    sys._update(4096);
    EXPECT_EQ(sys.getNumParticles(), 10u);
    // Without emission, live particles still move 1.0 per second along x and age by the step.
    // Particle 0 was not advanced in its batch, so its life started at 20480, five seconds.
    EXPECT_EQ(sys.getParticle(0)->mPosition.x, x + 4096);
    EXPECT_EQ(sys.getParticle(0)->mTimeToLive, 20480 - 4096);
}

TEST(SystemTest, ClearFreesEverythingResetsTheRemainderAndEnablesTheEmitters) {
    ScopedManager m;
    ParticleSystem sys;
    ParticleEmitter* e = addPoint(sys, 0, "10");
    sys.setIterationInterval(410);
    // As in the interval test, 1024 at 410 leaves 204.
    sys._update(1024);
    ASSERT_GT(sys.getNumParticles(), 0u);
    ASSERT_EQ(sys.getUpdateRemainder(), 204);
    e->setEnabled(false);
    sys.clear();
    EXPECT_EQ(sys.getNumParticles(), 0u);
    EXPECT_EQ(sys.getNumFreeParticles(), 10u);
    EXPECT_EQ(sys.getUpdateRemainder(), 0);
    EXPECT_TRUE(e->getEnabled());
    // Emission resumes at once after clear.
    sys._update(410);  // emits at once
    EXPECT_GT(sys.getNumParticles(), 0u);
}

TEST(SystemTest, ParameterTextsOfTheSystem) {
    ScopedManager m;
    ParticleSystem sys;
    // Readings print the raw fx32 value with a trailing blank: 409600 is 100 × 4096, and a timeout
    // set as "1" reads back as 4096. Sizes are set as decimal text, so "2.5" gives 10240.
    EXPECT_EQ(sys.getParameter("particle_width"), "409600 ");
    EXPECT_EQ(sys.getParameter("particle_height"), "409600 ");
    EXPECT_EQ(sys.getParameter("quota"), "10 ");
    EXPECT_EQ(sys.getParameter("emit_emitter_quota"), "100 ");
    EXPECT_EQ(sys.getParameter("renderer"), "billboard");
    EXPECT_TRUE(sys.setParameter("particle_width", "2.5"));
    EXPECT_EQ(sys.getDefaultWidth(), 10240);
    EXPECT_TRUE(sys.setParameter("particle_height", "-0.5"));
    EXPECT_EQ(sys.getDefaultHeight(), -2048);
    EXPECT_TRUE(sys.setParameter("cull_each", "true"));
    EXPECT_EQ(sys.getParameter("cull_each"), "true");
    EXPECT_TRUE(sys.setParameter("sorted", "yes"));
    // "yes" is accepted when setting, but it reads back as "true".
    EXPECT_EQ(sys.getParameter("sorted"), "true");
    EXPECT_TRUE(sys.setParameter("nonvisible_update_timeout", "1"));
    EXPECT_EQ(sys.getParameter("nonvisible_update_timeout"), "4096 ");
    EXPECT_TRUE(sys.setParameter("material", "dust.png"));
    EXPECT_EQ(sys.getMaterialName(), "dust.png");
    EXPECT_FALSE(sys.setParameter("no_such_thing", "1"));
}

TEST(SystemTest, RendererIsConfiguredOnceAndHandedTheLiveParticlesAndPlacement) {
    ScopedManager m;
    ParticleSystem sys;
    auto* r = static_cast<RecordingRenderer*>(sys.getRenderer());
    ASSERT_NE(r, nullptr);
    sys.setMaterialName("spark");  // not configured yet: stored only
    EXPECT_TRUE(r->textures.empty());
    // local_space reaches the renderer at once, even before configuration.
    sys.setParameter("local_space", "true");
    EXPECT_EQ(r->localSpace, (std::vector<bool>{true}));
    addPoint(sys, 0, "3");
    // The first update configures the renderer and passes it the stored texture and the
    // local-space flag again; the second update does not configure it again.
    sys._update(4096);
    sys._update(4096);
    EXPECT_EQ(r->textures, (std::vector<String>{"spark"}));
    EXPECT_EQ(r->localSpace, (std::vector<bool>{true, true}));
    sys.setMaterialName("smoke");  // configured: passed on at once
    EXPECT_EQ(r->textures.back(), "smoke");

    sys.mPosition = Vector3Fx(1, 2, 3);
    sys.mLocalOffset = Vector3Fx(4, 5, 6);
    sys.mOrientation.m[0][1] = 77;
    // Two seconds at 3 per second give 6 live particles. They are handed to the renderer in
    // getParticle order, with the system's position, offset and orientation.
    sys.render();
    EXPECT_EQ(r->renders, 1);
    EXPECT_TRUE(r->lastCull);
    EXPECT_EQ(r->drawn.size(), 6u);
    EXPECT_EQ(r->drawn[0], sys.getParticle(0));
    EXPECT_EQ(r->lastPosition, Vector3Fx(1, 2, 3));
    EXPECT_EQ(r->lastOffset, Vector3Fx(4, 5, 6));
    EXPECT_EQ(r->lastOrientation.m[0][1], 77);
}

// A renderer type that no factory makes leaves the system without a renderer.
TEST(SystemTest, WithoutARendererFactoryThereIsNoRenderer) {
    ScopedManager m;
    ParticleSystem sys;
    // The setting is accepted although no factory makes "lines"; the billboard renderer is
    // released and nothing replaces it.
    EXPECT_TRUE(sys.setParameter("renderer", "lines"));
    EXPECT_EQ(m.renderers->live(), 0u);
    EXPECT_EQ(sys.getRenderer(), nullptr);
    EXPECT_EQ(sys.getRendererName(), "");
    addPoint(sys, 0, "3");
    // The pool is grown without a renderer.
    sys._update(4096);  // the pool still grows
    EXPECT_EQ(sys.getPoolSize(), 10u);
    sys.setMaterialName("x");
    // render and setMaterialName still run without a renderer, and the name is kept.
    sys.render();
    EXPECT_EQ(sys.getMaterialName(), "x");
}

TEST(SystemTest, RendererCanBeReplacedOrRemoved) {
    ScopedManager m;
    m.manager->addRendererFactory(new particle_test::RecordingRendererFactory("lines"));
    ParticleSystem sys;
    // This count covers only the billboard factory's renderers, so it drops to 0 when "lines"
    // replaces the billboard.
    EXPECT_EQ(m.renderers->live(), 1u);
    EXPECT_TRUE(sys.setParameter("renderer", "lines"));
    EXPECT_EQ(sys.getRendererName(), "lines");
    EXPECT_EQ(m.renderers->live(), 0u);  // the billboard went back to its factory
    // An empty or unknown renderer name leaves the system without a renderer.
    sys.setRenderer("");
    EXPECT_EQ(sys.getRenderer(), nullptr);
    sys.setRenderer("unknown");
    EXPECT_EQ(sys.getRenderer(), nullptr);
}

TEST(SystemTest, UnknownTypesAreSkippedNeverHeldAsNull) {
    ScopedManager m;
    // A factory whose emitters and affectors call themselves a type that no
    // factory is filed under.
    m.manager->addEmitterFactory(new particle_test::TestEmitterFactory<particle_test::PlainEmitter>("Orphan"));
    m.manager->addAffectorFactory(new particle_test::TestAffectorFactory<particle_test::TintAffector>("Orphan"));
    ParticleSystem tmpl;
    // The template keeps objects whose reported type has no factory; unknown type names and a null
    // emitter are refused and not counted.
    ASSERT_NE(tmpl.addEmitter("Orphan"), nullptr);
    tmpl.addEmitter("Point");
    ASSERT_NE(tmpl.addAffector("Orphan"), nullptr);
    tmpl.addAffector("PassRecorder");
    EXPECT_EQ(tmpl.addEmitter("Nope"), nullptr);
    EXPECT_EQ(tmpl.addAffector("Nope"), nullptr);
    EXPECT_EQ(tmpl.addEmitter(static_cast<ParticleEmitter*>(nullptr)), nullptr);
    EXPECT_EQ(tmpl.getNumEmitters(), 2);
    EXPECT_EQ(tmpl.getNumAffectors(), 2);

    ParticleSystem copy;
    // Assignment skips emitters and affectors whose type no factory makes, so the copy keeps one
    // of each.
    copy = tmpl;
    ASSERT_EQ(copy.getNumEmitters(), 1);
    EXPECT_EQ(copy.getEmitter(0)->getType(), "Point");
    ASSERT_EQ(copy.getNumAffectors(), 1);
    EXPECT_EQ(copy.getAffector(0)->getType(), "PassRecorder");
    copy._update(4096);  // runs with what it has
    EXPECT_GT(copy.getNumParticles(), 0u);
}

TEST(SystemTest, AssignmentCopiesSettingsThroughText) {
    ScopedManager m;
    ParticleSystem tmpl;
    ParticleEmitter* e = tmpl.addEmitter("Box");
    e->setParameter("width", "2.5");
    e->setParameter("emission_rate", "7");
    tmpl.setParameter("quota", "30");
    tmpl.setParameter("particle_width", "3");
    tmpl.setParameter("material", "m");
    tmpl.setParameter("iteration_interval", "0.5");
    tmpl.setEmitting(false);
    ParticleSystem sys;
    // Assignment makes new emitters and copies settings as text. The width comes back in its
    // printed form, a rate of 7 becomes 7 × 4096, and an interval of "0.5" becomes 2048.
    sys = tmpl;
    ASSERT_EQ(sys.getNumEmitters(), 1);
    EXPECT_NE(sys.getEmitter(0), e);
    EXPECT_EQ(sys.getEmitter(0)->getParameter("width"), "2.500000 ");
    EXPECT_EQ(sys.getEmitter(0)->getEmissionRate(), 7 * 4096);
    EXPECT_EQ(sys.getParticleQuota(), 30u);
    EXPECT_EQ(sys.getDefaultWidth(), 3 * 4096);
    EXPECT_EQ(sys.getMaterialName(), "m");
    EXPECT_EQ(sys.getIterationInterval(), 2048);
    EXPECT_TRUE(sys.getEmitting());  // not copied
    EXPECT_EQ(sys.getRendererName(), "billboard");
}

TEST(SystemTest, EmittersAndAffectorsGoBackToTheirFactories) {
    ScopedManager m;
    auto* points = new particle_test::TestEmitterFactory<particle_test::PlainEmitter>("Plain");
    m.manager->addEmitterFactory(points);
    {
        ParticleSystem sys;
        sys.addEmitter("Plain");
        sys.addEmitter("Plain");
        sys.addAffector("PassRecorder");
        // The live counts show each emitter and affector was made by its factory.
        EXPECT_EQ(points->live(), 2u);
        EXPECT_EQ(m.recorders->live(), 1u);
        // Removing an emitter or affector hands it straight back to its factory.
        sys.removeEmitter(0);
        EXPECT_EQ(points->live(), 1u);
        sys.removeAffector(0);
        EXPECT_EQ(m.recorders->live(), 0u);
        EXPECT_EQ(m.renderers->live(), 1u);
    }
    // Destroying the system returns the remaining emitter and its renderer.
    EXPECT_EQ(points->live(), 0u);
    EXPECT_EQ(m.renderers->live(), 0u);
}

TEST(SystemTest, BoundsAreStoredWithTheirRadius) {
    ScopedManager m;
    ParticleSystem sys;
    EXPECT_EQ(sys.getBoundingRadius(), 1);
    EXPECT_TRUE(sys.getBoundingBox().isNull());
    // max(|min|, |max|) per axis = (3, 4, 12): length 13.
    sys.setBounds(AxisAlignedBox(-3, 1, -12, 2, 4, 5));
    EXPECT_EQ(sys.getBoundingRadius(), 13);
    EXPECT_TRUE(sys.getBoundingBox().isFinite());
    // An infinite box is accepted as it is.
    sys.setBounds(AxisAlignedBox(AxisAlignedBox::EXTENT_INFINITE));
    EXPECT_TRUE(sys.getBoundingBox().isInfinite());
}

}  // namespace
