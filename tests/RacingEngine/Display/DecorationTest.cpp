// Track decorations: the up-down swing, texture scroll and spin steps of an
// animated model against hand-worked numbers at 60 Hz (dt 68 raw), reading
// their records from a tool-built tree; sprites' records, visibility and
// queueing; models with and without textures; the sky box's file ids.
#include <gtest/gtest.h>

#include <GLES/gl.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "General/RenderSystem/GL/GLPort.h"
#include "General/RenderSystem/GL/GLTextureManager.h"
#include "Platform/Control/GLObserve.h"
#include "RaceDisplayConfig.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Display/BillboardObject.h"
#include "RacingEngine/Display/BillboardService.h"
#include "RacingEngine/Display/Camera/CameraManager.h"
#include "RacingEngine/Display/Camera/RaceCamera.h"
#include "RacingEngine/Display/DynamicObject.h"
#include "RacingEngine/Display/SkyBox.h"
#include "RacingEngine/Display/TextureAnimator.h"
#include "RacingEngine/Display/TextureManager.h"
#include "tests/RacingEngine/Display/RaceArchive.h"
#include "tests/Support/GLTestSupport.h"
#include "tests/Support/TestSupport.h"

namespace {

// Builds small resource trees of decoration records, opens them through a temporary race archive,
// and drives DynamicObject, BillboardObject and SkyBox against them, checking fixed-point state
// after hand-counted update steps. kUnit is 1.0 in that fixed point, 4096 raw. open must run
// before record or dynamic, because both read the "deco" array from the global resource root and
// dynamic passes the TextureManager that open creates. Objects made by dynamic are owned by the
// fixture's vector, so their references last the whole test. TearDown destroys them before the
// manager and then expects the global GL texture manager to be empty, so every test must release
// what it loads.
constexpr fx32 kUnit = 4096;
// One 60 Hz frame in the same 12-bit fixed point, so each hand-worked step below is (68 x rate +
// 2048) >> 12, rounded to nearest.
constexpr long kDt = 68;  // 1/60 s

using racefix::RaceArchive;

// Each helper wraps one typed member in the tree markup. fx passes its value as text, so the
// archive build turns decimals such as "2.0" into the raw values the assertions compare, for
// example 2 x kUnit.
std::string fx(const char* name, const std::string& v) {
    return "<fx32 name=\"" + std::string(name) + "\">" + v + "</fx32>";
}
std::string i32(const char* name, int v) {
    return "<int32 name=\"" + std::string(name) + "\">" + std::to_string(v) + "</int32>";
}
std::string fileId(const char* name, int v) {
    return "<fileid name=\"" + std::string(name) + "\">" + std::to_string(v) + "</fileid>";
}

class DecorationTest : public qzk_test::GLContextTest {
protected:
    void SetUp() override {
        qzk_test::GLContextTest::SetUp();
        // GGLState is a static shared by every test in the process, so each test starts from a
        // fresh state block.
        GLPort::GGLState = GLPort::GLStateBlock(0);
        archive = std::make_unique<RaceArchive>(folder.path());
    }
    void TearDown() override {
        // Order matters here. The objects were initialised with the manager and go first, then the
        // manager itself. Only then can the global texture count be expected to be zero, and the
        // archive is dropped last.
        objects.clear();
        manager.reset();
        EXPECT_EQ(gxGetTextureManager()->count(), 0u);
        archive.reset();
    }
    // Opens the archive with the records as "deco" entries.
    void open(const std::vector<std::string>& records, const std::string& more = "") {
        // The records become the elements of array "all" inside resource "deco". The more string
        // is appended after it at the root, which is how the sky box test adds its own "skybox"
        // resource.
        std::string tree = "<resource name=\"deco\"><array name=\"all\" type=\"resource\">";
        for (const std::string& r : records) tree += "<resource>" + r + "</resource>";
        archive->setTree(tree + "</array></resource>" + more);
        ASSERT_TRUE(archive->open());
        // The manager is made only after the archive opens and is bound to the fixture's animator.
        // Each open replaces it.
        manager = std::make_unique<TextureManager>(&animator);
    }
    const SResource* record(int k) const {
        // Reads record k of "deco"/"all" from the process-wide resource root that open set up.
        return SResources::sResource->getRoot()->getResource(MemberName("deco"))->getResource(MemberName("all"), k);
    }
    DynamicObject& dynamic(int k) {
        // Each object sits on the heap, so the returned reference stays valid when later
        // push_backs reallocate the vector.
        objects.push_back(std::make_unique<DynamicObject>());
        objects.back()->init(record(k), manager.get());
        return *objects.back();
    }

