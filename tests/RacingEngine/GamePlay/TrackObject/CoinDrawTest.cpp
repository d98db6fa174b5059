// Coins and coin boxes over an archive built with the tools: the shared
// resources read from the tree with their textures and the box model (and
// given back), entries placed on the scenario kit's ring, the coin sprite
// by state in read-back frames, and the box model turned and moved by the
// GL fixed-point matrix calls; the mango's background, fruit and burst
// sprites.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include <GLES/gl.h>

#include "General/RenderSystem/GL/GLPort.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Display/BillboardRenderer.h"
#include "RacingEngine/Display/BillboardService.h"
#include "RacingEngine/Display/Camera/Camera.h"
#include "RacingEngine/Display/Camera/CameraManager.h"
#include "RacingEngine/Display/TextureAnimator.h"
#include "RacingEngine/Display/TextureManager.h"
#include "RacingEngine/GamePlay/TrackObject/Coin.h"
#include "RacingEngine/GamePlay/TrackObject/Core/ObjectTextures.h"
#include "RacingEngine/GamePlay/TrackObject/ExtraCoin.h"
#include "RacingEngine/GamePlay/TrackObject/ExtraCoinBox.h"
#include "RacingEngine/GamePlay/TrackObject/ExtraCoinMan.h"
#include "RacingEngine/GamePlay/TrackObject/VOR_Mango.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "RacingEngine/Track/Layout/TrackSection.h"
#include "tests/RacingEngine/Display/RaceArchive.h"
#include "tests/RacingEngine/Display/RaceDisplayConfig.h"
#include "tests/RacingEngine/GamePlay/TrackObject/ObjectTextureTest.h"
#include "tests/RacingEngine/Race/ObjectKit.h"
#include "tests/Support/GLTestSupport.h"
#include "tests/Support/TestSupport.h"

namespace {

// One unit in the engine's fixed-point scale; the configured radius 0.75 read back as 3072 shows
// it is 4096.
constexpr fx32 kUnit = objkit::kOne;

// Values go into the tree as text, so the resources' own reading is what the tests check: "0.1"
// read as a frame time comes back as 410.
std::string fx(const char* name, const char* value) {
    return std::string("<fx32 name=\"") + name + "\">" + value + "</fx32>";
}
std::string fileId(const char* name, int id) {
    return std::string("<fileid name=\"") + name + "\">" + std::to_string(id) + "</fileid>";
}
// Items keep the order given, so frame 0 of a collect effect is the first id in the list and frame
// 1 the second.
std::string frameList(const char* name, const std::vector<int>& ids) {
    std::string s = std::string("<fileidlist name=\"") + name + "\">";
    for (int id : ids) s += "<item>" + std::to_string(id) + "</item>";
    return s + "</fileidlist>";
}

// Each test calls open (or builds its own tree) before touching coins, boxes or textures, since
// those are only created there.
class CoinDrawTest : public ObjectTextureTest {
protected:
    // The coin manager is a single shared object, so its groups are emptied before each test.
    void SetUp() override {
        ObjectTextureTest::SetUp();
        ExtraCoinMan::theMan()->reset();
    }
    // The resources are dropped first, ahead of the base teardown, because they were initialised
    // against the fixture's texture manager. The coin manager is reset once more afterwards so no
    // group outlives the test.
    void TearDown() override {
        boxes.reset();
        coins.reset();
        ObjectTextureTest::TearDown();
        ExtraCoinMan::theMan()->reset();
    }
    // Coin sprite red, collect frames white and yellow; box frames green
    // and blue; a box model of one red quad over (10, 10)..(50, 50); the
    // placement entries given. boxModel false leaves the model out.
    void open(const std::string& entries, bool boxModel = true) {
        // Each returned id doubles as the file id the configuration refers to and the key glNameOf
        // later turns into a GL name.
        red = archive->addSolidTexture("red", {255, 0, 0, 255});
        white = archive->addSolidTexture("white", {255, 255, 255, 255});
        yellow = archive->addSolidTexture("yellow", {255, 255, 0, 255});
        green = archive->addSolidTexture("green", {0, 255, 0, 255});
        blue = archive->addSolidTexture("blue", {0, 0, 255, 255});
        // A model id of -1 is what the coin chest's "model" entry carries when boxModel is false.
        const int model = boxModel ? archive->addModel("box.bin", {racefix::meshText({{10, 10, 50, 50, 0}}, {0})}) : -1;
        // The model's one mesh is given the red texture, which is the red the box drawing tests
        // look for.
        const std::string modelTextures =
            "<resource name=\"textures\"><array name=\"texture\" type=\"resource\"><resource>"
            "<array name=\"name\" type=\"fileid\"><item>" +
            std::to_string(red) + "</item></array></resource></array></resource>";
        // Worked values: coin radius 0.75 gives 3072; chest radius 1.25 gives 5120; chest interval
        // 0.2 gives 819.2, read as 819; height 2.0, respawn 5.0 and effect radius 3.0 are whole
        // multiples of the unit.
        const std::string config = "<resource name=\"coin\">" + fx("radius", "0.75") + fileId("texture", red) +
                                   frameList("collectvfx", {white, yellow}) + fx("collecteffectintervaltime", "0.1") +
                                   "</resource>" + "<resource name=\"coinchest\">" + fx("radius", "1.25") +
                                   fx("rotatespeed", "90.0") + fx("respawntime", "5.0") + fx("height", "2.0") +
                                   fileId("model", model) + modelTextures + frameList("collectvfx", {green, blue}) +
                                   fx("collecteffectintervaltime", "0.2") + fx("effectradius", "3.0") + "</resource>";
        // Configuration sits under tracks/trackobjectconfig, while the placement entries form a
        // top-level array that entry(i) indexes.
        archive->setTree("<resource name=\"tracks\"><resource name=\"trackobjectconfig\">" + config +
                         "</resource></resource><array name=\"entries\" type=\"resource\">" + entries + "</array>");
        ASSERT_TRUE(archive->open());
        // A fresh texture manager on each open, built on the fixture's animator; the resources
        // draw their textures from it.
        textures = std::make_unique<TextureManager>(&animator);
        coins = std::make_unique<CoinResource>();
        coins->init(textures.get());
        boxes = std::make_unique<ExtraCoinBoxResource>();
        boxes->init(textures.get());
    }
    // The i-th resource of the "entries" array written by open.
    static const SResource* entry(int i) { return entryOf("entries", i); }

