// The affectors: linear force, direction randomiser, deflector plane,
// rotation and colour image, each against hand-worked fixed-point results,
// plus golden draw sequences under a fixed seed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "General/ParticleSystem/particle/OgreColourImageAffector.h"
#include "General/ParticleSystem/particle/OgreDeflectorPlaneAffector.h"
#include "General/ParticleSystem/particle/OgreDirectionRandomiserAffector.h"
#include "General/ParticleSystem/particle/OgreLinearForceAffector.h"
#include "General/ParticleSystem/particle/OgreRotationAffector.h"
#include "tests/General/ParticleSystem/particle/SystemTestSupport.h"

using namespace Ogre;
using particle_test::ScopedManager;
using particle_test::ScriptedRandom;

namespace {

using particle_test::Live;

// In add mode each pass adds the force times the pass length, rounded to nearest by adding 2048
// before the shift by 12; the default force is (0, -100, 0), which is the -0.024414 the parameter
// text shows in ForceApplicationWords.
TEST(AffectorTest, LinearForceAddsTheForceScaledByThePass) {
    Live live(2);
    LinearForceAffector force(&live.sys);
    live[1]->mDirection = Vector3Fx(5, 7, 9);
    // (-100 x 137 + 2048) >> 12 = -11652 >> 12 = -3 per pass of 137.
    force._affectParticles(&live.sys, 137);
    EXPECT_EQ(live[0]->mDirection, Vector3Fx(0, -3, 0));
    // Particle 1 started at (5, 7, 9): only y moves, by the same -3.
    EXPECT_EQ(live[1]->mDirection, Vector3Fx(5, 4, 9));
    force._affectParticles(&live.sys, 137);
    EXPECT_EQ(live[0]->mDirection, Vector3Fx(0, -6, 0));
    // A force of (1, 2, -0.5) over 0.25 s: (0.25, 0.5, -0.125) = (1024, 2048, -512).
    force.setParameter("force_vector", "1 2 -0.5");
    force._affectParticles(&live.sys, 1024);
    // The -6 already on y carries over: -6 + 2048 = 2042.
    EXPECT_EQ(live[0]->mDirection, Vector3Fx(1024, 2042, -512));
}

// In average mode each pass sets the direction to the mean of direction and force, so the pass
// length plays no part; the loop runs from a pass of 1 up to one of 100000 to show it.
TEST(AffectorTest, LinearForceAverageHalvesTheGapWhateverThePass) {
    for (fx32 dt : {1, 137, 4096, 100000}) {
        Live live(1);
        LinearForceAffector force(&live.sys);
        EXPECT_TRUE(force.setParameter("force_application", "average"));
        force.setForceVector(Vector3Fx(0, 4096, 0));
        live[0]->mDirection = Vector3Fx(4096, 0, 0);
        force._affectParticles(&live.sys, dt);
        // Each failure message carries the pass length so a failing one can be told apart.
        EXPECT_EQ(live[0]->mDirection, Vector3Fx(2048, 2048, 0)) << dt;
        // (2048 + 0) / 2 and (2048 + 4096) / 2.
        force._affectParticles(&live.sys, dt);
        EXPECT_EQ(live[0]->mDirection, Vector3Fx(1024, 3072, 0)) << dt;
    }
}

// Only the exact lowercase words change the mode: after "average", none of the variants below
// switches back to add, and the empty string changes nothing either.
TEST(AffectorTest, ForceApplicationWords) {
    ScopedManager m;
    LinearForceAffector force(nullptr);
    EXPECT_EQ(force.getParameter("force_application"), "add");
    // Vectors read back with six decimals per component, each followed by a space.
    EXPECT_EQ(force.getParameter("force_vector"), "0.000000 -0.024414 0.000000 ");
    force.setParameter("force_application", "average");
    for (const char* word : {"Add", "AVERAGE", "add ", ""}) {
        force.setParameter("force_application", word);
        EXPECT_EQ(force.getForceApplication(), LinearForceAffector::FA_AVERAGE) << word;
    }
    // 7 matches none of the named modes, so the mode reads back as an empty string.
    force.setForceApplication(static_cast<LinearForceAffector::ForceApplication>(7));
    EXPECT_EQ(force.getParameter("force_application"), "");
}

TEST(AffectorTest, RandomiserScopeAndRestingParticles) {
    struct Case {
        const char* scope;
        const char* randomness;
        Vector3Fx velocity;
        int drawsPerParticle;
        bool changed;
    };
    // Each row gives the scope and randomness texts, the velocity every particle starts with, how
    // many random draws each particle should take and whether the first particle's direction
    // changes.
    const Case cases[] = {
        {"0", "1", Vector3Fx(4096, 0, 0), 1, false},  // nothing jittered, one draw each
        {"1", "1", Vector3Fx(0, 0, 0), 1, false},     // at rest: never jittered
        {"1", "1", Vector3Fx(4096, 0, 0), 4, true},
        {"1", "0", Vector3Fx(4096, 0, 0), 4, false},  // no randomness: still three axis draws
    };
    for (const Case& c : cases) {
        Live live(3);
        DirectionRandomiserAffector r(&live.sys);
        r.setParameter("scope", c.scope);
        r.setParameter("randomness", c.randomness);
        for (uint32_t i = 0; i < 3; ++i) live[i]->mDirection = c.velocity;
        // Unit draws of 0.5 (scope test passes for scope 1), axis draws of 1.0.
        ScriptedRandom random;
        // For each particle the script queues one scope draw and then three axis draws.
        for (int i = 0; i < 3; ++i) {
            random.push(ScriptedRandom::kHalf);
            for (int k = 0; k < 3; ++k) random.push(ScriptedRandom::kOne);
        }
        r._affectParticles(&live.sys, 1024);
        // The count of draws taken shows which particles went past the scope test and the rest
        // test.
        EXPECT_EQ(random.draws(), 3 * c.drawsPerParticle) << c.scope;
        if (c.changed) {
            // The first particle: r = +1.0 on each axis, times 0.25 s.
            EXPECT_EQ(live[0]->mDirection, Vector3Fx(4096 + 1024, 1024, 1024));
        } else {
            EXPECT_EQ(live[0]->mDirection, c.velocity);
        }
    }
}

TEST(AffectorTest, RandomiserKeepsTheSpeedWhenAsked) {
    Live live(1);
    DirectionRandomiserAffector r(&live.sys);
    r.setParameter("keep_velocity", "true");
    EXPECT_EQ(r.getParameter("keep_velocity"), "true");
    live[0]->mDirection = Vector3Fx(4096, 0, 0);
    // kZero is the scope draw, which passes at the default scope; each kOne then adds a full 4096
    // on its axis over the 1 s pass, before the rescale to the old speed.
    ScriptedRandom random({ScriptedRandom::kZero, ScriptedRandom::kOne, ScriptedRandom::kOne, ScriptedRandom::kOne});
    r._affectParticles(&live.sys, 4096);
    // (8192, 4096, 4096) rescaled to length 4096: (3344, 1672, 1672) by the
    // double reference 4096 / sqrt(6) = 1672.2, within the truncations.
    const Vector3Fx& d = live[0]->mDirection;
    // The length is measured in double, as the reference the fixed-point result is held to.
    const double len = std::sqrt(double(d.x) * d.x + double(d.y) * d.y + double(d.z) * d.z);
    EXPECT_NEAR(len, 4096, 6);
    EXPECT_NEAR(d.x, 2 * 4096 / std::sqrt(6.0), 3);
    EXPECT_NEAR(d.y, 4096 / std::sqrt(6.0), 3);
}

// One deflector case: plane point and normal, bounce (4096 for full), the particle's start
// position and velocity, the pass length and the expected position and velocity after the pass.
struct DeflectCase {
    const char* what;
    Vector3Fx point, normal;
    fx32 bounce;
    Vector3Fx pos, dir;
    fx32 dt;
    Vector3Fx endPos, endDir;
};

// Every case that is not deflected ends with the position it started with, so the affector moves a
// particle only when it deflects it; in the deflected cases the velocity's component along the
// normal turns round and the whole is scaled by the bounce, e.g. (4096, -8192, 0) at half bounce
// becomes (2048, 4096, 0).
TEST(AffectorTest, DeflectorPlaneCases) {
    const Vector3Fx up = Vector3Fx::UNIT_Y;
    const DeflectCase cases[] = {
        {"full bounce", {}, up, 4096, {0, 4096, 0}, {0, -8192, 0}, 4096, {0, 4096, 0}, {0, 8192, 0}},
        {"no bounce", {}, up, 0, {0, 4096, 0}, {0, -8192, 0}, 4096, {0, 0, 0}, {0, 0, 0}},
        // Ends exactly on the plane: deflected where it arrives.
        {"ends on plane", {}, up, 4096, {0, 4096, 0}, {0, -4096, 0}, 4096, {0, 0, 0}, {0, 4096, 0}},
        // Starts on it, or below it: left alone.
        {"starts on plane", {}, up, 4096, {0, 0, 0}, {0, -4096, 0}, 4096, {0, 0, 0}, {0, -4096, 0}},
        {"below", {}, up, 4096, {0, -4096, 0}, {0, -4096, 0}, 4096, {0, -4096, 0}, {0, -4096, 0}},
        {"stays in front", {}, up, 4096, {0, 8192, 0}, {0, -4096, 0}, 4096, {0, 8192, 0}, {0, -4096, 0}},
        // Half bounce, oblique: d = (4096, -8192, 0), k = 2048, part = (2048, -4096, 0),
        // position (2048, 0, 0) + (part - d) / 2 = (1024, 2048, 0); velocity
        // (4096, -8192 + 16384, 0) / 2.
        {"half oblique", {}, up, 2048, {0, 4096, 0}, {4096, -8192, 0}, 4096, {1024, 2048, 0}, {2048, 4096, 0}},
        // Normal of length 2 through (0, 1, 0): the plane term is -8192 / 2 = -4096
        // while the particle terms double: a = 16384 - 4096, t = -16384, k = 3072,
        // part = (0, -6144, 0); velocity -8192 - 2 x (-32768 x 2).
        {"long normal",
         {0, 4096, 0},
         {0, 8192, 0},
         4096,
         {0, 8192, 0},
         {0, -8192, 0},
         4096,
         {0, 4096, 0},
         {0, 57344, 0}},
    };
    for (const DeflectCase& c : cases) {
        Live live(1);
        DeflectorPlaneAffector d(&live.sys);
        d.setPlanePoint(c.point);
        d.setPlaneNormal(c.normal);
        d.setBounce(c.bounce);
        live[0]->mPosition = c.pos;
        live[0]->mDirection = c.dir;
        d._affectParticles(&live.sys, c.dt);
        EXPECT_EQ(live[0]->mPosition, c.endPos) << c.what;
        EXPECT_EQ(live[0]->mDirection, c.endDir) << c.what;
    }
}

TEST(AffectorTest, DeflectorWithZeroNormalReportsAndGoesOn) {
    Live live(1);
    DeflectorPlaneAffector d(&live.sys);
    // The zero normal is accepted when set; it is reported only once particles are affected.
    EXPECT_TRUE(d.setParameter("plane_normal", "0 0 0"));
    live[0]->mPosition = Vector3Fx(0, 4096, 0);
    live[0]->mDirection = Vector3Fx(0, -8192, 0);
    testing::internal::CaptureStdout();
    d._affectParticles(&live.sys, 4096);
    // The report goes to stdout, and the particle keeps its velocity.
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Division by zero"), std::string::npos);
    EXPECT_EQ(live[0]->mDirection, Vector3Fx(0, -8192, 0));
}

// Each init takes two unit draws, one for rotation and one for rotation speed, each set to the
// start of its range plus the draw times the range's width.
TEST(AffectorTest, RotationDrawsTwiceAndTurnsBySpeed) {
    Live live(1);
    RotationAffector rot(&live.sys);
    ScriptedRandom random({ScriptedRandom::kHalf, ScriptedRandom::kOne});
    Particle p;
    // p is not one of the live particles; only its rotation fields are checked.
    rot._initParticle(&p);  // all ranges 0: two draws, nothing set
    EXPECT_EQ(random.draws(), 2);
    EXPECT_EQ(p.mRotation, 0);
    EXPECT_EQ(p.mRotationSpeed, 0);
    rot.setParameter("rotation_range_start", "1");
    rot.setParameter("rotation_range_end", "3");
    rot.setParameter("rotation_speed_range_start", "2");
    rot.setParameter("rotation_speed_range_end", "-2");
    random.push(ScriptedRandom::kHalf);
    random.push(ScriptedRandom::kOne);
    rot._initParticle(&p);
    // The range ends are read as decimals: start 1 is 4096 and the width is 2.
    EXPECT_EQ(p.mRotation, 4096 + 4096);  // 1 + 0.5 x 2
    EXPECT_EQ(p.mRotationSpeed, -8192);   // 2 + 1.0 x -4
    live[0]->mRotationSpeed = 4096;
    live[0]->mRotation = 100;
    // A speed of 4096 is one unit a second, so each pass of 137 adds 137 to the rotation.
    for (int i = 0; i < 3; ++i) rot._affectParticles(&live.sys, 137);
    EXPECT_EQ(live[0]->mRotation, 100 + 3 * 137);
    // Scalars read back like vectors: six decimals and a trailing space.
    EXPECT_EQ(rot.getParameter("rotation_speed_range_end"), "-2.000000 ");
}

TEST(AffectorTest, ColourImageKeepsOnlyTheName) {
    Live live(1);
    ColourImageAffector a(&live.sys);
    EXPECT_EQ(a.getType(), "ColourImage");
    EXPECT_TRUE(a.setParameter("image", "fire.png"));
    // The name given as "image" is kept as the image adjust, while reading "image" back gives an
    // empty string.
    EXPECT_EQ(a.getParameter("image"), "");
    EXPECT_EQ(a.getImageAdjust(), "fire.png");
    ColourImageAffector b(&live.sys);
    b.setImageAdjust("smoke.png");
    a.copyParametersTo(&b);
    // After the copy, b has neither a's fire.png nor its own smoke.png, only an empty name.
    EXPECT_EQ(b.getImageAdjust(), "");
    live[0]->mDirection = Vector3Fx(1, 2, 3);
    a._initParticle(live[0]);
    a._affectParticles(&live.sys, 4096);
    // Neither init nor affect touches the particle's direction or position.
    EXPECT_EQ(live[0]->mDirection, Vector3Fx(1, 2, 3));
    EXPECT_EQ(live[0]->mPosition, Vector3Fx(0, 0, 0));
}

// Every affector type run by name for a few passes over particles of a box
// emitter under seed 99: the sums of the live particles' velocities and
// rotations after each frame. Written down once from a run; the checks above are the
// independent ones.
TEST(AffectorTest, GoldenSequences) {
    // One affector type and, for each frame, the sums of the live particles' x, y and z velocities
    // and of their rotations.
    struct Golden {
        const char* type;
        std::vector<std::array<fx32, 4>> frames;
    };
    const Golden golden[] = {
#include "tests/General/ParticleSystem/particle/AffectorGolden.inc"
    };
    for (const Golden& g : golden) {
        ScopedManager m;
        // The seed is set before the system is built, so emission and every affector draw the same
        // numbers on each run.
        Random::sSeed(99);
        ParticleSystem sys;
        ParticleEmitter* e = sys.addEmitter("Box");
        e->setParameter("emission_rate", "20");
        e->setParameter("angle", "20");
        e->setParameter("velocity", "60");
        ParticleAffector* a = sys.addAffector(g.type);
        ASSERT_NE(a, nullptr) << g.type;
        // One list of parameters serves every type, so the loop needs no setup of its own for each
        // type.
        a->setParameter("scope", "0.5");
        a->setParameter("keep_velocity", "true");
        a->setParameter("rotation_speed_range_end", "3");
        a->setParameter("rotation_range_end", "1");
        a->setParameter("plane_normal", "0 0 -1");
        a->setParameter("bounce", "0.5");
        std::string seen;
        for (size_t f = 0; f < 3; ++f) {
            // A pass of 1365, a third of 4096, is a third of a second.
            sys._update(1365);
            std::array<fx32, 4> got{};
            for (ParticleIterator it = sys._getIterator(); !it.end();) {
                const Particle* p = it.getNext();
                got[0] += p->mDirection.x;
                got[1] += p->mDirection.y;
                got[2] += p->mDirection.z;
                got[3] += p->mRotation;
            }
            char line[120];
            // Each frame's sums are also written as text in the form the golden entries take.
            std::snprintf(line, sizeof line, "{%d, %d, %d, %d}, ", got[0], got[1], got[2], got[3]);
            seen += line;
            // The size check keeps a golden entry with fewer than three frames from being read
            // past its end.
            if (f < g.frames.size()) EXPECT_EQ(got, g.frames[f]) << g.type << " " << f;
        }
        // When the entry does not hold three frames, the message prints a complete entry built
        // from this run's sums.
        EXPECT_EQ(g.frames.size(), 3u) << "{\"" << g.type << "\", {" << seen << "}},";
    }
}

}  // namespace
