// The emitter shapes: the area ranges, where each shape places particles,
// the draw order, the inner sizes of the hollow shapes, and golden draw
// sequences under a fixed seed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "General/ParticleSystem/particle/Emitter/OgreBoxEmitter.h"
#include "General/ParticleSystem/particle/Emitter/OgreHollowEllipsoidEmitter.h"
#include "General/ParticleSystem/particle/Emitter/OgreRingEmitter.h"
#include "tests/General/ParticleSystem/particle/SystemTestSupport.h"

using namespace Ogre;
using particle_test::ScopedManager;
using particle_test::ScriptedRandom;

namespace {

double length(const Vector3Fx& v) { return std::sqrt(double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z); }

// Positions of n particles of an emitter of `type` set up by `params`.
std::vector<Vector3Fx> emit(const char* type, std::vector<std::pair<const char*, const char*>> params, int n) {
    ParticleSystem sys;
    sys.setParticleQuota(n);
    ParticleEmitter* e = sys.addEmitter(type);
    for (const auto& [name, value] : params) EXPECT_TRUE(e->setParameter(name, value)) << name;
    std::vector<Vector3Fx> out;
    Particle p;
    for (int i = 0; i < n; ++i) {
        e->_initParticle(&p);
        out.push_back(p.mPosition);
    }
    return out;
}

TEST(ShapeTest, AreaRangesFollowSizeAndDirection) {
    ScopedManager m;
    BoxEmitter box(nullptr);
    EXPECT_EQ(box.getXRange(), Vector3Fx(204800, 0, 0));
    EXPECT_EQ(box.getYRange(), Vector3Fx(0, 204800, 0));
    EXPECT_EQ(box.getZRange(), Vector3Fx(0, 0, 204800));
    EXPECT_EQ(box.getType(), "Box");
    // Direction +x: up becomes x cross y = +z, left = up x direction = +y.
    box.setParameter("direction", "1 0 0");
    EXPECT_EQ(box.getUp(), Vector3Fx(0, 0, 4096));
    EXPECT_EQ(box.getZRange(), Vector3Fx(204800, 0, 0));
    EXPECT_EQ(box.getXRange(), Vector3Fx(0, 204800, 0));
    EXPECT_EQ(box.getYRange(), Vector3Fx(0, 0, 204800));
    box.setDirection(Vector3Fx::UNIT_Z);
    // Raw widths 3 and -3 halve to 1 and -1: (4096 x 1 + 2048) >> 12 = 1.
    // Direction +z: up = z cross x = +y, left = y cross z = +x.
    box.setWidth(3);
    EXPECT_EQ(box.getXRange(), Vector3Fx(1, 0, 0));
    box.setWidth(-3);
    EXPECT_EQ(box.getXRange(), Vector3Fx(-1, 0, 0));
    EXPECT_TRUE(box.setParameter("depth", "2.5"));
    EXPECT_EQ(box.getDepth(), 10240);
    EXPECT_EQ(box.getZRange(), Vector3Fx(0, 0, 5120));
    EXPECT_EQ(box.getParameter("depth"), "2.500000 ");
}

TEST(ShapeTest, BoxAndEllipsoidDefaultsStayWithinFifty) {
    ScopedManager m;
    Random::sSeed(11);
    for (const char* type : {"Box", "Ellipsoid"}) {
        int extreme = 0;
        for (const Vector3Fx& p : emit(type, {}, 2000)) {
            for (fx32 c : {p.x, p.y, p.z}) {
                EXPECT_LE(std::abs(c), 204800) << type;
                extreme = std::max(extreme, std::abs(c));
            }
        }
        EXPECT_GT(extreme, 190000) << type;  // the volume is filled, not a point
    }
}

TEST(ShapeTest, FlatBoxStillDrawsThreeTimes) {
    ScopedManager m;
    ScriptedRandom random({ScriptedRandom::kOne, ScriptedRandom::kOne, ScriptedRandom::kZero});
    BoxEmitter box(nullptr);
    box.setParameter("height", "0");
    Particle p;
    box._initParticle(&p);
    EXPECT_EQ(random.draws(), 3);
    // x = 1, y = 1 (on a zero range), z = -1.
    EXPECT_EQ(p.mPosition, Vector3Fx(204800, 0, -204800));
    EXPECT_EQ(p.mTimeToLive, 20480);
    EXPECT_EQ(p.mTotalTimeToLive, 20480);
    EXPECT_EQ(p.mDirection, Vector3Fx(0, 0, 4096));  // the area default, at speed 1
}

TEST(ShapeTest, SolidShapesStayInsideTheirVolumes) {
    ScopedManager m;
    Random::sSeed(5);
    for (const Vector3Fx& p : emit("Ellipsoid", {{"width", "2"}, {"height", "2"}, {"depth", "2"}}, 2000)) {
        EXPECT_LE(length(p), 4096 + 3);
    }
    double maxAxis = 0;
    for (const Vector3Fx& p : emit("Cylinder", {{"width", "2"}, {"height", "2"}, {"depth", "10"}}, 2000)) {
        EXPECT_LE(std::hypot(double(p.x), double(p.y)), 4096 + 3);
        EXPECT_LE(std::abs(p.z), 5 * 4096);
        maxAxis = std::max(maxAxis, std::abs(double(p.z)));
    }
    EXPECT_GT(maxAxis, 4.5 * 4096);
    double nearest = 1e9, farthest = 0;
    for (const Vector3Fx& p : emit("HollowEllipsoid",
                                   {{"width", "2"},
                                    {"height", "2"},
                                    {"depth", "2"},
                                    {"inner_width", "0.5"},
                                    {"inner_height", "0.5"},
                                    {"inner_depth", "0.5"}},
                                   2000)) {
        nearest = std::min(nearest, length(p));
        farthest = std::max(farthest, length(p));
    }
    EXPECT_GE(nearest, 2048 - 4);
    EXPECT_LE(farthest, 4096 + 4);
    EXPECT_LT(nearest, 2300);
    EXPECT_GT(farthest, 4000);
}

TEST(ShapeTest, PointEmitsAtItsPositionWithoutDraws) {
    ScopedManager m;
    ScriptedRandom random;
    for (const Vector3Fx& p : emit("Point", {{"position", "1 2 3"}}, 5)) EXPECT_EQ(p, Vector3Fx(4096, 8192, 12288));
    EXPECT_EQ(random.draws(), 0);
}

TEST(ShapeTest, RingFactorsShareTheSineOfOneAngle) {
    ScopedManager m;
    Random::sSeed(3);
    int positive = 0, negative = 0;
    for (const Vector3Fx& p : emit("Ring", {}, 2000)) {
        // x range (50, 0, 0), y range (0, 50, 0): x and y carry the factors.
        EXPECT_TRUE((p.x >= 0 && p.y >= 0) || (p.x <= 0 && p.y <= 0)) << p.x << " " << p.y;
        EXPECT_LE(std::abs(p.z), 204800);
        positive += p.x > 0;
        negative += p.x < 0;
    }
    EXPECT_GT(positive, 500);
    EXPECT_GT(negative, 500);
}

TEST(ShapeTest, RingDrawsAngleRadiiThenDepth) {
    ScopedManager m;
    // Angle 0 (sine 0), radii at their ends, depth factor +1.
    ScriptedRandom random({ScriptedRandom::kZero, ScriptedRandom::kZero, ScriptedRandom::kOne, ScriptedRandom::kOne});
    RingEmitter ring(nullptr);
    Particle p;
    ring._initParticle(&p);
    EXPECT_EQ(random.draws(), 4);
    EXPECT_EQ(p.mPosition, Vector3Fx(0, 0, 204800));
    // Angle pi / 2 (6434 raw): index (6434 x 10430.378 + 2048) >> 12 = 16384,
    // sine 1.0; radii 0.5 and 1.0 give factors 2048 and 4096; depth 0.
    random.push(int(6434.0 / 25736.0 * 2147483648.0 + 1));
    random.push(ScriptedRandom::kZero);
    random.push(ScriptedRandom::kOne);
    random.push(ScriptedRandom::kHalf);
    ring._initParticle(&p);
    EXPECT_EQ(p.mPosition, Vector3Fx(102400, 204800, 0));
}

TEST(ShapeTest, ShellDrawsTwoAnglesThenThreeRadii) {
    ScopedManager m;
    const int quarterTurn = int(0.25 * 2147483648.0 + 1);  // 2 pi x 0.25 = 6434 raw: index 16384
    // Angles 0 and pi / 2 (half of pi), radii 1.0, 0.75 and 0.5 (inner 0.5).
    ScriptedRandom random({ScriptedRandom::kZero, ScriptedRandom::kHalf, ScriptedRandom::kOne, ScriptedRandom::kHalf,
                           ScriptedRandom::kZero});
    HollowEllipsoidEmitter shell(nullptr);
    Particle p;
    shell._initParticle(&p);
    EXPECT_EQ(random.draws(), 5);
    // fx = (a sin b) cos a = 1.0, fy = (b sin b) sin a = 0, fz = c cos b = 0.
    EXPECT_EQ(p.mPosition, Vector3Fx(204800, 0, 0));
    // Angles pi / 2 and pi / 2: fy = 0.75, so y = 50 x 0.75 = 37.5 (153600).
    for (int v :
         {quarterTurn, ScriptedRandom::kHalf, ScriptedRandom::kOne, ScriptedRandom::kHalf, ScriptedRandom::kZero}) {
        random.push(v);
    }
    shell._initParticle(&p);
    EXPECT_EQ(p.mPosition, Vector3Fx(0, 153600, 0));
}

TEST(ShapeTest, InnerSizesOutsideTheOpenUnitRangeAreRefused) {
    ScopedManager m;
    RingEmitter ring(nullptr);
    HollowEllipsoidEmitter shell(nullptr);
    EXPECT_EQ(ring.getInnerSizeX(), 2048);
    EXPECT_EQ(ring.getInnerSizeY(), 2048);
    EXPECT_EQ(shell.getInnerSizeZ(), 2048);
    struct Case {
        const char* text;
        fx32 expected;  // after starting from 2048
        bool refused;
    };
    const Case cases[] = {
        {"0.25", 1024, false},   {"0", 2048, true},      {"-0.5", 2048, true}, {"1", 2048, true},
        {"0.9998", 4095, false}, {"0.0001", 2048, true}, {"abc", 2048, true},  {"0.0002", 1, false},
    };
    for (const Case& c : cases) {
        for (StringInterface* target : {static_cast<StringInterface*>(&ring), static_cast<StringInterface*>(&shell)}) {
            ring.setInnerSizeX(2048);
            shell.setInnerSizeX(2048);
            testing::internal::CaptureStdout();
            EXPECT_TRUE(target->setParameter("inner_width", c.text));
            const bool traced = !testing::internal::GetCapturedStdout().empty();
            EXPECT_EQ(traced, c.refused) << c.text;
            const fx32 got = target == &ring ? ring.getInnerSizeX() : shell.getInnerSizeX();
            EXPECT_EQ(got, c.expected) << c.text;
        }
    }
    ring.setInnerSize(1000, 1000);
    ring.setInnerSize(2048, 4096);
    EXPECT_EQ(ring.getInnerSizeX(), 1000);
    EXPECT_EQ(ring.getInnerSizeY(), 1000);
    ring.setInnerSize(2048, 4095);
    EXPECT_EQ(ring.getInnerSizeX(), 2048);
    EXPECT_EQ(ring.getInnerSizeY(), 4095);
    EXPECT_EQ(ring.getParameter("inner_height"), "0.999756 ");
    shell.setInnerSize(100, 200, 300);
    testing::internal::CaptureStdout();
    shell.setInnerSize(100, 0, 300);
    EXPECT_FALSE(testing::internal::GetCapturedStdout().empty());
    EXPECT_EQ(shell.getInnerSizeY(), 200);
}

TEST(ShapeTest, CopiedEmittersKeepSizesAndInnerSizes) {
    ScopedManager m;
    ParticleSystem tmpl;
    ParticleEmitter* e = tmpl.addEmitter("Ring");
    e->setParameter("width", "5000.3");
    e->setParameter("inner_width", "0.3");
    e->setParameter("inner_height", "0.7");
    ParticleSystem copy;
    copy = tmpl;
    auto* ring = static_cast<RingEmitter*>(copy.getEmitter(0));
    EXPECT_EQ(ring->getWidth(), 20481228);  // 20481229 passes through single precision
    EXPECT_EQ(ring->getInnerSizeX(), 1229);
    EXPECT_EQ(ring->getInnerSizeY(), 2867);
}

// Positions and directions of the first particles of each shape under seed
// 1234, with a spread angle, a speed range and a colour range so that every
// draw happens. Written down once from a run; the checks above are the
// independent ones.
TEST(ShapeTest, GoldenSequences) {
    ScopedManager m;
    struct Golden {
        const char* type;
        std::vector<std::array<fx32, 6>> particles;
    };
    const Golden golden[] = {
#include "tests/General/ParticleSystem/particle/ShapeGolden.inc"
    };
    for (const Golden& g : golden) {
        Random::sSeed(1234);
        ParticleSystem sys;
        ParticleEmitter* e = sys.addEmitter(g.type);
        e->setParameter("angle", "30");
        e->setParameter("velocity_min", "1");
        e->setParameter("velocity_max", "3");
        e->setParameter("colour_range_end", "0 0 0");
        e->setParameter("width", "4");
        Particle p;
        std::string seen;
        for (size_t i = 0; i < 3; ++i) {
            e->_initParticle(&p);
            const std::array<fx32, 6> got{p.mPosition.x,  p.mPosition.y,  p.mPosition.z,
                                          p.mDirection.x, p.mDirection.y, p.mDirection.z};
            char line[160];
            std::snprintf(line, sizeof line, "{%d, %d, %d, %d, %d, %d}, ", got[0], got[1], got[2], got[3], got[4],
                          got[5]);
            seen += line;
            if (i < g.particles.size()) EXPECT_EQ(got, g.particles[i]) << g.type << " " << i;
        }
        EXPECT_EQ(g.particles.size(), 3u) << "{\"" << g.type << "\", {" << seen << "}},";
    }
}

}  // namespace
