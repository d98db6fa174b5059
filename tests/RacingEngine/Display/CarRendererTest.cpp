// The kart renderer on a bare kart over tool-built looks: the blinking
// alpha frame by frame, the dust and splash emission against the kart's
// motion, the wheel and propeller spin per car id, the computer kart's
// driver at the start line, missing parts and templates, the dark look, a
// shielded kart floating over the road and the player's kart left out of
// its own driver's view, read back from GL.
#include <gtest/gtest.h>

#include <GLES/gl.h>

#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "General/Collision/CollisionManager.h"
#include "General/ParticleSystem/particle/Emitter/OgreParticleEmitter.h"
#include "General/ParticleSystem/particle/OgreParticleSystem.h"
#include "General/RenderSystem/GL/GLPort.h"
#include "General/RenderSystem/GL/GLTextureManager.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Car/DriverFigure/CarDriver.h"
#include "RacingEngine/Car/Parts/CarCamera.h"
#include "RacingEngine/Display/CarPart/CarRenderInfoMgr.h"
#include "RacingEngine/Display/CarRender/CarPowerUpLooks.h"
#include "RacingEngine/Display/CarRender/CarRenderer.h"
#include "RacingEngine/Display/TextureAnimator.h"
#include "RacingEngine/Display/TextureManager.h"
#include "RacingEngine/Model/AnimatedModel/RenderContext.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "tests/General/ParticleSystem/particle/SystemTestSupport.h"
#include "tests/RacingEngine/Display/RaceArchive.h"
#include "tests/RacingEngine/Display/RaceDisplayConfig.h"
#include "tests/Support/GLTestSupport.h"
#include "tests/Support/TestSupport.h"

namespace kartdraw {

using racefix::RaceArchive;
constexpr fx32 kOne = 4096;
constexpr fx32 kFrame30 = 137;  // 1/30 s

// A kart's look: the kart renderer the registered creation hook made.
CarRenderer& rendererOf(Car& car) { return dynamic_cast<CarRenderer&>(car.mRenderer); }

std::string modelEntry(int model) {
    return "<resource><fileid name=\"model\">" + std::to_string(model) +
           "</fileid><resource name=\"textures\"><array name=\"texture\" type=\"resource\"><resource><array "
           "name=\"name\" type=\"fileid\"><item>0</item></array></resource></array></resource></resource>";
}
std::string list(const char* name, const std::vector<std::string>& entries) {
    std::string s = "<array name=\"" + std::string(name) + "\" type=\"resource\">";
    for (const std::string& e : entries) s += e;
    return s + "</array>";
}
std::string kartEntry(const std::string& members) {
    return "<resource><resource name=\"carres\">" + members + "</resource></resource>";
}

// The seven "Module.Car" settings as text.
struct CarSettings {
    std::string wheelRadius = "0.5", wheelFull = "360", wheelMax = "30";
    std::string propRadius = "0.25", propFull = "360", propMax = "45";
    std::string dark = "0.5";
};
bool useCarSettings(const CarSettings& s) {
    using racedisplay_test::Property;
    return racedisplay_test::useConfiguration(
        {{"Car",
          {Property{"Wheel_FakeRadius", "float", s.wheelRadius}, Property{"Wheel_FullAngle", "float", s.wheelFull},
           Property{"Wheel_MaxRotateThetaAngle", "float", s.wheelMax},
           Property{"Propeller_FakeRadius", "float", s.propRadius},
           Property{"Propeller_FullAngle", "float", s.propFull},
           Property{"Propeller_MaxRotateThetaAngle", "float", s.propMax},
           Property{"Effect_DarkColorDepth", "float", s.dark}}}});
}

// The four effect templates, each with one emitter.
const char* kTemplates =
    "particle_system speedline\n{\nquota 5\nemitter Box\n{\nemission_rate 10\n}\n}\n"
    "particle_system DriveDust_LX\n{\nquota 5\nemitter Box\n{\nemission_rate 10\n}\n}\n"
    "particle_system splash\n{\nquota 5\nemitter Box\n{\nemission_rate 10\n}\n}\n"
    "particle_system splash_L\n{\nquota 5\nemitter Box\n{\nemission_rate 10\n}\n}\n";

// A red body quad over pixels (10, 10)-(50, 50) with two smoke and three
// splash points; a wheel part. Karts are bare Car objects whose renderer is
// set up directly.
class CarRendererTest : public qzk_test::GLContextTest {
protected:
    void SetUp() override {
        qzk_test::GLContextTest::SetUp();
        GLPort::GGLState = GLPort::GLStateBlock(0);
        ASSERT_TRUE(useCarSettings({}));
        archive = std::make_unique<RaceArchive>(folder.path());
        archive->addSolidTexture("red", {255, 0, 0, 255});
    }
    void TearDown() override {
        karts.clear();
        infos.exit();
        manager.reset();
        archive.reset();
        particles.reset();
        GLPort::GGLState = GLPort::GLStateBlock(0);
    }
    // Opens the archive with the body options (part positions) and parts.
    void openLooks(const std::string& bodyOptions =
                       "--part 1 0 0 --part -1 0 0 --smoke 0 0 -1 --smoke 0 0 -2 "
                       "--splash 1 0 0 --splash -1 0 0 --splash 0 1 0",
                   bool withPart = true, const std::string& extraTree = "",
                   const racefix::Quad& bodyQuad = {10, 10, 50, 50, 0}) {
        const int body = archive->addBody("body.bin", {racefix::meshText({bodyQuad}, {0})}, bodyOptions);
        const int wheel = archive->addModel("wheel.bin", {racefix::meshText({{60, 10, 70, 20, 0}}, {0})});
        std::string entry = list("carbodylist", {modelEntry(body), modelEntry(body)});
        if (withPart) entry += list("rimlist", {modelEntry(wheel)});
        std::vector<std::string> cars(7, kartEntry(entry));
        archive->setTree("<resource name=\"cars\">" + list("playercars", cars) + list("aicars", cars) + "</resource>" +
                         extraTree);
        ASSERT_TRUE(archive->open());
        manager = std::make_unique<TextureManager>(&animator);
        infos.init(manager.get());
    }
    // The six look slots free again.
    void newRace() {
        karts.clear();
        infos.exit();
        infos.init(manager.get());
    }
    void useTemplates(const char* script = kTemplates) {
        particles = std::make_unique<particle_test::ScopedManager>();
        qzk_test::captureStdout([&] { particle_test::readScript(particles->manager, script); });
    }
    // A kart of car id and type with its look and a driver figure that has
    // no files (it draws nothing but keeps its colour and alpha).
    Car& kart(int carId, Car::EType type) {
        karts.push_back(std::make_unique<Car>());
        Car& car = *karts.back();
        car.mCarId = ECarID(carId);
        car.mType = type;
        car.mDt = kFrame30;
        car.mDriver = new CarDriver;
        SCarPart part;
        part.mCarId = ECarID(carId);
        const Boolean ai(type == Car::TYPE_CPU);
        CarRenderInfo* info = nullptr;
        qzk_test::captureStdout([&] { info = infos.createCarRenderInfo(&part, ai, False); });
        qzk_test::captureStdout([&] { rendererOf(car).init(&car, info, ai); });
        rendererOf(car).mDriver = car.mDriver;
        return car;
    }

