// The billboard particle renderer and its set in a real GL context: the
// texture a material name selects among the "sfx" files of a tool-built
// archive, the drawn quads read back, the 40-billboard limit, the pool, the
// renderer's parameters and its factory.
#include <gtest/gtest.h>

#include <GLES/gl.h>

#include <memory>
#include <string>

#include "General/ParticleSystem/particle/Emitter/OgreEmitterFactories.h"
#include "General/ParticleSystem/particle/Emitter/OgreParticleEmitter.h"
#include "General/ParticleSystem/particle/OgreParticleSystem.h"
#include "General/ParticleSystem/particle/Render/OgreBillboardParticleRenderer.h"
#include "General/ParticleSystem/particle/Render/OgreBillboardParticleRendererFactory.h"
#include "General/ParticleSystem/particle/Render/OgreParticleTextures.h"
#include "General/RenderSystem/GL/GLPort.h"
#include "General/RenderSystem/GL/GLTextureManager.h"
#include "Platform/Control/GLObserve.h"
#include "RacingEngine/Display/Camera/Camera.h"
#include "RacingEngine/Display/Camera/CameraManager.h"
#include "RacingEngine/Display/NTTexture.h"
#include "RacingEngine/Display/TextureManager.h"
#include "tests/General/ParticleSystem/particle/SystemTestSupport.h"
#include "tests/RacingEngine/Display/RaceArchive.h"
#include "tests/Support/GLTestSupport.h"
#include "tests/Support/Services.h"
#include "tests/Support/TestSupport.h"

namespace billboard_draw_test {

using Ogre::BBO_CENTER_LEFT;
using Ogre::BBO_TOP_RIGHT;
using Ogre::BBR_VERTEX;
using Ogre::BBT_PERPENDICULAR_COMMON;
using Ogre::Billboard;
using Ogre::BillboardOrigin;
using Ogre::BillboardParticleRenderer;
using Ogre::BillboardParticleRendererFactory;
using Ogre::BillboardSet;
using Ogre::Particle;
using Ogre::ParticleList;
using Ogre::ParticleSystemRenderer;
using Ogre::particleTextureBaseName;
using Ogre::setParticleTextureManager;
using qzk_test::Rgba;

constexpr fx32 k1 = 4096;
const char* const kOverflow = "Too much particles, enlarge particle render buffer or decrease particle num.";

// A race texture manager registered for particles over an archive whose
// "sfx" resource names a white, a red and a green 2 x 2 texture; a camera
// whose view is the identity; a perspective of 90 degrees across (x from -1
// to 1 and y from -0.75 to 0.75 at depth 1), so that a point at depth d is
// at pixel (160 + 160 x / d, 120 - 160 y / d).
class BillboardDraw : public qzk_test::GLContextTest {
protected:
    void SetUp() override {
        qzk_test::GLContextTest::SetUp();
        life.clearAtEnd<GLTextureManager>();  // made by the first texture loaded
        // Each test has a fresh context: the GL port's record starts fresh too.
        GLPort::GGLState = GLPort::GLStateBlock(0);
        archive = std::make_unique<racefix::RaceArchive>(folder.path());
        white = archive->addSolidTexture("white", {255, 255, 255, 255});
        red = archive->addSolidTexture("red", {255, 0, 0, 255});
        green = archive->addSolidTexture("green", {0, 255, 0, 255});
        archive->setTree("<resource name=\"sfx\">" + member("white", white) + member("dust", red) +
                         member("dust.tga", green) + "</resource>");
        ASSERT_TRUE(archive->open());
        textures = std::make_unique<::TextureManager>();
        setParticleTextureManager(textures.get());
        camera = std::make_unique<::Camera>();
        camera->view = MtxFx43{{{k1, 0, 0}, {0, k1, 0}, {0, 0, k1}, {0, 0, 0}}};
        CameraManager::mCurrentCamera = camera.get();
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glFrustumf(-1, 1, -0.75f, 0.75f, 1, 100);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // The draw turns the depth test on and never writes depth: a cleared
        // depth buffer lets every later draw through.
        glClearDepthf(1);
        glClear(GL_DEPTH_BUFFER_BIT);
        Platform::GLObserve::logDraws(true);
    }
    void TearDown() override {
        Platform::GLObserve::logDraws(false);
        renderer.reset();
        CameraManager::mCurrentCamera = nullptr;
        setParticleTextureManager(nullptr);
        textures.reset();
        life.stopAll();
        archive.reset();
    }
    static std::string member(const char* name, int id) {
        return "<fileid name=\"" + std::string(name) + "\">" + std::to_string(id) + "</fileid>";
    }
    // A live particle of the given colour and size at (x, y, z).
    Particle* particle(fx32 x, fx32 y, fx32 z, fx32 width, fx32 height, Color colour = Color::White) {
        pool.push_back(std::make_unique<Particle>());
        Particle* p = pool.back().get();
        p->mPosition = Vector3Fx(x, y, z);
        p->setDimensions(width, height);
        p->mColour = colour;
        particles.push_back(p);
        return p;
    }
    // Renders the list once at the origin and returns what stdout got.
    std::string render() {
        return qzk_test::captureStdout([&] {
            renderer->renderParticles(particles, true, Vector3Fx::ZERO, Matrix33Fx::IDENTITY, Vector3Fx::ZERO);
        });
    }