    qzk_test::TempFolder folder;
    std::unique_ptr<RaceArchive> archive;
    TextureAnimator animator;
    std::unique_ptr<TextureManager> manager;
    std::vector<std::unique_ptr<DynamicObject>> objects;
};

// An up-down mover has movetype 2. Its model file id is -1, so no model loads and only the motion
// is under test.
std::string swing(const std::string& speed, const std::string& accel, const std::string& bound, int direction = 0) {
    return i32("movetype", 2) + i32("updowndirection", direction) + fx("updownspeed", speed) +
           fx("updownaccel", accel) + fx("updownbound", bound) + fileId("model", -1);
}

// Speed 1.0 (v = 2.0), acceleration 2.0: peak (2.0 x 2.0) / 4.0 = 1.0. The
// first step moves by (68 x 8192 + 2048) >> 12 = 136; the object is held at
// exactly 1.0 and then swings down to -4033 raw, never quite -1.0 with the
// rounded steps.
TEST_F(DecorationTest, UpDownSwingsBetweenThePeaks) {
    // Three records are opened: the worked case, the same motion bounded at 0.5, and the worked
    // case with direction 1.
    open({swing("1.0", "2.0", "2.0"), swing("1.0", "2.0", "0.5"), swing("1.0", "2.0", "2.0", 1)});
    DynamicObject& a = dynamic(0);
    EXPECT_EQ(a.peakHeight, kUnit);
    // The velocity is twice the speed field, so speed 1.0 gives 8192 raw.
    EXPECT_EQ(a.updownVelocity, 2 * kUnit);
    a.update(kDt, nullptr);
    EXPECT_EQ(a.updownOffset, 136);
    fx32 high = a.updownOffset, low = a.updownOffset;
    // 600 frames at dt 68 cover about ten seconds of motion. The loop keeps the highest and lowest
    // offsets reached.
    for (int f = 0; f < 600; ++f) {
        a.update(kDt, nullptr);
        high = std::max(high, a.updownOffset);
        low = std::min(low, a.updownOffset);
    }
    EXPECT_EQ(high, kUnit);
    EXPECT_EQ(low, -4033);

    // Bound 0.5: reflected at +-0.5 with the velocity turned before the peak.
    DynamicObject& b = dynamic(1);
    high = low = 0;
    int turns = 0;
    for (int f = 0; f < 600; ++f) {
        // The velocity is sampled before the step, so a sign change inside one update counts as
        // one turn. A step that lands exactly on zero counts on neither side.
        const fx32 before = b.updownVelocity;
        b.update(kDt, nullptr);
        high = std::max(high, b.updownOffset);
        low = std::min(low, b.updownOffset);
        if ((before > 0 && b.updownVelocity < 0) || (before < 0 && b.updownVelocity > 0)) ++turns;
    }
    // Reflection keeps the offset within plus or minus 2048 (0.5). The 200-raw margins show it
    // still comes close to the bound on both sides.
    EXPECT_LE(high, 2048);
    EXPECT_GE(low, -2048);
    EXPECT_GT(high, 2048 - 200);
    EXPECT_LT(low, -2048 + 200);
    EXPECT_GE(turns, 4);

    // A non-zero direction starts downward.
    DynamicObject& c = dynamic(2);
    c.update(kDt, nullptr);
    // This is the same first step of 136 as record 0, mirrored by direction 1.
    EXPECT_EQ(c.updownOffset, -136);
}

TEST_F(DecorationTest, ZeroAccelerationIsReportedOnceAndRests) {
    open({swing("1.0", "0", "2.0")});
    DynamicObject* d = nullptr;
    // The division warning is printed during init, while the record is read. The loop counts every
    // occurrence, not just its presence, so a repeated message would fail.
    const std::string out = qzk_test::captureStdout([&] { d = &dynamic(0); });
    size_t n = 0;
    for (size_t at = out.find("Division by zero"); at != std::string::npos; at = out.find("Division by zero", at + 1))
        ++n;
    EXPECT_EQ(n, 1u);
    // With zero acceleration the peak is set to 0, and ten updates then leave the offset at 0.
    EXPECT_EQ(d->peakHeight, 0);
    for (int f = 0; f < 10; ++f) d->update(kDt, nullptr);
    EXPECT_EQ(d->updownOffset, 0);
}

std::string scroll(const std::string& maxSpeed, const std::string& accel) {
    return i32("movetype", 0) + i32("textureanimdirection", 1) + fx("textureanimmaxspeedhorizontal", maxSpeed) +
           fx("textureanimaccelhorizontal", accel) + fileId("model", -1);
}

// Speed 4.0 adds (16384 x 68 + 2048) >> 12 = 272 a frame; 1928 x 272 =
// 524416 passes 128.0 (524288) and wraps to 128.
TEST_F(DecorationTest, ScrollWrapsAndSweepsBetweenItsLimits) {
    // Record 0 scrolls at a constant 4.0. Record 1 also accelerates, so its speed sweeps between
    // plus and minus 4.0.
    open({scroll("4.0", "0"), scroll("4.0", "2.0")});
    DynamicObject& a = dynamic(0);
    for (int f = 0; f < 1927; ++f) a.update(kDt, nullptr);
    // 1927 x 272 = 524144, just under 128.0 (524288), so no wrap has happened yet.
    EXPECT_EQ(a.scrollOffset[0], 524144);
    a.update(kDt, nullptr);
    EXPECT_EQ(a.scrollOffset[0], 128);
    // With acceleration 0 the speed stays at the record's maximum.
    EXPECT_EQ(a.scrollSpeed[0], 4 * kUnit);

    // Acceleration 2.0 adds 136 a frame: 16520 is held at 16384 and the
    // acceleration turns; then 16248, 16112, ... 16384 - 136 k, below -4.0
    // at k = 241 (-16392), held at -16384.
    DynamicObject& b = dynamic(1);
    b.update(kDt, nullptr);
    EXPECT_EQ(b.scrollSpeed[0], 16384);
    EXPECT_EQ(b.currentScrollAccel[0], -2 * kUnit);
    // The loop's k is the k of the comment above. Each frame subtracts 136 until frame 241 would
    // pass -4.0 and is clamped instead.
    for (int k = 1; k <= 241; ++k) {
        b.update(kDt, nullptr);
        const fx32 want = k < 241 ? 16384 - 136 * k : -16384;
        ASSERT_EQ(b.scrollSpeed[0], want) << k;
    }
    // The clamp at -4.0 turns the acceleration back to +2.0, so the next frame climbs by 136 from
    // -16384.
    EXPECT_EQ(b.currentScrollAccel[0], 2 * kUnit);
    b.update(kDt, nullptr);
    EXPECT_EQ(b.scrollSpeed[0], -16384 + 136);
}

TEST_F(DecorationTest, SpinWrapsIntoOneTurn) {
    open({i32("movetype", 1) + i32("rotationdirection", 0) + fx("rotationspeed", "10.0") + fileId("model", -1),
          i32("movetype", 1) + i32("rotationdirection", 1) + fx("rotationspeed", "20.0") + fileId("model", -1),
          i32("movetype", 1) + i32("rotationdirection", 2) + fx("rotationspeed", "20.0") + fileId("model", -1)});
    DynamicObject& down = dynamic(0);
    // A dt of kUnit makes one update move by exactly the speed. Direction 0 takes 10.0 off 0,
    // which wraps to 350.
    down.update(kUnit, nullptr);
    EXPECT_EQ(down.spinAngle, 350 * kUnit);
    DynamicObject& up = dynamic(1);
    // Starting at 350, adding 20 gives 370, and wrapping into one turn leaves 10.
    up.spinAngle = 350 * kUnit;
    up.update(kUnit, nullptr);
    EXPECT_EQ(up.spinAngle, 10 * kUnit);
    DynamicObject& still = dynamic(2);
    // Direction 2 does not spin: the angle stays 0 even with speed 20.
    still.update(kUnit, nullptr);
    EXPECT_EQ(still.spinAngle, 0);
}

// Models: an invalid file id leaves none (traced); without "textures" no
// nodes and nothing drawn; with them one node per range.
TEST_F(DecorationTest, ModelsTexturesAndTheSkyBox) {
    const int red = archive->addSolidTexture("red", {255, 0, 0, 255});
    // One mesh holds two rectangles, both on material 0, and the material table maps material 0 to
    // texture entry 0.
    const int model = archive->addModel("m.bin", {racefix::meshText({{10, 10, 50, 50, 0}, {60, 10, 90, 50, 0}}, {0})});
    // A "textures" member with one entry naming the red file gives material 0 its texture. Only
    // record 1 carries it.
    const std::string textures =
        "<resource name=\"textures\"><array name=\"texture\" type=\"resource\"><resource>"
        "<array name=\"name\" type=\"fileid\"><item>" +
        std::to_string(red) + "</item></array></resource></array></resource>";
    // Sky box slot 0 holds file id -1 and slot 1 holds the model.
    const std::string sky = "<resource name=\"skybox\"><array name=\"model\" type=\"fileid\"><item>-1</item><item>" +
                            std::to_string(model) + "</item></array></resource>";
    open({i32("movetype", 0) + fileId("model", model), i32("movetype", 0) + fileId("model", model) + textures,
          i32("movetype", 0) + fileId("model", -1)},
         sky);
    DynamicObject& bare = dynamic(0);
    ASSERT_NE(bare.model(), nullptr);
    EXPECT_TRUE(bare.nodes().empty());
    DynamicObject& textured = dynamic(1);
    ASSERT_EQ(textured.nodes().size(), 2u);
    EXPECT_NE(textured.nodes()[0].texture, 0u);
    DynamicObject* none = nullptr;
    EXPECT_NE(qzk_test::captureStdout([&] { none = &dynamic(2); }).find("invalid model file id"), std::string::npos);
    EXPECT_EQ(none->model(), nullptr);

    const auto shot = qzk_test::screenShot([&] {
        bare.render();
        none->render();
    });
    // Every pixel stays black, so neither the untextured model nor the missing one draws anything.
    EXPECT_EQ(std::count(shot.begin(), shot.end(), qzk_test::kBlack), long(shot.size()));
    const auto drawn = qzk_test::screenShot([&] { textured.render(); });
    // Both rectangles, around (30,30) and (75,30), come out red from the one texture entry.
    EXPECT_EQ(qzk_test::pixelAt(drawn, 30, 30), qzk_test::kRed);
    EXPECT_EQ(qzk_test::pixelAt(drawn, 75, 30), qzk_test::kRed);

    SkyBox skyZero, skyOne;
    // Slot 0's -1 is reported as invalid and leaves no model. Slot 1 loads.
    EXPECT_NE(qzk_test::captureStdout([&] { skyZero.load(manager.get(), 0); }).find("invalid model file id"),
              std::string::npos);
    EXPECT_EQ(skyZero.model(), nullptr);
    skyOne.load(manager.get(), 1);
    EXPECT_NE(skyOne.model(), nullptr);
}

// A sprite record with only a position and a texture: size and rectangle
// read as 0; it queues only when visible, textured and a service is set.
TEST_F(DecorationTest, SpriteRecordsVisibilityAndQueueing) {
    const int red = archive->addSolidTexture("red", {255, 0, 0, 255});
    // Record 0 has a position and a texture. Record 1 adds a width and has texture id -1.
    open({fx("x", "0") + fx("y", "0") + fx("z", "-20.0") + fileId("texture", red),
          fx("x", "0") + fx("y", "0") + fx("z", "-20.0") + fx("width", "2.0") + fileId("texture", -1)});
    // The far cull plane at 100 lies beyond the sprites at z -20.
    ASSERT_TRUE(racedisplay_test::useConfiguration({{"Camera", {{"CullFarPlane_Far", "float", "100"}}},
                                                    {"Billboard", {{"MinBillboardPoolSize", "unsigned int", "4"}}}}));
    BillboardObject textured, bare;
    textured.init(record(0), manager.get());
    bare.init(record(1), manager.get());
    EXPECT_EQ(textured.width, 0);
    EXPECT_EQ(textured.height, 0);
    EXPECT_EQ(textured.uv.uEnd, 0);
    EXPECT_EQ(textured.position.z, -20 * kUnit);
    EXPECT_NE(textured.GetTextureId(), 0u);
    EXPECT_EQ(bare.width, 2 * kUnit);
    EXPECT_EQ(bare.GetTextureId(), 0u);

    RaceCamera camera(False);
    camera.setAll({0, 0, 0}, {0, 0, kUnit}, {0, kUnit, 0}, {kUnit, 0, 0});
    camera.calculate();
    textured.update(0, &camera);
    bare.update(0, &camera);
    // Record 0, at z -20, is in front of this camera and inside the far plane.
    EXPECT_TRUE(bool(textured.visible));

    // The camera manager and the billboard service are set up before anything is queued, and they
    // are torn down in reverse order after the check.
    CameraManager::init();
    BillboardService service;
    service.Initialize();
    textured.render(False);  // no service set: nothing queued, no crash
    SetSceneBillboardService(&service);
    // Only the textured sprite queues. bare has no texture, and the earlier render made before the
    // service was set queued nothing.
    textured.render(False);
    bare.render(False);
    Platform::GLObserve::logDraws(true);
    service.Render();
    Platform::GLObserve::logDraws(false);
    // The log holds exactly one draw, of 6 elements, with the sprite's own texture bound.
    ASSERT_EQ(Platform::GLObserve::drawLog().size(), 1u);
    EXPECT_EQ(Platform::GLObserve::drawLog()[0].count, 6);
    EXPECT_EQ(Platform::GLObserve::drawLog()[0].texture, textured.GetTextureId());
    SetSceneBillboardService(nullptr);
    service.Destroy();
    CameraManager::exit();
    // The sprite's texture pointer is dropped and every manager record is released here, so
    // TearDown finds the global texture count at zero.
    textured.texture = nullptr;
    manager->releaseAll();

    // Behind the eye: not visible.
    BillboardObject behind;
    // With the same camera, z +20 lies on the other side of the eye from record 0 at z -20.
    behind.position = {0, 0, 20 * kUnit};
    behind.update(0, &camera);
    EXPECT_FALSE(bool(behind.visible));
}

}  // namespace