    std::unique_ptr<CoinResource> coins;
    std::unique_ptr<ExtraCoinBoxResource> boxes;
    // Zero until open fills them with the archive's texture ids.
    int red = 0, white = 0, yellow = 0, green = 0, blue = 0;
};

TEST_F(CoinDrawTest, TheResourcesReadTheirValuesTexturesAndModelAndGiveThemBack) {
    open("");
    EXPECT_EQ(coins->mRadius, 3072);
    EXPECT_EQ(coins->mCollectFrameTime, 410);  // 0.1 x 4096 rounded
    ASSERT_NE(coins->mTexture, nullptr);
    ASSERT_EQ(coins->mCollectFrames.size(), 2u);
    EXPECT_EQ(boxes->mRadius, 5120);
    EXPECT_EQ(boxes->mRotateSpeed, 90 * kUnit);
    EXPECT_EQ(boxes->mRespawnTime, 5 * kUnit);
    EXPECT_EQ(boxes->mHeight, 2 * kUnit);
    EXPECT_EQ(boxes->mCollectFrameTime, 819);
    EXPECT_EQ(boxes->mEffectRadius, 3 * kUnit);
    ASSERT_EQ(boxes->mCollectFrames.size(), 2u);
    ASSERT_EQ(boxes->mModel.getNumDisplayLists(), 1);
    EXPECT_TRUE(boxes->mModel.getDisplayList(0)->isLoaded());
    // Release must empty every list and the model, not only drop pointers; the checks below read
    // each one.
    coins->release();
    boxes->release();
    EXPECT_EQ(coins->mTexture, nullptr);
    EXPECT_TRUE(coins->mCollectFrames.empty());
    EXPECT_TRUE(boxes->mCollectFrames.empty());
    EXPECT_EQ(boxes->mModel.getNumDisplayLists(), 0);
    // Only the model's own texture stays with the manager.
    EXPECT_LE(textures->getNumTextureInfo(), 1);
    // A second release on already emptied resources must give nothing back twice.
    coins->release();  // a second release gives nothing back twice
    boxes->release();
}

TEST_F(CoinDrawTest, ABoxWithoutModelHasNothingToDraw) {
    open("", false);
    EXPECT_EQ(boxes->mModel.getNumDisplayLists(), 0);
    EXPECT_EQ(boxes->mHeight, 2 * kUnit);
    // A null scene suffices because a closed box draws its model directly.
    ExtraCoinBox box(nullptr, *boxes);
    box.mIsVisible = True;
    const auto shot = qzk_test::screenShot([&] { box.render(); });
    // Every pixel must be black: with no display lists nothing reaches the frame.
    EXPECT_EQ(std::count(shot.begin(), shot.end(), qzk_test::kBlack), long(shot.size()));
}

TEST_F(CoinDrawTest, WithoutConfigurationTheResourcesStayEmpty) {
    // A tree with no tracks/trackobjectconfig, so neither resource finds its entry.
    archive->setTree("<int32 name=\"other\">1</int32>");
    ASSERT_TRUE(archive->open());
    textures = std::make_unique<TextureManager>(&animator);
    CoinResource coin;
    ExtraCoinBoxResource box;
    // Each init prints the name of the resource it could not find; both names are looked for
    // below.
    const std::string out = qzk_test::captureStdout([&] {
        coin.init(textures.get());
        box.init(textures.get());
    });
    EXPECT_NE(out.find("\"coin\""), std::string::npos) << out;
    EXPECT_NE(out.find("\"coinchest\""), std::string::npos) << out;
    EXPECT_EQ(coin.mRadius, 0);
    EXPECT_EQ(coin.mTexture, nullptr);
    EXPECT_EQ(box.mModel.getNumDisplayLists(), 0);
}

TEST_F(CoinDrawTest, EntriesPlaceCoinsAndBoxesLiftedAboveTheirHeight) {
    // The ring supplies the track sections that placements and the expected ground point come
    // from.
    objkit::Ring ring;
    // Each entry shares section 3, side 1, forward 4, world values 7, 8 and 9, and group 4.
    const std::string place = "<int32 name=\"tracksectionindex\">3</int32>" + fx("sidedistance", "1.0") +
                              fx("fowarddistance", "4.0") + fx("worldside", "7.0") + fx("worldforward", "8.0") +
                              fx("worldheight", "9.0") + "<int32 name=\"groupid\">4</int32>";
    // Entry 0 uses the world height; entry 1 takes its height from the road; entry 2 names section
    // 99, which the ring does not have.
    open("<resource>" + place + "<bool8 name=\"useheight\">true</bool8></resource><resource>" + place +
         "</resource><resource><int32 name=\"tracksectionindex\">99</int32></resource>");
    Vector3Fx ground;
    // The road point at side 1, forward 4 of section 3, whose y entry 1 takes.
    ring.section(3)->computeGroundPosition(kUnit, 4 * kUnit, ground);

    Coin absolute(nullptr, *coins);
    ASSERT_TRUE(absolute.init(entry(0), textures.get()));
    EXPECT_EQ(absolute.mTrackSectionIndex, 3);
    // With useheight, the three world values fill x, y and z as given, and y is raised by the coin
    // radius 3072.
    EXPECT_EQ(absolute.mPosition, Vector3Fx(7 * kUnit, 8 * kUnit + 3072, 9 * kUnit));  // lifted by the radius
    EXPECT_EQ(absolute.mSubSpaceIndex, 1);
    Coin onRoad(nullptr, *coins);
    ASSERT_TRUE(onRoad.init(entry(1), textures.get()));
    // Without useheight only y changes, to the road's height plus the same radius.
    EXPECT_EQ(onRoad.mPosition, Vector3Fx(7 * kUnit, ground.y + 3072, 9 * kUnit));

    ExtraCoinBox box(nullptr, *boxes);
    ASSERT_TRUE(box.init(entry(1), textures.get()));
    // A box is raised by its configured height of 2 units, not by a radius.
    EXPECT_EQ(box.mPosition, Vector3Fx(7 * kUnit, ground.y + 2 * kUnit, 9 * kUnit));  // by the box height
    EXPECT_EQ(box.mGroupId, 4);
    EXPECT_EQ(box.mState, ExtraCoinBox::Closed);

    {
        // Scoped so the coin is destroyed before the group is checked again.
        ExtraCoin extra(nullptr, *coins);
        ASSERT_TRUE(extra.init(entry(1), textures.get()));
        EXPECT_EQ(extra.mState, Coin::Hidden);
        const std::vector<ExtraCoin*>* group = ExtraCoinMan::theMan()->getGroup(4);
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->size(), 1u);
    }
    EXPECT_TRUE(ExtraCoinMan::theMan()->getGroup(4)->empty()) << "a coin going away leaves its group";
    // Showing an emptied group must be harmless.
    ExtraCoinMan::theMan()->showCoins(4);