    qzk_test::TempFolder folder;
    std::unique_ptr<racefix::RaceArchive> archive;
    qzk_test::Services life;
    std::unique_ptr<::TextureManager> textures;
    std::unique_ptr<::Camera> camera;
    std::unique_ptr<BillboardParticleRenderer> renderer = std::make_unique<BillboardParticleRenderer>();
    std::vector<std::unique_ptr<Particle>> pool;
    ParticleList particles;
    int white = -1, red = -1, green = -1;
};

TEST_F(BillboardDraw, QuadCoversItsRectangleBlendedOverTheBackground) {
    renderer->setTexture("Effects/White");
    ASSERT_NE(renderer->getBillboardSet()->getTexture(), nullptr);
    // 4 by 3 units at depth 10: x from -2 to 2 (pixels 128 to 192), y from -1.5 to 1.5 (96 to 144).
    particle(0, 0, -10 * k1, 4 * k1, 3 * k1, Color(255, 0, 0, 128));
    const std::vector<Rgba> shot = qzk_test::screenShot([&] { render(); }, qzk_test::kBlue);
    // Red at alpha 128/255 over blue: 255 x 0.502 = 128, 255 x 0.498 = 127.
    auto blended = [](Rgba c) { return c.r >= 126 && c.r <= 130 && c.g == 0 && c.b >= 125 && c.b <= 129; };
    for (auto [x, y] : {std::pair{130, 98}, {189, 141}, {160, 120}, {129, 142}, {190, 97}})
        EXPECT_TRUE(blended(qzk_test::pixelAt(shot, x, y))) << x << "," << y << ": " << qzk_test::pixelAt(shot, x, y);
    for (auto [x, y] : {std::pair{125, 120}, {195, 120}, {160, 93}, {160, 147}})
        EXPECT_EQ(qzk_test::pixelAt(shot, x, y), qzk_test::kBlue) << x << "," << y;
    // What the draw leaves on: blending with the same factors, the depth test and depth writes.
    EXPECT_TRUE(qzk_test::alphaBlending());
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    GLboolean depthWrites = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    EXPECT_EQ(depthWrites, GL_TRUE);
    EXPECT_EQ(renderer->getBillboardSet()->getNumBillboards(), 0) << "the billboards went back to the pool";
}

TEST_F(BillboardDraw, TheFortyFirstBillboardIsNotDrawn) {
    renderer->setTexture("white");
    // 40 small quads in the middle; whatever comes later far to the left.
    for (int i = 0; i < 40; ++i) particle(0, 0, -10 * k1, k1, k1);
    std::string out = render();
    EXPECT_EQ(out.find(kOverflow), std::string::npos) << "40 draw silently";
    ASSERT_EQ(Platform::GLObserve::drawLog().size(), 1u);
    EXPECT_EQ(Platform::GLObserve::drawLog()[0].count, 240);

    for (int i = 0; i < 5; ++i) particle(-7 * k1, 0, -10 * k1, k1, k1);  // pixel x 48
    for (int frame = 0; frame < 2; ++frame) {
        Platform::GLObserve::logDraws(true);
        const std::vector<Rgba> shot = qzk_test::screenShot([&] { out = render(); });
        EXPECT_NE(out.find(kOverflow), std::string::npos) << out;
        EXPECT_EQ(out.find(kOverflow), out.rfind(kOverflow)) << "once per frame";
        ASSERT_EQ(Platform::GLObserve::drawLog().size(), 1u);
        EXPECT_EQ(Platform::GLObserve::drawLog()[0].count, 240) << "the first 40 in list order, frame " << frame;
        EXPECT_EQ(qzk_test::pixelAt(shot, 48, 120), qzk_test::kBlack) << "the later ones are not drawn";
        EXPECT_NE(qzk_test::pixelAt(shot, 160, 120), qzk_test::kBlack);
    }
    EXPECT_EQ(renderer->getBillboardSet()->getPoolSize(), 45u) << "the pool grew to the largest count";
}

TEST_F(BillboardDraw, NothingToDrawMakesNoGLCall) {
    renderer->setTexture("white");
    const uint64_t before = Platform::GLObserve::drawCount();
    render();
    EXPECT_EQ(Platform::GLObserve::drawCount(), before) << "no particles";
    EXPECT_FALSE(glIsEnabled(GL_BLEND)) << "and no state set";
    EXPECT_EQ(qzk_test::takeGLError(), GLenum(GL_NO_ERROR));

    // With particles but no texture, or no current camera, the draw is skipped too.
    particle(0, 0, -10 * k1, k1, k1);
    const char* const missing[] = {"nothing", "a/b/unknown.tga", "", "White/"};
    for (const char* name : missing) {
        renderer->setTexture("white");
        renderer->setTexture(name);
        EXPECT_EQ(renderer->getBillboardSet()->getTexture(), nullptr) << name;
        render();
        EXPECT_EQ(Platform::GLObserve::drawCount(), before) << name;
    }
    renderer->setTexture("white");
    CameraManager::mCurrentCamera = nullptr;
    render();
    EXPECT_EQ(Platform::GLObserve::drawCount(), before) << "no camera";
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
}

TEST_F(BillboardDraw, MaterialBaseNamesAreLowerCasedAfterTheLastSlash) {
    EXPECT_EQ(particleTextureBaseName("FX/Dust.TGA"), "dust.tga");
    EXPECT_EQ(particleTextureBaseName("Dust"), "dust");
    EXPECT_EQ(particleTextureBaseName("a/B/"), "");
    renderer->setTexture("FX/Dust.TGA");
    ASSERT_NE(renderer->getBillboardSet()->getTexture(), nullptr);
    EXPECT_EQ(renderer->getBillboardSet()->getTexture()->getFileId(), green);
    renderer->setTexture("Dust");
    ASSERT_NE(renderer->getBillboardSet()->getTexture(), nullptr);
    EXPECT_EQ(renderer->getBillboardSet()->getTexture()->getFileId(), red);

    // Without a registered texture manager (no race) nothing is looked up.
    setParticleTextureManager(nullptr);
    renderer->setTexture("Dust");
    EXPECT_EQ(renderer->getBillboardSet()->getTexture(), nullptr);
}

TEST_F(BillboardDraw, BaseNamesOf256CharactersLookNothingUp) {
    // 255 characters still make a lookup (and the tree's warning for a name it lacks) ...
    std::string out = qzk_test::captureStdout([&] { renderer->setTexture("fx/" + std::string(255, 'w')); });
    EXPECT_EQ(out.find("too long"), std::string::npos) << out;
    EXPECT_NE(out.find("Warning: FileId with name wwww"), std::string::npos) << out;
    // ... 256 and more only the trace: never a shortened name such as "white".
    for (size_t n : {256u, 1000u}) {
        renderer->setTexture("white");
        const std::string name = "white" + std::string(n - 5, 'x');
        out = qzk_test::captureStdout([&] { renderer->setTexture("FX/" + name); });
        EXPECT_NE(out.find("Particle texture name of " + std::to_string(n) + " characters is too long"),
                  std::string::npos)
            << out;
        EXPECT_EQ(out.find("Warning: FileId"), std::string::npos) << out;
        EXPECT_EQ(renderer->getBillboardSet()->getTexture(), nullptr);
    }
}

// The race display's drawers go through the GL port, which skips calls its
// record says change nothing: after a particle draw the record matches GL.
TEST_F(BillboardDraw, GLPortRecordMatchesWhatTheDrawLeft) {
    renderer->setTexture("white");
    particle(0, 0, -10 * k1, k1, k1);
    GLuint models = 0;
    glGenBuffers(1, &models);
    GLPort::tglBindVertexBuffer(models);  // a display list's buffer, bound through the port
    GLPort::tglDisableClientState_ColorArray();
    render();
    GLint bound = -1;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &bound);
    EXPECT_EQ(bound, 0);
    EXPECT_EQ(GLPort::tglBindVertexBuffer(models), 1) << "the port binds the display list's buffer again";
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &bound);
    EXPECT_EQ(bound, GLint(models));
    EXPECT_TRUE(glIsEnabled(GL_COLOR_ARRAY));
    GLPort::tglDisableClientState_ColorArray();
    EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY)) << "the port knows the colour array is on";
    GLint texture = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    EXPECT_EQ(GLPort::GGLState.texture, GLuint(texture));
    GLPort::tglBindVertexBuffer(0);
    glDeleteBuffers(1, &models);
}