    qzk_test::TempFolder folder;
    std::unique_ptr<RaceArchive> archive;
    std::unique_ptr<particle_test::ScopedManager> particles;
    TextureAnimator animator;
    std::unique_ptr<TextureManager> manager;
    CarRenderInfoMgr infos;
    std::vector<std::unique_ptr<Car>> karts;
};

// The screen projection turns y over, and with it the quads' winding: the
// renderer's culling (on after each kart's anchor) is switched off first.
void draw(Car& car) {
    glDisable(GL_CULL_FACE);
    rendererOf(car).render();
}

// Blinking 1.0 at 30 frames a second: -3.0 x 137 rounds to -411 a frame;
// 397 is reflected to 820 - 397 = 423 and the rate turns; 4122 is above
// 1.0 and turns it down unclamped; 12 reflects to 808; after 30 frames the
// time is below 0 and the alpha exactly 1.0. The driver gets the alpha.
TEST_F(CarRendererTest, BlinkingSwingsBetweenAboutATenthAndOne) {
    useTemplates();
    openLooks();
    Car& car = kart(0, Car::TYPE_PLAYER);
    CarRenderer& r = rendererOf(car);
    r.mBlinkTime = kOne;
    const fx32 expect[30] = {3685, 3274, 2863, 2452, 2041, 1630, 1219, 808,  423,  834,  1245, 1656, 2067, 2478, 2889,
                             3300, 3711, 4122, 3711, 3300, 2889, 2478, 2067, 1656, 1245, 834,  423,  808,  1219, 4096};
    for (int f = 0; f < 30; ++f) {
        r.update(kFrame30);
        EXPECT_EQ(r.mBlinkAlpha, expect[f]) << "frame " << f + 1;
        EXPECT_EQ(car.mDriver->getAlpha(), expect[f]) << "frame " << f + 1;
    }
    EXPECT_EQ(r.mBlinkTime, 0);
    r.update(kFrame30);
    EXPECT_EQ(r.mBlinkAlpha, kOne);
    // The rate is +3.0 now and reset leaves it: the next blink starts upwards.
    r.reset();
    r.mBlinkTime = kOne;
    r.update(kFrame30);
    EXPECT_EQ(r.mBlinkAlpha, 4096 + 411);
    r.update(kFrame30);
    EXPECT_EQ(r.mBlinkAlpha, 4096);
}

// A blink time that runs out at 0 exactly (1.0 in 32 steps of 128) ends
// the blink at alpha 1.0 as one that runs below 0 does; the kart is not
// left translucent.
TEST_F(CarRendererTest, BlinkEndingAtZeroLeavesTheKartOpaque) {
    useTemplates();
    openLooks();
    Car& car = kart(0, Car::TYPE_PLAYER);
    CarRenderer& r = rendererOf(car);
    r.mBlinkTime = kOne;
    for (int f = 0; f < 31; ++f) r.update(128);
    EXPECT_EQ(r.mBlinkTime, 128);
    EXPECT_NE(r.mBlinkAlpha, kOne);
    r.update(128);
    EXPECT_EQ(r.mBlinkTime, 0);
    EXPECT_EQ(r.mBlinkAlpha, kOne);
    EXPECT_EQ(car.mDriver->getAlpha(), kOne);
}

// Dust scale clamp(speed / 25.0, 0.2, 1.0), splash clamp(speed / 30.0, ...);
// no emission below 0.5, sliding backwards or moving against the heading.
TEST_F(CarRendererTest, DustAndSplashFollowTheKartsMotion) {
    useTemplates();
    openLooks();
    struct Case {
        fx32 speed, slideSpeed;
        Vector3Fx slideDir;
        bool emits;
        fx32 dustScale, splashScale;
    } cases[] = {
        {51200, 0, {0, 0, 0}, true, 2048, 1706},   // 12.5: 0.5 and 12.5 / 30 = 1706.67
        {20480, 0, {0, 0, 0}, true, 819, 819},     // 5.0: 819.2 and 682.67 -> 0.2
        {122880, 0, {0, 0, 0}, true, 4096, 4096},  // 30.0
        {61440, 0, {0, 0, 0}, true, 2457, 2048},   // 15.0: 2457.6 and 0.5
        {1638, 0, {0, 0, 0}, false, 0, 0},         // 0.4
        {-12288, 0, {0, 0, 0}, false, 0, 0},       // sliding backwards at 3.0
        {4096, 8192, {0, 0, -4096}, false, 0, 0},  // forward 1.0 but moving back at 2.0
    };
    for (const Case& c : cases) {
        newRace();
        Car& car = kart(0, Car::TYPE_PLAYER);
        CarRenderer& r = rendererOf(car);
        ASSERT_NE(r.mDust, nullptr);
        ASSERT_NE(r.mSplash, nullptr);
        ASSERT_NE(r.mSplashL, nullptr);
        car.mBehavior.mCarDir = Vector3Fx(0, 0, kOne);
        car.mBehavior.mVelocityDir = Vector3Fx(0, 0, kOne);
        car.mBehavior.mSpeed = c.speed;
        car.mBehavior.mSlideSpeed = c.slideSpeed;
        car.mBehavior.mSlideDir = c.slideDir;
        r.mDustRequest = True;
        r.mSplashRequest = True;
        r.update(kFrame30);
        EXPECT_EQ(r.mDust->getEmitting(), c.emits) << c.speed;
        EXPECT_EQ(r.mSplash->getEmitting(), c.emits) << c.speed;
        EXPECT_EQ(r.mSplashL->getEmitting(), c.emits) << c.speed;
        if (c.emits) {
            EXPECT_EQ(r.mDust->getEmitter(0)->getParticleVelocityScale(), c.dustScale) << c.speed;
            EXPECT_EQ(r.mSplash->getEmitter(0)->getParticleVelocityScale(), c.splashScale) << c.speed;
            EXPECT_EQ(r.mSplashL->getEmitter(0)->getParticleVelocityScale(), c.splashScale) << c.speed;
        }
        // Off again: emission stops whatever the speed.
        r.mDustRequest = False;
        r.mSplashRequest = False;
        r.update(kFrame30);
        EXPECT_FALSE(r.mDust->getEmitting());
        EXPECT_FALSE(r.mSplash->getEmitting());
    }
}

// The dust system is drawn once per smoke point with the point as its
// offset; splash point 0 draws the left system, point 1 the right one and
// point 2 nothing.
TEST_F(CarRendererTest, EffectsDrawAtTheBodysPoints) {
    useTemplates();
    openLooks();
    Car& car = kart(0, Car::TYPE_PLAYER);
    CarRenderer& r = rendererOf(car);
    r.mPosition = Vector3Fx(kOne, 0, 0);
    qzk_test::useScreenProjection();
    auto* dust = static_cast<particle_test::RecordingRenderer*>(r.mDust->getRenderer());
    auto* splash = static_cast<particle_test::RecordingRenderer*>(r.mSplash->getRenderer());
    auto* splashL = static_cast<particle_test::RecordingRenderer*>(r.mSplashL->getRenderer());
    auto* lines = static_cast<particle_test::RecordingRenderer*>(r.mSpeedLine->getRenderer());
    ASSERT_TRUE(dust && splash && splashL && lines);
    r.render();
    EXPECT_EQ(dust->renders, 2);
    EXPECT_EQ(dust->lastOffset.z, -2 * kOne);
    EXPECT_EQ(dust->lastPosition.x, kOne);
    EXPECT_EQ(splashL->renders, 1);
    EXPECT_EQ(splashL->lastOffset.x, kOne);
    EXPECT_EQ(splash->renders, 1);
    EXPECT_EQ(splash->lastOffset.x, -kOne);
    EXPECT_EQ(lines->renders, 0);
    // Speed lines while their time runs: drawn at the kart.
    r.mSpeedLineTime = 200;
    r.update(kFrame30);
    EXPECT_EQ(r.mSpeedLineTime, 63);
    r.render();
    EXPECT_EQ(lines->renders, 1);
    r.update(kFrame30);
    EXPECT_EQ(r.mSpeedLineTime, 0);
    r.render();
    EXPECT_EQ(lines->renders, 1);
}

// Without any template every effect is skipped, the speed lines too: their
// time runs and nothing is advanced or drawn.
TEST_F(CarRendererTest, MissingTemplatesAreSkipped) {
    useTemplates("");
    openLooks();
    Car& car = kart(0, Car::TYPE_PLAYER);
    CarRenderer& r = rendererOf(car);
    EXPECT_EQ(r.mSpeedLine, nullptr);
    EXPECT_EQ(r.mDust, nullptr);
    EXPECT_EQ(r.mSplash, nullptr);
    r.mSpeedLineTime = kOne;
    r.mDustRequest = True;
    r.mSplashRequest = True;
    car.mBehavior.mSpeed = 20 * kOne;
    qzk_test::useScreenProjection();
    for (int f = 0; f < 3; ++f) {
        r.update(kFrame30);
        r.render();
    }
    EXPECT_EQ(r.mSpeedLineTime, kOne - 3 * kFrame30);
    r.reset();
}

// Wheel spin at radius 0.5 and dt 137: speed 0.25 is 2048 a second, x 137
// = 68.5 rounds to 69, x 57.29578 (234684) = 3953.42 rounds to 3953 raw
// degrees a wheel, two wheels a frame. The cap (3 degrees) holds at speed
// 30; the angle wraps once it passes the full angle (10 degrees here).
TEST_F(CarRendererTest, WheelAngleAdvancesTwiceAFrameAndWraps) {
    CarSettings s;
    s.wheelFull = "10";
    s.wheelMax = "3";
    ASSERT_TRUE(useCarSettings(s));
    useTemplates();
    openLooks();
    Car& car = kart(4, Car::TYPE_PLAYER);
    CarRenderer& r = rendererOf(car);
    qzk_test::useScreenProjection();
    car.mBehavior.mSpeed = kOne / 4;
    r.render();
    EXPECT_EQ(r.mWheelAngle, 2 * 3953);
    car.mBehavior.mSpeed = 30 * kOne;  // capped at 3 degrees a wheel
    r.render();
    EXPECT_EQ(r.mWheelAngle, 2 * 3953 + 2 * 12288);
    r.render();  // 32482 + 12288 = 44770 > 40960 -> 3810, then 16098
    EXPECT_EQ(r.mWheelAngle, 3810 + 12288);
}

// A radius of 0 saturates the spin to the cap instead of trapping.
TEST_F(CarRendererTest, ZeroFakeRadiusSaturatesToTheCap) {
    CarSettings s;
    s.wheelRadius = "0";
    s.wheelFull = "360";
    s.wheelMax = "30";
    s.propRadius = "0";
    s.propMax = "45";
    ASSERT_TRUE(useCarSettings(s));
    useTemplates();
    openLooks();
    Car& wheels = kart(4, Car::TYPE_PLAYER);
    Car& propeller = kart(1, Car::TYPE_PLAYER);
    qzk_test::useScreenProjection();
    wheels.mBehavior.mSpeed = kOne;
    propeller.mBehavior.mSpeed = kOne;
    rendererOf(wheels).render();
    rendererOf(propeller).render();
    EXPECT_EQ(rendererOf(wheels).mWheelAngle, 2 * 30 * kOne);
    EXPECT_EQ(rendererOf(propeller).mPropellerAngle, 45 * kOne);
    // Standing still spins nothing.
    wheels.mBehavior.mSpeed = 0;
    rendererOf(wheels).render();
    EXPECT_EQ(rendererOf(wheels).mWheelAngle, 2 * 30 * kOne);
}

// Which parts each car id draws, for the player's and a computer kart, on
// and off the start line: the spin moves once per drawn wheel or propeller.
TEST_F(CarRendererTest, PartsByCarId) {
    useTemplates();
    openLooks();
    struct Case {
        int carId;
        Car::EType type;
        bool startLine;
        int wheels, propellers;
    } cases[] = {
        {0, Car::TYPE_PLAYER, false, 2, 0}, {6, Car::TYPE_PLAYER, false, 2, 0}, {0, Car::TYPE_CPU, false, 0, 0},
        {6, Car::TYPE_CPU, false, 0, 0},    {0, Car::TYPE_CPU, true, 2, 0},     {1, Car::TYPE_PLAYER, false, 0, 1},
        {5, Car::TYPE_CPU, false, 0, 1},    {2, Car::TYPE_PLAYER, false, 0, 0}, {3, Car::TYPE_CPU, true, 0, 0},
        {4, Car::TYPE_PLAYER, false, 2, 0}, {4, Car::TYPE_CPU, false, 2, 0},    {4, Car::TYPE_REMOTE, false, 2, 0},
    };
    qzk_test::useScreenProjection();
    for (const Case& c : cases) {
        newRace();
        Car& car = kart(c.carId, c.type);
        ASSERT_NE(rendererOf(car).mInfo, nullptr);
        // Speed 1.0: radius 0.5 gives 8192 a second, x 137 = 274, x 57.29578
        // = 15699.08 -> 15699 a wheel; radius 0.25: 548 -> 31398.15 -> 31398.
        car.mBehavior.mSpeed = kOne;
        if (c.startLine) rendererOf(car).EnableStartlineRender(1);
        rendererOf(car).render();
        EXPECT_EQ(rendererOf(car).mWheelAngle, c.wheels * 15699) << c.carId << " type " << c.type;
        EXPECT_EQ(rendererOf(car).mPropellerAngle, c.propellers * 31398) << c.carId << " type " << c.type;
    }
}

// Parts need part 0 of the look and the body's part positions: without
// either nothing is drawn and nothing spins.
TEST_F(CarRendererTest, PartsNeedThePartAndItsPositions) {
    struct Case {
        const char* bodyOptions;
        bool withPart;
        int carId;
    } cases[] = {
        {"", true, 4},                            // no part positions
        {"--part 1 0 0", true, 4},                // only one: the second wheel has none
        {"--part 1 0 0", true, 1},                // the propeller needs one: drawn
        {"--part 1 0 0 --part 2 0 0", false, 4},  // no part
    };
    int caseNo = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(caseNo++);
        TearDown();
        SetUp();
        useTemplates();
        openLooks(c.bodyOptions, c.withPart);
        Car& car = kart(c.carId, Car::TYPE_PLAYER);
        car.mBehavior.mSpeed = kOne;
        qzk_test::useScreenProjection();
        rendererOf(car).render();
        if (c.carId == 1) EXPECT_EQ(rendererOf(car).mPropellerAngle, 31398);
        else if (std::string(c.bodyOptions) == "--part 1 0 0") EXPECT_EQ(rendererOf(car).mWheelAngle, 15699);
        else EXPECT_EQ(rendererOf(car).mWheelAngle, 0);
    }
}

