// The particle system's update order and clean-up, its random helpers
// against the generator's rule, and particles drawn as coloured quads in
// batches of the renderer's capacity.
#include <gtest/gtest.h>

#include <GLES/gl.h>

#include <cmath>
#include <memory>
#include <vector>

#include "General/Math/Math3DRandom.h"
#include "General/RenderSystem/GL/GLDynamicRender.h"
#include "General/RenderSystem/Particle/ParticleRender.h"
#include "General/RenderSystem/Particle/ParticleSystem.h"
#include "General/RenderSystem/Particle/RibbonEmitter.h"
#include "tests/Support/GLTestSupport.h"
#include "tests/Support/Services.h"

using qzk_test::Rgba;

namespace {

// Ages every particle by dt and records the order it saw them in.
struct Ager : TPS::Affector {
    // Points at a vector the test owns, so the order in which the system hands out particles can
    // be read and cleared between updates.
    std::vector<TPS::Particle*>* seen;
    explicit Ager(std::vector<TPS::Particle*>* s) : seen(s) {}
    // Records the particle's address before ageing it, so the vector shows the visiting order, and
    // lowers life by exactly dt: a particle at raw 100 aged by raw 200 ends at raw -100.
    void affect(TPS::Particle& p, const Fixed& dt) override {
        seen->push_back(&p);
        p.life -= dt;
    }
};

// Finishes after `runs` calls; records its calls and its deletion.
struct Counter : TPS::Emitter {
    // Counts down on each emit; the emitter reports itself finished when the count reaches zero.
    int runs;
    std::vector<int>* log;
    int id;
    bool* deleted;
    Counter(int r, std::vector<int>* l, int i, bool* d) : runs(r), log(l), id(i), deleted(d) {}
    // Marks the test's flag, so the test can tell whether the system deleted this emitter or only
    // dropped it from its list.
    ~Counter() override { *deleted = true; }
    // With runs 1 the first call makes --runs 0 and returns false at once; with runs 3 it returns
    // true twice and false on the third call.
    bool emit(const Fixed&) override {
        log->push_back(id);
        return --runs > 0;
    }
};

}  // namespace