// Sets are made at start-up and when a race loads, between draws that give
// their vertices from client memory.
TEST_F(BillboardDraw, MakingASetLeavesTheArrayBufferBindingAlone) {
    renderer.reset();
    const GLshort corners[12] = {0, 0, 320, 0, 320, 240, 320, 240, 0, 240, 0, 0};
    for (int round = 0; round < 2; ++round) {
        GLuint other = 0;
        if (round == 1) {
            glGenBuffers(1, &other);
            glBindBuffer(GL_ARRAY_BUFFER, other);
        }
        BillboardParticleRenderer made;
        GLint bound = -1;
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &bound);
        EXPECT_EQ(bound, GLint(other)) << "round " << round;
        if (round == 1) {
            glBindBuffer(GL_ARRAY_BUFFER, 0);
            glDeleteBuffers(1, &other);
            continue;
        }
        // A client-array draw right after still reads client memory.
        qzk_test::useScreenProjection();
        glDisable(GL_TEXTURE_2D);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glEnableClientState(GL_VERTEX_ARRAY);
        const std::vector<Rgba> shot = qzk_test::screenShot([&] {
            glVertexPointer(2, GL_SHORT, 0, corners);
            glDrawArrays(GL_TRIANGLES, 0, 6);
        });
        EXPECT_EQ(qzk_test::pixelAt(shot, 100, 100), qzk_test::kWhite);
        glDisableClientState(GL_VERTEX_ARRAY);
    }
}