// A computer kart shows its driver only at the start line (the driver's
// colour is set just before it is drawn); the start line switches to body 1
// and back. A player's look has no body 1 and keeps its race body.
TEST_F(CarRendererTest, ComputerDriverOnlyAtTheStartLine) {
    useTemplates();
    openLooks();
    Car& cpu = kart(4, Car::TYPE_CPU);
    qzk_test::useScreenProjection();
    cpu.mDriver->setAmbientColor(0x1234);
    rendererOf(cpu).render();
    EXPECT_EQ(cpu.mDriver->getRenderContext().mValues[1], 0x1234u);
    rendererOf(cpu).EnableStartlineRender(1);
    EXPECT_EQ(rendererOf(cpu).mInfo->getBody(), rendererOf(cpu).mInfo->getBody(EBIT_StartLine));
    rendererOf(cpu).render();
    EXPECT_EQ(cpu.mDriver->getRenderContext().mValues[1], 0xFBFFu);
    rendererOf(cpu).EnableStartlineRender(0);
    EXPECT_EQ(rendererOf(cpu).mInfo->getBody(), rendererOf(cpu).mInfo->getBody(EBIT_Race));

    Car& player = kart(4, Car::TYPE_PLAYER);
    player.mDriver->setAmbientColor(0x1234);
    rendererOf(player).render();
    EXPECT_EQ(player.mDriver->getRenderContext().mValues[1], 0xFBFFu);
    // The kart menu's colour field.
    rendererOf(player).mDisplayFlag = CarRenderer::FLAG_MENU;
    rendererOf(player).mAmbientColor = 0xCB14;
    draw(player);
    EXPECT_EQ(player.mDriver->getRenderContext().mValues[1], 0xCB14u);
    rendererOf(player).EnableStartlineRender(1);
    ASSERT_NE(rendererOf(player).mInfo->getBody(), nullptr);
    EXPECT_EQ(rendererOf(player).mInfo->getBody(), rendererOf(player).mInfo->getBody(EBIT_Race));
    qzk_test::clearScreen(qzk_test::kBlack);
    draw(player);
    EXPECT_EQ(qzk_test::readPixel(30, 30).r, 255);
}