// The pool holds three particles: a lives raw 4096 (Fixed(1)), b raw 100, and the third is spawned
// but never given life. Emitter 0 finishes on its first emit and is owned, emitter 1 runs three
// times and is owned, emitter 2 finishes at once but is not owned.
TEST(ParticleSystemTest, UpdateAgesLiveParticlesNewestFirstFreesDeadOnesAndDropsFinishedEmitters) {
    TPS::ParticleSystem system(3);
    std::vector<TPS::Particle*> seen;
    Ager ager(&seen);
    system.affectors.push_back(&ager);
    TPS::Particle* a = system.spawn();
    TPS::Particle* b = system.spawn();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    a->life = Fixed(1);
    b->life = Fixed::fromRaw(100);
    EXPECT_NE(system.spawn(), nullptr);
    EXPECT_EQ(system.spawn(), nullptr) << "the pool holds three";
    std::vector<int> log;
    bool deleted[3] = {};
    system.emitters.push_back(new Counter(1, &log, 0, &deleted[0]));
    system.emitters.push_back(new Counter(3, &log, 1, &deleted[1]));
    auto* kept = new Counter(1, &log, 2, &deleted[2]);
    system.emitters.push_back(kept);
    system.emitters[0]->owned = true;
    system.emitters[1]->owned = true;

    // One step of raw 200. b drops to raw -100 here but still counts as used afterwards, so dead
    // particles are freed at the start of an update, before the affectors run, and only on the
    // next update.
    system.update(Fixed::fromRaw(200));
    // The third particle was never given life: it is freed, not aged.
    EXPECT_EQ(seen, (std::vector<TPS::Particle*>{b, a}));
    // Two blocks remain in use: the third particle has been freed, while a and b are still
    // counted.
    EXPECT_EQ(system.getUsedBlockNum(), 2u);
    // Each emitter is called once, in list order, before any is dropped.
    EXPECT_EQ(log, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(deleted[0]) << "a finished owned emitter is deleted";
    EXPECT_FALSE(deleted[2]) << "a finished emitter that is not owned stays";
    // Only emitter 1, which is still running, stays in the list.
    EXPECT_EQ(system.emitters.size(), 1u);
    seen.clear();
    system.update(Fixed::fromRaw(200));
    EXPECT_EQ(seen, (std::vector<TPS::Particle*>{a})) << "b fell to -100 and was freed";
    EXPECT_EQ(system.getUsedBlockNum(), 1u);
    // Two updates of raw 200 each take a from 4096 to 3696.
    EXPECT_EQ(a->life.raw(), 4096 - 400);
    // Shutdown deletes the owned emitter that was still running, empties both lists and returns
    // every pool block.
    system.shutdown();
    EXPECT_TRUE(deleted[1]);
    EXPECT_TRUE(system.emitters.empty());
    EXPECT_TRUE(system.affectors.empty());
    EXPECT_EQ(system.getUsedBlockNum(), 0u);
    // The system never deletes an emitter that is not owned, so the test frees it; deleted[2] is
    // still in scope when its destructor writes to it.
    delete kept;
}

TEST(ParticleSystemTest, RandomHelpersFollowTheSharedGenerator) {
    // The reference: the generator's step and draw written from the rule.
    uint32_t seed = 0x1234567u;
    // Steps the seed by a multiply and an add, takes its top 16 bits as a value from 0 to 1, and
    // scales it to raw fixed point rounded half away from zero. Both ends are reachable: 0 gives
    // raw 0 and 65535 gives raw 4096.
    auto draw = [&seed]() {
        seed = seed * 214013u + 2531011u;
        const float u = static_cast<float>(seed >> 16) * (1.0f / 65535.0f);
        const float scaled = u * 4096.0f;
        return static_cast<int32_t>(scaled > 0 ? scaled + 0.5f : scaled - 0.5f);
    };
    // Maps a draw onto lo..hi, rounding to nearest. With lo 1000, hi 3000 and a draw of 2048, p is
    // 4 096 000, (p + 2048) >> 12 is 1000, and the result is 2000.
    auto between = [&](int32_t lo, int32_t hi) {
        const int64_t p = static_cast<int64_t>(draw()) * (hi - lo);
        return lo + static_cast<int32_t>((p + 2048) >> 12);
    };
    // Reseeds the shared global with the reference's start value, so the library and the lambdas
    // walk the same sequence step by step.
    g_rand_seed = 0x1234567u;
    for (int i = 0; i < 50; ++i) {
        // Each colour consumes four draws in a fixed order: r, g and b as plain draws in 0..1,
        // then a between the two bounds. Any change to that order breaks every later comparison.
        const TPS::Color c = TPS::getRandomColor(Fixed::fromRaw(1000), Fixed::fromRaw(3000));
        EXPECT_EQ(c.r.raw(), draw());
        EXPECT_EQ(c.g.raw(), draw());
        EXPECT_EQ(c.b.raw(), draw());
        EXPECT_EQ(c.a.raw(), between(1000, 3000));
        EXPECT_GE(c.a.raw(), 1000);
        EXPECT_LE(c.a.raw(), 3000);
    }
    for (int i = 0; i < 50; ++i) {
        const TPS::Vector2 v = TPS::getRandomVector();
        // Each vector takes two draws, x then y, each spread over -1..1; the expected unit vector
        // is computed in double precision, so the check allows one raw unit of rounding.
        const double x = between(-4096, 4096) / 4096.0, y = between(-4096, 4096) / 4096.0;
        const double length = std::sqrt(x * x + y * y);
        EXPECT_NEAR(v.x.raw(), x / length * 4096, 1.0);
        EXPECT_NEAR(v.y.raw(), y / length * 4096, 1.0);
    }
}

class ParticleRenderTest : public qzk_test::GLContextTest {
protected:
    void SetUp() override {
        qzk_test::GLContextTest::SetUp();
        // The renderer is a singleton; it is registered for clearing when the test ends, so no
        // state from one test reaches the next.
        life.clearAtEnd<TPS::ParticleRender>();  // made by the first draw
    }
    void TearDown() override { life.stopAll(); }
    qzk_test::Services life;
    // Spawns one particle and sets its position, half size and colour, with alpha 1 and life 1 so
    // that it counts as live when drawn. The spawned pointer is used without a check, so the pool
    // must have a free block.
    static TPS::Particle* add(TPS::ParticleSystem& s, int x, int y, int half, Fixed r, Fixed g, Fixed b) {
        TPS::Particle* p = s.spawn();
        p->x = Fixed(x);
        p->y = Fixed(y);
        p->halfWidth = p->halfHeight = Fixed(half);
        p->r = r;
        p->g = g;
        p->b = b;
        p->a = Fixed(1);
        p->life = Fixed(1);
        return p;
    }
};

// The renderer takes 128 particles per batch, and 131 particles are drawn, so more than one batch
// is needed. Particle i sits at (1 + 2·(i mod 100), 101 + 2·(i div 100)) with half size 1, so it
// covers a 2×2 block starting one pixel up and left. For i = 129 that centre is (59, 103),
// covering 58..59 and 102..103.
TEST_F(ParticleRenderTest, ParticlesDrawAsColouredQuadsInBatchesOfTheCapacity) {
    TPS::ParticleRender* render = TPS::ParticleRender::instance();
    ASSERT_TRUE(render->initialize(128));
    TPS::ParticleSystem system(300);
    // 130 one-pixel particles: more than one batch.
    for (int i = 0; i < 130; ++i) add(system, 1 + 2 * (i % 100), 101 + 2 * (i / 100), 1, Fixed(0), Fixed(1), Fixed(0));
    // Half size 4 around (20, 20) covers pixels 16..23 on each axis; the reads below check both
    // inside corners and the first pixel outside on each side.
    add(system, 20, 20, 4, Fixed(1), Fixed(0), Fixed(0));
    qzk_test::clearScreen({0, 0, 0, 255});
    // Texturing is turned off so each quad shows its vertex colour alone.
    glDisable(GL_TEXTURE_2D);
    render->render(&system, TPS::vs_particle_main_default);
    EXPECT_EQ(qzk_test::readPixel(16, 16), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(qzk_test::readPixel(23, 23), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(qzk_test::readPixel(24, 24), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(qzk_test::readPixel(15, 20), (Rgba{0, 0, 0, 255}));
    // These indices span the row wrap at 100 and both ends of the 130 green particles, so quads
    // from the first batch and from the later batch are checked.
    for (int i : {0, 1, 99, 100, 129}) {
        EXPECT_EQ(qzk_test::readPixel(2 * (i % 100), 100 + 2 * (i / 100)), (Rgba{0, 255, 0, 255})) << i;
        EXPECT_EQ(qzk_test::readPixel(2 * (i % 100) + 1, 100 + 2 * (i / 100) + 1), (Rgba{0, 255, 0, 255})) << i;
    }
    EXPECT_EQ(qzk_test::readPixel(2 * 30, 104), (Rgba{0, 0, 0, 255})) << "no particle 230";
    // After drawing, the vertex array is left enabled, the colour and texture-coordinate arrays
    // are off, and no buffer object is bound. Later GL code starts from this state.
    EXPECT_TRUE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
    GLint bound = -1;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &bound);
    EXPECT_EQ(bound, 0);
    glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &bound);
    EXPECT_EQ(bound, 0);
    EXPECT_EQ(qzk_test::takeGLError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The renderer is never initialised here; the test only shows which inputs lead to no drawing.
TEST_F(ParticleRenderTest, NothingIsDrawnWithoutAProgramOrALiveParticle) {
    TPS::ParticleRender* render = TPS::ParticleRender::instance();
    TPS::ParticleSystem system(4);
    qzk_test::clearScreen({0, 0, 0, 255});
    glDisable(GL_TEXTURE_2D);
    // The vertex array is switched off first, so that any GL setup done by render would show up as
    // it being enabled again.
    glDisableClientState(GL_VERTEX_ARRAY);
    render->render(&system, TPS::vs_particle_main_default);
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY)) << "an empty system makes no GL call";
    add(system, 20, 20, 4, Fixed(1), Fixed(1), Fixed(1));
    // A null program and a null system each return without drawing, so the pixel stays black until
    // a proper call.
    render->render(&system, nullptr);
    render->render(static_cast<TPS::ParticleSystem*>(nullptr), TPS::vs_particle_main_default);
    EXPECT_EQ(qzk_test::readPixel(20, 20), (Rgba{0, 0, 0, 255}));
    render->render(&system, TPS::vs_particle_main_default);
    EXPECT_EQ(qzk_test::readPixel(20, 20), (Rgba{255, 255, 255, 255}));
}

TEST(GLDynamicRenderTest, PrimitiveCounts) {
    struct Case {
        GLenum primitive;
        int minimum, of12;
    } cases[] = {{GL_POINTS, 1, 12},        {GL_LINES, 2, 6},          {GL_LINE_STRIP, 2, 11}, {GL_TRIANGLES, 3, 4},
                 {GL_TRIANGLE_STRIP, 3, 10}, {GL_TRIANGLE_FAN, 3, 10}, {GL_LINE_LOOP, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(GLDynamicRender::GetMinRequireNum(c.primitive), c.minimum) << c.primitive;
        EXPECT_EQ(GLDynamicRender::GetPrimitiveNum(c.primitive, 12), c.of12) << c.primitive;
    }
}

class DynamicRenderTest : public qzk_test::GLContextTest {
protected:
    // Every test gets a fresh, uninitialised renderer, so Begin before Init can be checked.
    void SetUp() override {
        qzk_test::GLContextTest::SetUp();
        dynamic.reset(new GLDynamicRender);
    }
    void TearDown() override { dynamic.reset(); }
    std::unique_ptr<GLDynamicRender> dynamic;
};

// Begin fails before Init, fails for a format without a position component, and fails while a
// batch is already open. It succeeds again after End.
TEST_F(DynamicRenderTest, BeginRefusesAFormatWithoutPositionOrASecondBegin) {
    EXPECT_FALSE(dynamic->Begin(GL_TRIANGLES, GLDynamicRender::kPosition2)) << "not initialised";
    dynamic->Init();
    EXPECT_FALSE(dynamic->Begin(GL_TRIANGLES, GLDynamicRender::kTexCoord));
    ASSERT_TRUE(dynamic->Begin(GL_TRIANGLES, GLDynamicRender::kPosition3));
    // 33 is a whole number of triangles (11 × 3), so no triangle is split across chunks.
    EXPECT_EQ(dynamic->chunkSize(), 33) << "triangles come in whole chunks";
    EXPECT_FALSE(dynamic->Begin(GL_TRIANGLES, GLDynamicRender::kPosition3));
    dynamic->End();
    ASSERT_TRUE(dynamic->Begin(GL_TRIANGLES, GLDynamicRender::kPosition3));
    EXPECT_LE(dynamic->chunkStart() + dynamic->chunkSize(), GLDynamicRender::kCapacity)
        << "a chunk never runs past the ring";
    dynamic->End();
}

TEST_F(DynamicRenderTest, AStripLongerThanAChunkCarriesOnWithoutAGap) {
    dynamic->Init();
    qzk_test::clearScreen({0, 0, 0, 255});
    glDisable(GL_TEXTURE_2D);
    // Vertex pairs i = 2k and 2k+1 share x = 4k + 2 and alternate y between 50 and 60, so 40
    // vertices sweep a band from x = 2 to x = 78.
    ASSERT_TRUE(dynamic->Begin(GL_TRIANGLE_STRIP, GLDynamicRender::kPosition2 | GLDynamicRender::kFixedColor));
    EXPECT_EQ(dynamic->chunkStart(), 32);
    // GLfixed is 16.16 fixed point, so 1 << 16 is 1.0; the colour is opaque green and the
    // positions are shifted the same way.
    const GLfixed green[4] = {0, 1 << 16, 0, 1 << 16};
    for (int i = 0; i < 40; ++i) {
        const GLfixed xy[2] = {(4 * (i / 2) + 2) << 16, (i % 2 == 0 ? 50 : 60) << 16};
        GLDynamicRender::VertexRef v;
        v.position = xy;
        v.fixedColor = green;
        dynamic->Transmit(&v);
    }
    // 32 vertices fill the first chunk, which is drawn, and the ring wraps to 0. The last two
    // drawn vertices are repeated at the start of the new chunk so the strip continues: 2 repeated
    // vertices plus the 8 remaining make the count of 10.
    EXPECT_EQ(dynamic->chunkStart(), 0) << "the first chunk of 32 was drawn and the ring wrapped";
    EXPECT_EQ(dynamic->count(), 10) << "8 new vertices after the two repeated ones";
    dynamic->End();
    EXPECT_FALSE(dynamic->isOpen());
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY));
    // Every column from 2 to 77 must be green across the point where the chunks join, which shows
    // the repeated pair leaves no gap. Column 79 lies past the last vertex at 78.
    for (int x = 2; x < 78; ++x) EXPECT_EQ(qzk_test::readPixel(x, 55), (Rgba{0, 255, 0, 255})) << x;
    EXPECT_EQ(qzk_test::readPixel(79, 55), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(qzk_test::takeGLError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Life values are raw fixed point with 4096 as 1.0, so 8192 is a segment's full life of 2.
TEST(RibbonTest, AStillHeadKeepsOneSegmentAndAMovingHeadStartsOneEachStep) {
    TPS::TRibbonEmitter still(8);
    for (int i = 0; i < 5; ++i) still.update(Fixed::fromRaw(1000));
    ASSERT_EQ(still.segmentCount(), 1u);
    EXPECT_EQ(still.newest()->life.raw(), 8192) << "a lone segment never ages";

    TPS::TRibbonEmitter moving(4);
    // Every step moves the head far enough that each update starts a new segment, so four updates
    // give counts 1 to 4.
    const Fixed step = Fixed::fromRaw(2458);  // 0.6: 0.36 squared beyond the spacing 0.25
    moving.update(Fixed::fromRaw(100));
    EXPECT_EQ(moving.segmentCount(), 1u);
    for (unsigned i = 2; i <= 4; ++i) {
        moving.headX += step;
        moving.update(Fixed::fromRaw(100));
        EXPECT_EQ(moving.segmentCount(), i);
    }
    // The head moved along +x only, so the newest segment's direction is the unit vector (4096,
    // 0), and one update of raw 100 has aged it to 8092.
    EXPECT_EQ(moving.newest()->dx.raw(), 4096) << "the new segment points along the move";
    EXPECT_EQ(moving.newest()->dy.raw(), 0);
    EXPECT_EQ(moving.newest()->life.raw(), 8192 - 100);
    moving.headX += step;
    // The pool of four is full when the head moves again, and the long step of raw 8000 leaves
    // only the newest segment alive.
    moving.update(Fixed::fromRaw(8000));
    EXPECT_EQ(moving.segmentCount(), 1u) << "the pool was full; then every segment but the newest died";

    TPS::TRibbonEmitter slow(4);
    slow.update(Fixed());
    slow.headX = Fixed::fromRaw(1000);
    slow.headY = Fixed::fromRaw(1000);
    slow.update(Fixed());
    ASSERT_EQ(slow.segmentCount(), 1u) << "0.06 of movement stays below the spacing";
    EXPECT_EQ(slow.newest()->x.raw(), 1000) << "the segment follows the head";
    // The head moved equally in x and y, so the direction is (1, 1) normalised: 4096 × 0.7071 ≈
    // 2896 for dx.
    EXPECT_NEAR(slow.newest()->dx.raw(), 2896, 1);
    // Reset empties the ribbon completely, including the lone segment that never ages.
    slow.reset();
    EXPECT_EQ(slow.segmentCount(), 0u);
}

TEST_F(DynamicRenderTest, ARibbonDrawsABandAlongItsPath) {
    dynamic->Init();
    // Seven updates, each followed by a move of 10, leave segments at x = 20, 30, … 80 on y = 50.
    // The head's last position at 90 is never updated into a segment, so x = 85 stays black.
    TPS::TRibbonEmitter ribbon(16);
    ribbon.headX = Fixed(20);
    ribbon.headY = Fixed(50);
    for (int i = 0; i < 7; ++i) {
        ribbon.update(Fixed::fromRaw(10));
        ribbon.headX += Fixed(10);
    }
    ASSERT_EQ(ribbon.segmentCount(), 7u);
    qzk_test::clearScreen({0, 0, 0, 255});
    ribbon.render(*dynamic);
    // Alpha fades with each segment's life; the colour stays white.
    auto white = [](int x, int y) {
        const Rgba c = qzk_test::readPixel(x, y);
        return c.r == 255 && c.g == 255 && c.b == 255;
    };
    for (int x : {32, 50, 79}) {
        EXPECT_TRUE(white(x, 50)) << x;
        EXPECT_TRUE(white(x, 48)) << x;
        EXPECT_EQ(qzk_test::readPixel(x, 53), (Rgba{0, 0, 0, 255})) << x << ": the band is 5 pixels wide";
        EXPECT_EQ(qzk_test::readPixel(x, 46), (Rgba{0, 0, 0, 255})) << x;
    }
    EXPECT_EQ(qzk_test::readPixel(85, 50), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(qzk_test::takeGLError(), static_cast<GLenum>(GL_NO_ERROR));
}
