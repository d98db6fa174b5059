// Crates, static obstacles and picnic tables over archives built with the
// tools: the shared records read from the tree with their textures (and
// given back), a crate without texture, effect nodes too short for their
// element, the crate's placement from entries, and the sprites read back
// by state.
#include <memory>
#include <string>

#include <GLES/gl.h>

#include "General/RenderSystem/GL/GLPort.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Display/BillboardRenderer.h"
#include "RacingEngine/Display/BillboardService.h"
#include "RacingEngine/Display/Camera/Camera.h"
#include "RacingEngine/Display/Camera/CameraManager.h"
#include "RacingEngine/Display/TextureAnimator.h"
#include "RacingEngine/Display/TextureManager.h"
#include "RacingEngine/GamePlay/TrackObject/StaticObstacle.h"
#include "RacingEngine/GamePlay/TrackObject/VOR_Crate.h"
#include "RacingEngine/GamePlay/TrackObject/VOR_PicnicTable.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "RacingEngine/Track/Layout/TrackSection.h"
#include "tests/RacingEngine/Display/RaceArchive.h"
#include "tests/RacingEngine/Display/RaceDisplayConfig.h"
#include "tests/RacingEngine/GamePlay/TrackObject/ObjectTextureTest.h"
#include "tests/RacingEngine/Race/ObjectKit.h"
#include "tests/Support/GLTestSupport.h"
#include "tests/Support/TestSupport.h"

namespace {

constexpr fx32 kUnit = objkit::kOne;

std::string fx(const char* name, const char* value) {
    return std::string("<fx32 name=\"") + name + "\">" + value + "</fx32>";
}
std::string fileId(const char* name, int id) {
    return std::string("<fileid name=\"") + name + "\">" + std::to_string(id) + "</fileid>";
}
// An array of n empty resources.
std::string resources(const char* name, int n) {
    std::string s = std::string("<array name=\"") + name + "\" type=\"resource\">";
    for (int i = 0; i < n; ++i) s += "<resource><int32 name=\"index\">" + std::to_string(i) + "</int32></resource>";
    return s + "</array>";
}

class CrateResourceTest : public ObjectTextureTest {
protected:
    void SetUp() override { ObjectTextureTest::SetUp(); }
    void TearDown() override {
        table.reset();
        crates.reset();
        ObjectTextureTest::TearDown();
    }
    // Four solid textures (crate, two effect frames, table), the crate
    // configuration with the given texture and effect members, the table's
    // with the given effect arrays, and the entries given.
    void open(const std::string& crateTexture, const std::string& frames, int patches = 9, int smokes = 2,
              const std::string& entries = "") {
        crateId = archive->addSolidTexture("crate", {255, 0, 0, 255});
        frame0 = archive->addSolidTexture("frame0", {0, 255, 0, 255});
        frame1 = archive->addSolidTexture("frame1", {0, 0, 255, 255});
        tableId = archive->addSolidTexture("table", {255, 255, 255, 255});
        const std::string texture = crateTexture == "crate" ? fileId("texture", crateId) : crateTexture;
        const std::string effect = frames == "list"
                                       ? "<fileidlist name=\"collectvfx\"><item>" + std::to_string(frame0) +
                                             "</item><item>" + std::to_string(frame1) + "</item></fileidlist>"
                                       : frames;
        archive->setTree("<resource name=\"tracks\"><resource name=\"trackobjectconfig\"><resource name=\"crate\">" +
                         fx("radius", "0.5003") + fx("rotatespeed", "90.0") + fx("reborntime", "4.0") +
                         fx("height", "1.0") + texture + effect + fx("collecteffectintervaltime", "0.25") +
                         "</resource><resource name=\"picnictable\">" + fx("radius", "1.25") +
                         fx("slowdownpercent", "0.75") + fx("size", "3.0") + fileId("textures", tableId) +
                         fx("height", "0.5") + "</resource></resource></resource>" +
                         "<resource name=\"sfx\"><resource name=\"patch\">" + resources("patcharray", patches) +
                         "</resource><resource name=\"smoke\">" + resources("smokearray", smokes) +
                         "</resource></resource>" + "<array name=\"crates\" type=\"resource\">" + entries + "</array>");
        ASSERT_TRUE(archive->open());
        textures = std::make_unique<TextureManager>(&animator);
        crates = std::make_unique<CrateResources>();
        table = std::make_unique<PicnicTableResources>();
        out = qzk_test::captureStdout([&] {
            crates->init(textures.get());
            table->init(textures.get());
        });
    }
    static const SResource* entry(int i) { return entryOf("crates", i); }