// "Effect_DarkColorDepth" 0.5: a kart whose driver is dark reads back at
// half brightness, at full alpha without blinking; otherwise unchanged.
TEST_F(CarRendererTest, DarkKartReadsBackAtHalfBrightness) {
    useTemplates();
    openLooks();
    qzk_test::useScreenProjection();
    for (Car::EType type : {Car::TYPE_PLAYER, Car::TYPE_CPU}) {
        Car& car = kart(2, type);
        qzk_test::clearScreen(qzk_test::kBlack);
        draw(car);
        const auto lit = qzk_test::readPixel(30, 30);
        EXPECT_EQ(lit.r, 255);
        EXPECT_EQ(lit.a, 255);
        car.set_dark(true);
        qzk_test::clearScreen(qzk_test::kBlack);
        draw(car);
        const auto dark = qzk_test::readPixel(30, 30);
        EXPECT_NEAR(dark.r, 128, 1) << "type " << type;
        EXPECT_EQ(dark.g, 0);
        EXPECT_EQ(dark.a, 255);
        car.set_dark(false);
        qzk_test::clearScreen(qzk_test::kBlack);
        draw(car);
        EXPECT_EQ(qzk_test::readPixel(30, 30).r, 255);
        // The environment is back to plain modulation afterwards.
        GLint mode = 0;
        glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
        EXPECT_EQ(mode, GL_MODULATE);
    }
}