TEST_F(BillboardDraw, PoolHandsBillboardsOutAndTakesThemBackInOrder) {
    BillboardSet set("ignored", 2, false);
    EXPECT_EQ(set.getPoolSize(), 2u);
    Billboard* a = set.createBillboard(Vector3Fx(1, 2, 3), Color::Red);
    a->mWidth = 77;
    Billboard* b = set.createBillboard(4, 5, 6);
    Billboard* c = set.createBillboard(Vector3Fx::ZERO);
    EXPECT_EQ(set.getPoolSize(), 3u) << "grew by one";
    EXPECT_EQ(set.getNumBillboards(), 3);
    EXPECT_EQ(set.getBillboard(1), b);
    EXPECT_EQ(b->mPosition, Vector3Fx(4, 5, 6));
    EXPECT_EQ(b->mColour, Color::White);
    EXPECT_EQ(a->mParentSet, &set);
    set.clear();
    EXPECT_EQ(set.getNumBillboards(), 0);
    Billboard* again = set.createBillboard(Vector3Fx::ZERO);
    EXPECT_EQ(again, a) << "the first active one comes back first";
    EXPECT_EQ(again->mWidth, 77) << "its size kept";
    EXPECT_EQ(again->mColour, Color::White);
    set.removeBillboard(again);
    set.createBillboard(Vector3Fx::ZERO);
    set.createBillboard(Vector3Fx::ZERO);
    EXPECT_EQ(set.getBillboard(0), b);
    EXPECT_EQ(set.getBillboard(1), c);
    set.setPoolSize(1);
    EXPECT_EQ(set.getPoolSize(), 3u) << "never shrinks";
    set.setAutoextend(false);
    set.createBillboard(Vector3Fx::ZERO);
    EXPECT_EQ(set.createBillboard(Vector3Fx::ZERO), nullptr) << "empty and no growth";
    // A set over external data makes no billboards of its own: it has none to hand out.
    BillboardSet external("", 3, true);
    EXPECT_EQ(external.getPoolSize(), 0u);
    EXPECT_EQ(external.createBillboard(Vector3Fx::ZERO), nullptr);

    short l = 9, r = 9, t = 9, bo = 9;
    set.setBillboardOrigin(BBO_TOP_RIGHT);
    set.getParametricOffsets(l, r, t, bo);
    EXPECT_EQ((std::vector<short>{l, r, t, bo}), (std::vector<short>{-4096, 0, 0, -4096}));
    set.setBillboardOrigin(static_cast<BillboardOrigin>(9));
    l = r = t = bo = 9;
    set.getParametricOffsets(l, r, t, bo);
    EXPECT_EQ((std::vector<short>{l, r, t, bo}), (std::vector<short>{9, 9, 9, 9})) << "outside 0..8 untouched";
}