    std::unique_ptr<CrateResources> crates;
    std::unique_ptr<PicnicTableResources> table;
    std::string out;
    int crateId = 0, frame0 = 0, frame1 = 0, tableId = 0;
};

TEST_F(CrateResourceTest, TheRecordsReadTheirValuesAndTexturesAndGiveThemBack) {
    open("crate", "list");
    // 0.5003 x 4096 = 2049.2 -> 2049; half of it through a float, truncated
    // toward zero: 1024; height 1.0 -> 4096 + 1024.
    EXPECT_EQ(crates->mRadius, 2049);
    EXPECT_EQ(crates->mCenterHeight, 5120);
    EXPECT_EQ(crates->mRotateSpeed, 90 * kUnit);
    EXPECT_EQ(crates->mRebornTime, 4 * kUnit);
    EXPECT_EQ(crates->mCollectFrameTime, kUnit / 4);
    EXPECT_EQ(crates->mModel, nullptr);
    ASSERT_NE(crates->mTexture, nullptr);
    EXPECT_EQ(crates->mTexture->getFileId(), crateId);
    ASSERT_EQ(crates->mCollectFrames.size(), 2u);
    EXPECT_EQ(crates->mCollectFrames[1]->getFileId(), frame1);
    EXPECT_EQ(table->mRadius, 5 * kUnit / 4);
    EXPECT_EQ(table->mSlowDownPercent, 3 * kUnit / 4);
    EXPECT_EQ(table->mSize, 3 * kUnit);
    EXPECT_EQ(table->mHeight, kUnit / 2);
    ASSERT_NE(table->mTexture, nullptr);
    EXPECT_EQ(table->mTexture->getFileId(), tableId);
    ASSERT_NE(table->mPatchEffect, nullptr);
    EXPECT_EQ(table->mPatchEffect->getInt32(MemberName("index")), 8);
    ASSERT_NE(table->mSmokeEffect, nullptr);
    EXPECT_EQ(table->mSmokeEffect->getInt32(MemberName("index")), 1);
    EXPECT_EQ(textures->getNumTextureInfo(), 4);
    crates->release();
    EXPECT_EQ(textures->getNumTextureInfo(), 1);
    EXPECT_EQ(crates->mTexture, nullptr);
    EXPECT_TRUE(crates->mCollectFrames.empty());
    table->release();
    EXPECT_EQ(textures->getNumTextureInfo(), 0);
    crates->release();  // a second release gives nothing back twice
    table->release();
    EXPECT_EQ(textures->getNumTextureInfo(), 0);
}

TEST_F(CrateResourceTest, ACrateWithoutTextureDrawsTextureZeroAndReleasesNothingForIt) {
    open("", "<array name=\"collectvfx\" type=\"fileid\"><item>2</item></array>");
    EXPECT_EQ(crates->mTexture, nullptr);
    ASSERT_EQ(crates->mCollectFrames.size(), 1u);  // a plain file-id array
    VOR_Crate crate(crates.get());
    StaticObstacle obstacle(nullptr, crates.get());
    EXPECT_EQ(crate.GetTextureId(), 0u);
    EXPECT_EQ(obstacle.GetTextureId(), 0u);
    EXPECT_EQ(textures->getNumTextureInfo(), 2);  // the frame and the table
    crates->release();
    EXPECT_EQ(textures->getNumTextureInfo(), 1);
}

TEST_F(CrateResourceTest, ATextureMissingFromTheArchiveIsNamedAndLeftOut) {
    open(fileId("texture", 4000), "<fileidlist name=\"collectvfx\"></fileidlist>");
    EXPECT_EQ(crates->mTexture, nullptr);
    EXPECT_TRUE(crates->mCollectFrames.empty());
    EXPECT_NE(out.find("Crate: texture file 4000 is not in the archive"), std::string::npos) << out;
}

TEST_F(CrateResourceTest, EffectArraysTooShortForTheirElementLeaveTheNodesNull) {
    struct Case {
        int patches, smokes;
        bool patch, smoke;
    };
    const Case cases[] = {{8, 2, false, true}, {9, 1, true, false}, {0, 0, false, false}};
    for (const Case& c : cases) {
        archive.reset();  // back in the first folder before the next archive
        archive = std::make_unique<racefix::RaceArchive>(folder.path() / std::to_string(c.patches));
        open("crate", "list", c.patches, c.smokes);
        EXPECT_EQ(table->mPatchEffect != nullptr, c.patch) << c.patches;
        EXPECT_EQ(table->mSmokeEffect != nullptr, c.smoke) << c.smokes;
        if (!c.patch) EXPECT_NE(out.find("sfx/patch/patcharray has"), std::string::npos) << out;
        EXPECT_EQ(table->mSize, 3 * kUnit) << "the rest is still read";
        table.reset();
        crates.reset();
        textures.reset();
    }
}

TEST_F(CrateResourceTest, WithoutConfigurationTheRecordsStayEmpty) {
    archive->setTree("<int32 name=\"other\">1</int32>");
    ASSERT_TRUE(archive->open());
    CrateResources c;
    PicnicTableResources t;
    const std::string traces = qzk_test::captureStdout([&] {
        c.init(nullptr);
        t.init(nullptr);
    });
    EXPECT_NE(traces.find("no \"crate\" configuration"), std::string::npos) << traces;
    EXPECT_NE(traces.find("no \"picnictable\" configuration"), std::string::npos) << traces;
    EXPECT_EQ(c.mRadius, 0);
    EXPECT_EQ(t.mTexture, nullptr);
    EXPECT_EQ(t.mPatchEffect, nullptr);
}

TEST_F(CrateResourceTest, EntriesPlaceTheCrateAtItsCentreHeight) {
    objkit::Ring ring;
    open("crate", "list", 9, 2,
         "<resource><int32 name=\"tracksectionindex\">3</int32>" + fx("sidedistance", "1.0") +
             fx("fowarddistance", "4.0") + fx("worldside", "7.0") + fx("worldforward", "8.0") +
             fx("worldheight", "9.0") + "<bool8 name=\"useheight\">true</bool8></resource>" +
             "<resource><int32 name=\"tracksectionindex\">3</int32>" + fx("sidedistance", "1.0") +
             fx("fowarddistance", "4.0") + fx("worldside", "7.0") + fx("worldforward", "8.0") +
             fx("worldheight", "9.0") + "</resource>" +
             "<resource><int32 name=\"tracksectionindex\">99</int32></resource>");
    VOR_Crate absolute(crates.get());
    ASSERT_TRUE(absolute.init(entry(0), textures.get()));
    // The world values in x, y, z order, y raised by the centre height 5120.
    EXPECT_EQ(absolute.mPosition, Vector3Fx(7 * kUnit, 8 * kUnit + 5120, 9 * kUnit));
    EXPECT_EQ(absolute.mTrackSectionIndex, 3);
    EXPECT_EQ(absolute.mSubSpaceIndex, 1);
    EXPECT_EQ(absolute.mState, 0);
    VOR_Crate onRoad(crates.get());
    ASSERT_TRUE(onRoad.init(entry(1), textures.get()));
    Vector3Fx ground;
    ring.section(3)->computeGroundPosition(kUnit, 4 * kUnit, ground);
    EXPECT_EQ(onRoad.mPosition, Vector3Fx(7 * kUnit, ground.y + 5120, 9 * kUnit));
    VOR_Crate outside(crates.get());
    qzk_test::captureStdout([&] { EXPECT_FALSE(outside.init(entry(2), textures.get())); });
    // A crate made in code takes the same centre height over the record's
    // world y, or over the ground at its distances when the flag is 0.
    VOR_Crate::InitData data;
    data.mWorldX = 7 * kUnit;
    data.mWorldY = 8 * kUnit;
    data.mWorldZ = 9 * kUnit;
    data.mSideDistance = kUnit;
    data.mForwardDistance = 4 * kUnit;
    data.mTrackSectionIndex = 3;
    data.mUseWorldHeight = 1;
    VOR_Crate made(crates.get());
    ASSERT_TRUE(made.init(data, textures.get()));
    EXPECT_EQ(made.mPosition, absolute.mPosition);
    data.mUseWorldHeight = 0;
    ASSERT_TRUE(made.init(data, textures.get()));
    EXPECT_EQ(made.mPosition, onRoad.mPosition);
}

// The sprites drawn through the scene's billboard service with the race
// camera at the origin looking down -z: a sprite at depth 10 covers the
// middle of the screen.
TEST_F(CrateResourceTest, TheSpritesAppearAndVanishByState) {
    open("crate", "list");
    CameraManager::init();
    CameraManager::mCameraList[CameraType_Race]->view =
        MtxFx43{{{kUnit, 0, 0}, {0, kUnit, 0}, {0, 0, kUnit}, {0, 0, 0}}};
    ASSERT_TRUE(racedisplay_test::useConfiguration({{"Billboard", {{"MinBillboardPoolSize", "unsigned int", "8"}}}}));
    BillboardService billboards;
    billboards.Initialize();
    Scene scene;
    scene.mBillboardService = &billboards;
    Scene* savedScene = gScene;
    gScene = &scene;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustumf(-1.0f, 1.0f, -0.75f, 0.75f, 1.0f, 100.0f);
    glMatrixMode(GL_MODELVIEW);
    crates->mRadius = 4 * kUnit;

    VOR_Crate crate(crates.get());
    crate.mPosition = Vector3Fx(0, 0, -10 * kUnit);
    const auto centre = [&](TrackObject& object) {
        const std::vector<qzk_test::Rgba> shot = qzk_test::screenShot([&] {
            object.render();
            billboards.Render();
        });
        return qzk_test::pixelAt(shot, 160, 120);
    };
    struct Case {
        int state;
        int frame;
        bool visible;
        qzk_test::Rgba colour;
    };
    const Case cases[] = {
        {0, 0, true, qzk_test::kRed},     // the crate
        {1, 0, true, qzk_test::kGreen},   // effect frame 0, at the crate
        {1, 1, true, qzk_test::kBlue},    // effect frame 1, without a kart at the crate
        {2, 0, true, qzk_test::kBlack},   // broken: nothing queued
        {0, 0, false, qzk_test::kBlack},  // not seen: nothing queued
    };
    for (const Case& c : cases) {
        crate.mState = c.state;
        crate.mFrameIndex = c.frame;
        crate.mIsVisible = Boolean(c.visible);
        EXPECT_EQ(centre(crate), c.colour) << "state " << c.state << " frame " << c.frame << " seen " << c.visible;
    }
    // The obstacle is queued in every frame, seen or not: it is marked
    // visible from the start, for the manager draws only marked objects,
    // and its own drawing does not look at the mark.
    StaticObstacle obstacle(&scene, crates.get());
    EXPECT_TRUE(bool(obstacle.mIsVisible));
    obstacle.mPosition = Vector3Fx(0, 0, -10 * kUnit);
    obstacle.mIsVisible = False;
    EXPECT_EQ(centre(obstacle), qzk_test::kRed);
    // The table hands its sprite to an entry point that draws nothing.
    VOR_PicnicTable picnic(table.get());
    picnic.mPosition = Vector3Fx(0, 0, -10 * kUnit);
    picnic.mIsVisible = True;
    BillboardRenderer::mAlpha = 5;
    EXPECT_EQ(centre(picnic), qzk_test::kBlack);
    EXPECT_EQ(BillboardRenderer::mTexture, table->mTexture);
    EXPECT_EQ(BillboardRenderer::mAlpha, 31);
    BillboardRenderer::mTexture = nullptr;
    gScene = savedScene;
    billboards.Destroy();
    CameraManager::exit();
}

}  // namespace