// The art viewer's drawing sets no texture environment: a dark kart keeps
// its full colour there, and the matrix stack is left as found.
TEST_F(CarRendererTest, ArtToolDrawingSetsNoTextureEnvironment) {
    useTemplates();
    openLooks();
    Car& car = kart(4, Car::TYPE_PLAYER);
    car.set_dark(true);
    qzk_test::useScreenProjection();
    qzk_test::clearScreen(qzk_test::kBlack);
    glDisable(GL_CULL_FACE);
    GLint depth = 0, after = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    rendererOf(car).renderForArtTool();
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &after);
    EXPECT_EQ(after, depth);
    EXPECT_EQ(qzk_test::readPixel(30, 30).r, 255);
    qzk_test::clearScreen(qzk_test::kBlack);
    draw(car);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &after);
    EXPECT_EQ(after, depth);
    EXPECT_NEAR(qzk_test::readPixel(30, 30).r, 128, 1);
}

// Power-up looks that log what the renderer asks of them.
struct LogEffect : CarEffectLook {
    LogEffect(std::vector<std::string>& l, const char* n) : log(l), name(n) {}
    ~LogEffect() override { log.push_back(name + " deleted"); }
    void update(fx32 dt) override { log.push_back(name + " update " + std::to_string(dt)); }
    void render() override { log.push_back(name + " render"); }
    std::vector<std::string>& log;
    std::string name;
};
struct LogAnchor : CarAnchorLook {
    explicit LogAnchor(std::vector<std::string>& l) : log(l) {}
    ~LogAnchor() override { log.push_back("anchor deleted"); }
    void init(TextureManager* t) override { log.push_back(t != nullptr ? "anchor init" : "anchor init null"); }
    const ModelData* GetModel(CarDriverInfo::DriverType type) const override {
        log.push_back("anchor model " + std::to_string(int(type)));
        return nullptr;
    }
    void release() override { log.push_back("anchor release"); }
    std::vector<std::string>& log;
};
struct LogLooks : CarPowerUpLooks {
    CarEffectLook* createBubbleShield(Car*, TextureManager*) override { return new LogEffect(log, "shield"); }
    CarEffectLook* createLightningHit(Car*, TextureManager*) override { return new LogEffect(log, "strike"); }
    CarAnchorLook* createAnchorResource() override { return new LogAnchor(log); }
    std::vector<std::string> log;
};