    Coin outside(nullptr, *coins);
    ExtraCoinBox outsideBox(nullptr, *boxes);
    // Both placements on section 99 fail, and their messages are kept out of the test output.
    qzk_test::captureStdout([&] {
        EXPECT_FALSE(outside.init(entry(2), textures.get()));
        EXPECT_FALSE(outsideBox.init(entry(2), textures.get()));
    });
}

TEST_F(CoinDrawTest, EachStateDrawsWithItsTexture) {
    open("");
    Coin coin(nullptr, *coins);
    struct Case {
        // A texture of -1 expects id 0, meaning no texture is bound.
        int state, frame, texture;  // texture -1: none
        fx32 scale;
    };
    // State 0 is the red sprite at the radius 3072. State 1 steps through the collect frames at
    // four times the radius (12288). Frame 2 lies past the two frames and has no texture. States 2
    // and 3 have neither texture nor size.
    const Case cases[] = {
        {0, 0, red, 3072},    {1, 0, white, 4 * 3072}, {1, 1, yellow, 4 * 3072},
        {1, 2, -1, 4 * 3072}, {2, 0, -1, 0},           {3, 0, -1, 0},
    };
    for (const Case& c : cases) {
        coin.mState = c.state;
        coin.mEffectFrame = c.frame;
        // The archive id is turned into the GL name the texture manager gave it.
        const uint32_t expected = c.texture < 0 ? 0u : glNameOf(c.texture);
        EXPECT_EQ(coin.GetTextureId(), expected) << c.state << " " << c.frame;
        EXPECT_EQ(coin.GetScale().width, c.scale) << c.state;
        EXPECT_EQ(coin.GetScale().height, c.scale) << c.state;
        const BillboardUV uv = coin.GetTextureUV();
        // The sprite always spans the whole texture, 0 to one unit, in both directions.
        EXPECT_EQ(uv.uEnd, kUnit);
        EXPECT_EQ(uv.vEnd, kUnit);
    }
    ExtraCoinBox box(nullptr, *boxes);
    // Rows are state, frame and texture: only the opening state shows the green and blue frames,
    // and a frame past the list shows nothing.
    const int boxFrames[][3] = {{1, 0, green}, {1, 1, blue}, {1, 2, -1}, {0, 0, -1}, {2, 0, -1}};
    for (const auto& c : boxFrames) {
        box.mState = c[0];
        box.mEffectFrame = c[1];
        EXPECT_EQ(box.mBillboardPhase.GetTextureId(), c[2] < 0 ? 0u : glNameOf(c[2])) << c[0] << " " << c[1];
    }
}