TEST_F(BillboardDraw, RendererParametersReadBackAndCopy) {
    EXPECT_EQ(renderer->getType(), "billboard");
    EXPECT_EQ(renderer->getParameter("billboard_type"), "point");
    EXPECT_EQ(renderer->getParameter("billboard_origin"), "center");
    EXPECT_EQ(renderer->getParameter("billboard_rotation_type"), "texcoord");
    EXPECT_EQ(renderer->getParameter("common_direction"), "0.000000 0.000000 1.000000 ");
    EXPECT_EQ(renderer->getParameter("common_up_vector"), "0.000000 1.000000 0.000000 ");
    EXPECT_EQ(renderer->getParameter("accurate_facing"), "false");

    struct Bad {
        const char* name;
        const char* value;
        const char* message;
    };
    const Bad bad[] = {{"billboard_type", "Point", "Invalid billboard_type\n"},
                       {"billboard_origin", "Center", "Invalid billboard_origin '\n"},
                       {"billboard_rotation_type", "vertex ", "Invalid billboard_rotation_type '\n"}};
    for (const Bad& b : bad) {
        const std::string before = renderer->getParameter(b.name);
        bool found = false;
        const std::string out = qzk_test::captureStdout([&] { found = renderer->setParameter(b.name, b.value); });
        EXPECT_TRUE(found) << b.name;
        EXPECT_NE(out.find(std::string(" ") + b.message), std::string::npos) << out;
        EXPECT_EQ(renderer->getParameter(b.name), before) << b.name;
    }

    renderer->setParameter("billboard_type", "perpendicular_common");
    renderer->setParameter("billboard_origin", "center_left");
    renderer->setParameter("billboard_rotation_type", "vertex");
    renderer->setParameter("common_direction", "0 0 1");
    renderer->setParameter("common_up_vector", "0.5 -1.25 3");
    renderer->setParameter("accurate_facing", "yes please");
    EXPECT_EQ(renderer->getBillboardType(), BBT_PERPENDICULAR_COMMON);
    EXPECT_EQ(renderer->getBillboardSet()->getBillboardOrigin(), 3);
    EXPECT_EQ(renderer->getParameter("billboard_origin"), "center_left");
    EXPECT_EQ(renderer->getCommonDirection(), Vector3Fx(0, 0, 4096));
    EXPECT_EQ(renderer->getParameter("common_direction"), "0.000000 0.000000 1.000000 ");
    EXPECT_EQ(renderer->getCommonUpVector(), Vector3Fx(2048, -5120, 12288));
    EXPECT_TRUE(renderer->getUseAccurateFacing());

    BillboardParticleRenderer copy;
    renderer->copyParametersTo(&copy);
    EXPECT_EQ(copy.getBillboardType(), BBT_PERPENDICULAR_COMMON);
    EXPECT_EQ(copy.getBillboardSet()->getBillboardOrigin(), BBO_CENTER_LEFT);
    EXPECT_EQ(copy.getBillboardRotationType(), BBR_VERTEX);
    EXPECT_EQ(copy.getCommonDirection(), Vector3Fx(0, 0, 4096));
    EXPECT_EQ(copy.getCommonUpVector(), Vector3Fx(2048, -5120, 12288));
    EXPECT_TRUE(copy.getUseAccurateFacing());
    renderer->setParameter("accurate_facing", "True");
    EXPECT_FALSE(renderer->getUseAccurateFacing()) << "compared case-sensitively";

    EXPECT_TRUE(renderer->getBillboardSet()->getBillboardsInWorldSpace());
    renderer->setKeepParticlesInLocalSpace(true);
    EXPECT_FALSE(renderer->getBillboardSet()->getBillboardsInWorldSpace());
}