// A race scene with the test's texture manager while the test runs.
struct SceneScope {
    Scene scene;
    explicit SceneScope(TextureManager* textures) {
        scene.mTextureManager = textures;
        gScene = &scene;
    }
    ~SceneScope() { gScene = nullptr; }
};

const std::string kHookTree =
    "<resource name=\"tracks\"><resource name=\"trackobjectconfig\"><resource name=\"turnaroundhook\">"
    "<fileid name=\"model\">1</fileid><resource name=\"textures\"><array name=\"texture\" type=\"resource\">"
    "<resource><array name=\"name\" type=\"fileid\"><item>0</item></array></resource></array></resource>"
    "</resource></resource></resource>";

// In a race the looks of a registered maker are made for every kart, and
// each is used only while the kart shows it: the shield while the kart has
// one, the strike hit while its flag or time runs, the anchor model while
// it trails one. The player's kart loads the turn-around hook.
TEST_F(CarRendererTest, PowerUpLooksAndTheHookInARace) {
    useTemplates();
    // File 1, after the red texture.
    archive->addModel("hook.bin", {racefix::meshText({{100, 100, 140, 140, 0}}, {0})});
    openLooks("--part 1 0 0 --part -1 0 0", true, kHookTree);
    LogLooks looks;
    CarPowerUpLooks::registerLooks(&looks);
    {
        SceneScope race(manager.get());
        Car& car = kart(4, Car::TYPE_PLAYER);
        car.mDriverType = CarDriverInfo::DriverType(3);
        CarRenderer& r = rendererOf(car);
        EXPECT_EQ(looks.log, (std::vector<std::string>{"anchor init"}));
        looks.log.clear();
        qzk_test::useScreenProjection();
        r.update(kFrame30);
        draw(car);
        r.renderTransparentSFX();
        EXPECT_EQ(looks.log, std::vector<std::string>{});
        car.mBehavior.mBubbleShield = 1;
        car.mStrikeLook = 1;
        car.mBehavior.mAnchorDrag = 1;
        r.update(kFrame30);
        draw(car);
        r.renderTransparentSFX();
        EXPECT_EQ(looks.log, (std::vector<std::string>{"shield update 137", "strike update 137", "strike render",
                                                       "anchor model 3", "shield render"}));
        looks.log.clear();
        car.mStrikeLook = 0;
        car.mDarkTime = 10;
        r.update(kFrame30);
        EXPECT_EQ(looks.log, (std::vector<std::string>{"shield update 137", "strike update 137"}));

        // The hook: loaded for the player's kart, drawn only on request.
        ASSERT_NE(r.mHookModel, nullptr);
        EXPECT_EQ(r.mHookTextures, manager.get());
        qzk_test::clearScreen(qzk_test::kBlack);
        draw(car);
        EXPECT_EQ(qzk_test::readPixel(120, 120), qzk_test::kBlack);
        glDisable(GL_CULL_FACE);
        r.renderTurnAroundHook();
        EXPECT_EQ(qzk_test::readPixel(120, 120).r, 255);

        Car& cpu = kart(4, Car::TYPE_CPU);
        EXPECT_EQ(rendererOf(cpu).mHookModel, nullptr);
        EXPECT_NE(rendererOf(cpu).mBSRenderer, nullptr);
        looks.log.clear();
        karts.clear();
        EXPECT_EQ(looks.log,
                  (std::vector<std::string>{"shield deleted", "strike deleted", "anchor release", "anchor deleted",
                                            "shield deleted", "strike deleted", "anchor release", "anchor deleted"}));
    }
    CarPowerUpLooks::registerLooks(nullptr);
    // No maker, or no race: no looks.
    {
        SceneScope race(manager.get());
        EXPECT_EQ(rendererOf(kart(4, Car::TYPE_PLAYER)).mBSRenderer, nullptr);
    }
    CarPowerUpLooks::registerLooks(&looks);
    Car& menu = kart(4, Car::TYPE_PLAYER);
    EXPECT_EQ(rendererOf(menu).mBSRenderer, nullptr);
    EXPECT_EQ(rendererOf(menu).mHookModel, nullptr);
    CarPowerUpLooks::registerLooks(nullptr);
}