// The sprites drawn through the scene's billboard service with the race
// camera at the origin looking down -z: a coin of radius 4.0 at depth 10
// covers the middle of the screen.
TEST_F(CoinDrawTest, TheSpritesAppearAndVanishByState) {
    open("");
    CameraManager::init();
    // Identity view: the race camera sits at the origin looking down -z.
    CameraManager::mCameraList[CameraType_Race]->view =
        MtxFx43{{{kUnit, 0, 0}, {0, kUnit, 0}, {0, 0, kUnit}, {0, 0, 0}}};
    // The billboard pool needs a configured size before Initialize.
    ASSERT_TRUE(racedisplay_test::useConfiguration({{"Billboard", {{"MinBillboardPoolSize", "unsigned int", "8"}}}}));
    BillboardService billboards;
    billboards.Initialize();
    Scene scene;
    scene.mBillboardService = &billboards;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // At depth 10 this frustum spans 10 units to each side horizontally and 7.5 vertically, so a
    // sprite of radius 4 there covers the centre pixel (160, 120).
    glFrustumf(-1.0f, 1.0f, -0.75f, 0.75f, 1.0f, 100.0f);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    coins->mRadius = 4 * kUnit;
    boxes->mEffectRadius = 4 * kUnit;

    Coin coin(&scene, *coins);
    coin.mPosition = Vector3Fx(0, 0, -10 * kUnit);
    ExtraCoinBox box(&scene, *boxes);
    box.mPosition = Vector3Fx(0, 0, -10 * kUnit);
    // Render queues the sprite into the scene's billboard service, and billboards.Render draws it;
    // only the centre pixel is compared.
    const auto centre = [&](TrackObject& object) {
        const std::vector<qzk_test::Rgba> shot = qzk_test::screenShot([&] {
            object.render();
            billboards.Render();
        });
        return qzk_test::pixelAt(shot, 160, 120);
    };
    // The coin straight ahead must count as visible before its states are tried.
    coin.updateVisibility();
    EXPECT_TRUE(coin.mIsVisible);
    struct Case {
        int state, frame;
        qzk_test::Rgba colour;
    };
    const Case cases[] = {{0, 0, qzk_test::kRed},
                          {1, 0, qzk_test::kWhite},
                          {1, 1, qzk_test::Rgba{255, 255, 0, 255}},
                          {2, 0, qzk_test::kBlack},
                          {3, 0, qzk_test::kBlack}};
    for (const Case& c : cases) {
        coin.mState = c.state;
        coin.mEffectFrame = c.frame;
        EXPECT_EQ(centre(coin), c.colour) << "coin state " << c.state << " frame " << c.frame;
    }
    coin.mState = 0;
    // State 0 would draw red, so black here comes from visibility alone.
    coin.mIsVisible = False;
    EXPECT_EQ(centre(coin), qzk_test::kBlack) << "not visible";

    // The opening sprite follows the kart that opened the box.
    Car kart;
    // The kart is where the box is, so the opening sprite lands on the centre.
    kart.mPosition = Vector3Fx(0, 0, -10 * kUnit);
    box.mIsVisible = True;
    box.mState = ExtraCoinBox::Opening;
    box.mOpener = &kart;
    EXPECT_EQ(centre(box), qzk_test::kGreen);
    // With the kart 8 units to the side, the centre no longer shows green, so the sprite follows
    // the opener rather than the box.
    kart.mPosition = Vector3Fx(8 * kUnit, 0, -10 * kUnit);
    EXPECT_NE(centre(box), qzk_test::kGreen) << "the kart moved away with the sprite";
    box.mState = ExtraCoinBox::Waiting;
    kart.mPosition = Vector3Fx(0, 0, -10 * kUnit);
    EXPECT_EQ(centre(box), qzk_test::kBlack) << "waiting: nothing drawn";
    // The pool is destroyed before the cameras it was drawn with.
    billboards.Destroy();
    CameraManager::exit();
}