TEST_F(BillboardDraw, TwoArgumentFormDrawsAtTheLastPlacement) {
    renderer->setTexture("white");
    particle(0, 0, 0, k1, k1);
    // The system 10 units ahead and 5 to the right: the quad at pixel x 160 + 160 x 5 / 10 = 240.
    renderer->renderParticles(particles, true, Vector3Fx(5 * k1, 0, -10 * k1), Matrix33Fx::IDENTITY, Vector3Fx::ZERO);
    const std::vector<Rgba> shot = qzk_test::screenShot([&] { renderer->renderParticles(particles, false); });
    EXPECT_EQ(qzk_test::pixelAt(shot, 240, 120), qzk_test::kWhite);
    EXPECT_EQ(qzk_test::pixelAt(shot, 160, 120), qzk_test::kBlack);
    EXPECT_FALSE(renderer->getBillboardSet()->getCullIndividually());
}

TEST_F(BillboardDraw, FactoryDeletesOnlyItsOwnRenderers) {
    BillboardParticleRendererFactory factory, other;
    EXPECT_EQ(factory.getType(), "billboard");
    ParticleSystemRenderer* a = factory.createInstance("anything");
    factory.createInstance("");  // deleted with the factory
    EXPECT_EQ(a->getType(), "billboard");
    other.destroyInstance(a);  // not its own: left alone
    EXPECT_EQ(a->getType(), "billboard");
    factory.destroyInstance(a);
}

// A particle system of the manager draws through its billboard renderer:
// its first update hands the material to the renderer, which finds the
// texture through the registered texture manager.
TEST_F(BillboardDraw, ParticleSystemDrawsThroughItsBillboardRenderer) {
    particle_test::ScopedManager scoped(false);
    scoped.manager->addRendererFactory(new BillboardParticleRendererFactory);
    scoped.manager->addEmitterFactory(new Ogre::PointEmitterFactory);
    Ogre::ParticleSystem system;
    ASSERT_NE(system.getRenderer(), nullptr);
    EXPECT_EQ(system.getRendererName(), "billboard");
    system.setParticleQuota(3);
    system.setMaterialName("Effects/WHITE");
    system.setDefaultDimensions(2 * k1, 2 * k1);
    Ogre::ParticleEmitter* emitter = system.addEmitter("Point");
    ASSERT_NE(emitter, nullptr);
    emitter->setParameter("velocity", "0");
    emitter->setParameter("emission_rate", "100");
    system._update(4096);
    ASSERT_EQ(system.getNumParticles(), 3u);
    auto* billboards = static_cast<BillboardParticleRenderer*>(system.getRenderer());
    ASSERT_NE(billboards->getBillboardSet()->getTexture(), nullptr) << "looked up at the first update";
    EXPECT_EQ(billboards->getBillboardSet()->getTexture()->getFileId(), white);
    for (uint32_t i = 0; i < 3; ++i) system.getParticle(i)->setDimensions(2 * k1, 2 * k1);
    // Three 2 by 2 quads at depth 10, five units to the left: x from 64 to 96, y from 104 to 136.
    system.mPosition = Vector3Fx(-5 * k1, 0, -10 * k1);
    const std::vector<Rgba> shot = qzk_test::screenShot([&] { system.render(); });
    EXPECT_EQ(qzk_test::pixelAt(shot, 70, 120), qzk_test::kWhite);
    EXPECT_EQ(qzk_test::pixelAt(shot, 93, 133), qzk_test::kWhite);
    EXPECT_EQ(qzk_test::pixelAt(shot, 100, 120), qzk_test::kBlack);
    EXPECT_EQ(qzk_test::pixelAt(shot, 70, 100), qzk_test::kBlack);
}

}  // namespace billboard_draw_test