// A race scene with a collision world that files the karts given to it, as
// the kart's frame step after collision needs.
struct FramedScene {
    Scene scene;
    CollisionManager world;
    FramedScene() {
        scene.mCollideWorld = &world;
        gScene = &scene;
    }
    ~FramedScene() { gScene = nullptr; }
    void file(Car& car) { world.RegisterCEntity(&car); }
};

// Seen side on at 20 pixels a unit: x 0 .. 16 to the right, y -2 .. 10 up,
// so world height y is screen row (10 - y) x 20.
void useSideView() {
    glViewport(0, 0, qzk_test::kScreenWidth, qzk_test::kScreenHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrthox(0, 16 << 16, -(2 << 16), 10 << 16, -(8 << 16), 8 << 16);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// The red rows of column x between rows from and to: the first and the last,
// (-1, -1) when none.
std::pair<int, int> redRows(int x, int from, int to) {
    std::pair<int, int> rows{-1, -1};
    for (int y = from; y <= to; ++y) {
        if (qzk_test::readPixel(x, y).r < 128) continue;
        if (rows.first < 0) rows.first = y;
        rows.second = y;
    }
    return rows;
}

// A body 2.0 square standing on the road (y 0) at x 4.0 covers rows 160 to
// 200 of column 100. Shielded, the kart floats 0.5 + 0.25 sin(pi t) higher
// after its frame step: 0.75 (15 rows) at 0.5 s, 0.25 (5 rows) at 1.5 s.
TEST_F(CarRendererTest, AShieldedKartIsDrawnFloatingOverTheRoad) {
    useTemplates();
    openLooks("--part 1 0 0 --part -1 0 0", true, "", racefix::Quad{0, 0, 2, 2, 0});
    FramedScene framed;
    Car& car = kart(0, Car::TYPE_CPU);
    framed.file(car);
    car.mBehavior.mPosition = Vector3Fx(4 * kOne, 0, 0);
    const auto drawnRows = [&car] {
        car.updateAfterCollision(kFrame30, &car);
        useSideView();
        qzk_test::clearScreen(qzk_test::kBlack);
        glDisable(GL_CULL_FACE);
        car.render();
        return redRows(100, 100, 230);
    };
    const auto near = [](std::pair<int, int> got, int top, int bottom) {
        return std::abs(got.first - top) <= 1 && std::abs(got.second - bottom) <= 1;
    };
    std::pair<int, int> rows = drawnRows();
    EXPECT_TRUE(near(rows, 160, 200)) << "on the road: rows " << rows.first << " to " << rows.second;
    car.mBehavior.castBubbleShield();
    car.mBehavior.mBubbleTime = 2048;
    rows = drawnRows();
    EXPECT_TRUE(near(rows, 145, 185)) << "0.75 up: rows " << rows.first << " to " << rows.second;
    car.mBehavior.mBubbleTime = 6144;
    rows = drawnRows();
    EXPECT_TRUE(near(rows, 155, 195)) << "0.25 up: rows " << rows.first << " to " << rows.second;
}

// A chase camera that shows a set view in a set placement mode.
class ViewCamera : public CarCamera {
public:
    ViewCamera(int view, int mode) : mView(view), mMode(mode) {}
    void reset(Boolean) override {}
    void setAttachedCar(Car*) override {}
    void updateReady(fx32) override {}
    void update(fx32) override {}
    fx32 getStartLineCameraDuration() const override { return 0; }
    int getViewSelector() const override { return mView; }
    int getMode() const override { return mMode; }
    int mView, mMode;
};

// The player's kart is drawn except from its own driver's view (view 2)
// while the camera is not flying its position curve (mode 2); a computer
// kart, or a kart without a camera, is always drawn.
TEST_F(CarRendererTest, ThePlayersKartIsLeftOutOfItsOwnDriversView) {
    useTemplates();
    openLooks();
    struct Case {
        Car::EType type;
        int view, mode;  // -1: no camera
        bool drawn;
    };
    const Case cases[] = {
        {Car::TYPE_PLAYER, -1, -1, true}, {Car::TYPE_PLAYER, 0, 1, true},  {Car::TYPE_PLAYER, 1, 0, true},
        {Car::TYPE_PLAYER, 2, 0, false},  {Car::TYPE_PLAYER, 2, 1, false}, {Car::TYPE_PLAYER, 2, 3, false},
        {Car::TYPE_PLAYER, 2, 2, true},   {Car::TYPE_PLAYER, 0, 2, true},  {Car::TYPE_CPU, 2, 1, true},
    };
    qzk_test::useScreenProjection();
    for (size_t c = 0; c < std::size(cases); ++c) {
        newRace();
        Car& car = kart(0, cases[c].type);
        if (cases[c].view >= 0) car.mCameraBehavior = new ViewCamera(cases[c].view, cases[c].mode);
        qzk_test::clearScreen(qzk_test::kBlack);
        glDisable(GL_CULL_FACE);
        car.render();
        EXPECT_EQ(qzk_test::readPixel(30, 30).r, cases[c].drawn ? 255 : 0) << "case " << c;
    }
}

// The roll turns the body about its pivot point (the point stays where it
// is), then the orientation and the position apply: a quarter turn about z
// with the pivot at (1, 0, 0) and the kart at (5, 0, 0) leaves the pivot at
// (6, 0, 0) and takes (2, 0, 0) to (6, 1, 0).
TEST(CarTransform, RollTurnsAboutThePivotPoint) {
    CarRenderer r;
    r.mPosition = Vector3Fx(5 * kOne, 0, 0);
    r.mRollOn = True;
    r.mRollPivot = Vector3Fx(kOne, 0, 0);
    MTX_RotZ33_(&r.mRoll, kOne, 0);
    const MtxFx43 k = r.kartTransform();
    struct Case {
        VecFx32 in, out;
    } cases[] = {
        {{kOne, 0, 0}, {6 * kOne, 0, 0}},
        {{2 * kOne, 0, 0}, {6 * kOne, kOne, 0}},
        {{kOne, 0, 3 * kOne}, {6 * kOne, 0, 3 * kOne}},
    };
    for (const Case& c : cases) {
        VecFx32 out;
        MTX_MultVec43(&c.in, &k, &out);
        EXPECT_EQ(out.x, c.out.x);
        EXPECT_EQ(out.y, c.out.y);
        EXPECT_EQ(out.z, c.out.z);
    }
    // The second orientation acts before the orientation: a quarter turn
    // about z, then one about y (x to -z) takes (1, 0, 0) to (0, 1, 0).
    r.mRollOn = False;
    r.mPosition = Vector3Fx();
    r.mSecondFrameOn = True;
    MTX_RotZ33_(&r.mSecondFrame, kOne, 0);
    MTX_RotY33_(&r.mBodyFrame, kOne, 0);
    VecFx32 out;
    const VecFx32 in{kOne, 0, 0};
    const MtxFx43 k2 = r.kartTransform();
    MTX_MultVec43(&in, &k2, &out);
    EXPECT_EQ(out.x, 0);
    EXPECT_EQ(out.y, kOne);
    EXPECT_EQ(out.z, 0);
}

// Flag bit 1 shakes each coordinate within "shakingextent"; without it the
// position stays. The boost bit leaves the others alone. The driver jitter
// is (0, shake x 0.1, 0).
TEST(CarRendererMembers, ShakingBoostAndJitter) {
    CarRenderer r;
    const fx32 saved = CarRenderer::sParamShakingExtent;
    CarRenderer::sParamShakingExtent = kOne;
    r.mPosition = Vector3Fx(10 * kOne, 20 * kOne, 30 * kOne);
    r.doShaking();
    EXPECT_EQ(r.mPosition.x, 10 * kOne);
    EXPECT_EQ(r.mPosition.z, 30 * kOne);
    r.mDisplayFlag = CarRenderer::FLAG_SHAKE | CarRenderer::FLAG_MENU;
    bool moved = false;
    for (int k = 0; k < 50; ++k) {
        r.mPosition = Vector3Fx(10 * kOne, 20 * kOne, 30 * kOne);
        r.doShaking();
        ASSERT_LE(std::abs(r.mPosition.x - 10 * kOne), kOne);
        ASSERT_LE(std::abs(r.mPosition.y - 20 * kOne), kOne);
        ASSERT_LE(std::abs(r.mPosition.z - 30 * kOne), kOne);
        moved = moved || r.mPosition.x != 10 * kOne;
        r.doCarBodyShaking();
        ASSERT_EQ(r.mDriverJitter.x, 0);
        ASSERT_EQ(r.mDriverJitter.z, 0);
        ASSERT_LE(std::abs(r.mDriverJitter.y), 410);
    }
    EXPECT_TRUE(moved);
    r.setDrawBoost(True);
    EXPECT_EQ(r.mDisplayFlag, CarRenderer::FLAG_SHAKE | CarRenderer::FLAG_MENU | CarRenderer::FLAG_BOOST);
    r.setDrawBoost(False);
    EXPECT_EQ(r.mDisplayFlag, CarRenderer::FLAG_SHAKE | CarRenderer::FLAG_MENU);
    EXPECT_EQ(r.getWheel(Wheel::REAR_LEFT), nullptr);
    Wheel wheels[4];
    r.mWheels = wheels;
    EXPECT_EQ(r.getWheel(Wheel::REAR_LEFT), &wheels[2]);
    EXPECT_EQ(r.getGroundPos(), 0);  // no look
    CarRenderer::sParamShakingExtent = saved;
}

}  // namespace kartdraw