// The model-view after the box's matrix calls against translate then
// rotate about y, worked in double precision.
TEST_F(CoinDrawTest, TheBoxMatrixIsTheTranslationThenTheTurnAboutY) {
    open("");
    ExtraCoinBox box(nullptr, *boxes);
    const double x = 3.5, y = 1.25, z = -7.0, degrees = 30.0;
    box.mPosition = Vector3Fx(static_cast<fx32>(x * kUnit), static_cast<fx32>(y * kUnit), static_cast<fx32>(z * kUnit));
    // The angle is in degrees, in fixed point.
    box.mAngle = static_cast<fx32>(degrees * kUnit);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    box.applyModelTransform();
    GLfixed m[16];
    // GL fixed values are 16.16, hence 65536 per unit in the comparison, with 2 steps of rounding
    // allowed.
    glGetFixedv(GL_MODELVIEW_MATRIX, m);
    const double c = std::cos(degrees * M_PI / 180.0), s = std::sin(degrees * M_PI / 180.0);
    // Column-major: the turn in the upper 3x3, the position in the last column.
    const double expected[16] = {c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, x, y, z, 1};
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(m[i], expected[i] * 65536.0, 2.0) << "element " << i;
    glLoadIdentity();
}

// In the pixel projection of the GL kit, one unit is one pixel: the quad
// over (10, 10)..(50, 50) moves with the box's position and turns with
// its angle; render leaves the matrix as it found it.
TEST_F(CoinDrawTest, TheClosedBoxDrawsItsModelMovedAndTurned) {
    open("");
    ExtraCoinBox box(nullptr, *boxes);
    box.mIsVisible = True;
    // At x = 100 the quad's 10..50 moves to 110..150, so pixel 130 is red and pixel 30 is black.
    box.mPosition = Vector3Fx(100 * kUnit, 0, 0);
    const auto shot = [&] { return qzk_test::screenShot([&] { box.render(); }); };
    GLfixed before[16], after[16];
    glGetFixedv(GL_MODELVIEW_MATRIX, before);
    std::vector<qzk_test::Rgba> s = shot();
    glGetFixedv(GL_MODELVIEW_MATRIX, after);
    // Equal matrices before and after show render restores the model-view it changed.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(before[i], after[i]) << i;
    EXPECT_EQ(qzk_test::pixelAt(s, 130, 30), qzk_test::kRed);
    EXPECT_EQ(qzk_test::pixelAt(s, 30, 30), qzk_test::kBlack);
    // Half a turn mirrors x: the quad now covers 50..90.
    box.mAngle = 180 * kUnit;
    // The half turn shows the quad's back face, which culling would drop.
    glDisable(GL_CULL_FACE);
    s = shot();
    EXPECT_EQ(qzk_test::pixelAt(s, 70, 30), qzk_test::kRed);
    EXPECT_EQ(qzk_test::pixelAt(s, 130, 30), qzk_test::kBlack);
    // A waiting box draws nothing, and neither does an invisible closed one.
    box.mState = ExtraCoinBox::Waiting;
    s = shot();
    EXPECT_EQ(qzk_test::pixelAt(s, 70, 30), qzk_test::kBlack);
    box.mState = ExtraCoinBox::Closed;
    box.mIsVisible = False;
    s = shot();
    EXPECT_EQ(qzk_test::pixelAt(s, 70, 30), qzk_test::kBlack);
}

// The mango through the billboard renderer's batch in a pixel projection
// (one unit a pixel, a deep slab): a square of size s reaches s x s units
// from its centre, so the background of 8.0 covers 64 pixels around the
// mango and the fruit of 4.0 the 16 in its middle.
TEST_F(CoinDrawTest, TheMangoShowsItsBackgroundBehindTheFruitThenItsBurst) {
    open("", false);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // One unit is one pixel, with depth room for both sprites.
    glOrthof(0.0f, 320.0f, 0.0f, 240.0f, -100.0f, 100.0f);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    MangoResources res;
    res.mMangoSize = 4 * kUnit;
    res.mBackgroundSize = 8 * kUnit;
    // The three sprites take solid colours so each can be told apart by pixel.
    res.mMangoTexture = ObjectTextures::load(textures.get(), red, "test");
    res.mBackgroundTexture = ObjectTextures::load(textures.get(), green, "test");
    res.mDisappearTexture = ObjectTextures::load(textures.get(), blue, "test");
    {
        // Scoped so the mango is gone before its textures are released.
        VOR_Mango mango(res);
        mango.mBasePosition = Vector3Fx(160 * kUnit, 120 * kUnit, 0);
        mango.mPosition = mango.mBasePosition;
        mango.mIsVisible = True;
        std::vector<qzk_test::Rgba> shot = qzk_test::screenShot([&] { mango.render(); });
        EXPECT_EQ(qzk_test::pixelAt(shot, 160, 120), qzk_test::kRed) << "the fruit in front";
        EXPECT_EQ(qzk_test::pixelAt(shot, 200, 120), qzk_test::kGreen) << "the background around it";
        // Pixel 240 is 80 from the centre, past the background's reach of 64.
        EXPECT_EQ(qzk_test::pixelAt(shot, 240, 120), qzk_test::kBlack);
        EXPECT_EQ(BillboardRenderer::mAlpha, 31);
        // The bobbing lifts both sprites by 30 (screen rows count down).
        mango.mBias = 30 * kUnit;
        shot = qzk_test::screenShot([&] { mango.render(); });
        EXPECT_EQ(qzk_test::pixelAt(shot, 160, 90), qzk_test::kRed);
        EXPECT_EQ(qzk_test::pixelAt(shot, 160, 130), qzk_test::kGreen);
        // Burst: the burst sprite of the fruit's size plus the growth, at
        // the base point.
        mango.mState = VOR_Mango::Burst;
        // A growth of one unit makes the burst 5.0 across, reaching 25 pixels: pixel 183 (23 off)
        // is blue, and pixel 200 (40 off) is black because no background is drawn during the
        // burst.
        mango.mGrowth = kUnit;
        shot = qzk_test::screenShot([&] { mango.render(); });
        EXPECT_EQ(qzk_test::pixelAt(shot, 160, 120), qzk_test::kBlue);
        EXPECT_EQ(qzk_test::pixelAt(shot, 183, 120), qzk_test::kBlue) << "5.0 reaches 25 pixels";
        EXPECT_EQ(qzk_test::pixelAt(shot, 200, 120), qzk_test::kBlack);
        mango.mIsVisible = False;
        shot = qzk_test::screenShot([&] { mango.render(); });
        EXPECT_EQ(qzk_test::pixelAt(shot, 160, 120), qzk_test::kBlack);
    }
    // The renderer's shared texture pointer is cleared before the textures it may still name are
    // given back.
    BillboardRenderer::mTexture = nullptr;
    ObjectTextures::release(textures.get(), res.mMangoTexture);
    ObjectTextures::release(textures.get(), res.mBackgroundTexture);
    ObjectTextures::release(textures.get(), res.mDisappearTexture);
}

}  // namespace
