// The heads-up display manager over a small layout and a 256 x 128 sheet
// read back from a real context: the minimap and its kart icons against
// hand-worked places (the minimap numbers of the placement test), a reversed
// track, picture groups and rounding, the texts through a recording drawer,
// the reel's stop reaching the race mode's power-up tutorial, the hint, and
// release.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "General/Math/FxMtx.h"
#include "General/RenderSystem/GL/GLTexture.h"
#include "General/RenderSystem/GL/GLTextureManager.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Display/Camera/Camera.h"
#include "RacingEngine/Display/Camera/CameraManager.h"
#include "RacingEngine/Display/NTTexture.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "ZogKart/GameObjects/PowerUp/PowerupTutorial.h"
#include "ZogKart/UI/HudManager.h"
#include "ZogKart/UI/HudObject.h"
#include "ZogKart/UI/PowerUpItemShow.h"
#include "ZogKart/UI/PowerupTutorialLauncher.h"
#include "tests/RacingEngine/Common/ResourceTree/TreeFixture.h"
#include "tests/Support/GLTestSupport.h"
#include "tests/Support/Services.h"
#include "tests/Support/TimeTextCases.h"
#include "tests/ZogKart/UI/HudTestKit.h"

namespace hud_manager_test {

using qzk_test::kBlack;
using qzk_test::kGreen;
using qzk_test::kRed;
using qzk_test::kWhite;
using qzk_test::pixelAt;

constexpr fx32 kPx = 4096;
constexpr fx32 kTenth = 410;

std::string intNode(const char* name, int x, int y, int w = -1, int h = -1) {
    std::string s = std::string("<resource name=\"") + name + "\"><int32 name=\"x\">" + std::to_string(x) +
                    "</int32><int32 name=\"y\">" + std::to_string(y) + "</int32>";
    if (w >= 0)
        s += "<int32 name=\"width\">" + std::to_string(w) + "</int32><int32 name=\"height\">" + std::to_string(h) +
             "</int32>";
    return s + "</resource>";
}

// Sixteen tracks with bounds x -50 .. 150, map y -40 .. 160, but track 3
// with all bounds 0; every track's map picture is (0, 0, 100, 80) of the
// sheet, placed at (200, 10); kart icons of 8 x 8 from (0, 96).
std::string layout() {
    std::string bounds, maps;
    for (int i = 0; i < 16; ++i) {
        const bool flat = i == 3;
        bounds += std::string("<resource><fx32 name=\"minx\">") + (flat ? "0" : "-50") + "</fx32><fx32 name=\"miny\">" +
                  (flat ? "0" : "-40") + "</fx32><fx32 name=\"maxx\">" + (flat ? "0" : "150") +
                  "</fx32><fx32 name=\"maxy\">" + (flat ? "0" : "160") + "</fx32></resource>";
        maps +=
            "<resource><int32 name=\"x\">0</int32><int32 name=\"y\">0</int32><int32 name=\"width\">100</int32>"
            "<int32 name=\"height\">80</int32></resource>";
    }
    return "<?xml version=\"1.0\" ?>\n<resource><resource name=\"hud\">"
           "<resource name=\"minimap\"><array name=\"minimap\" type=\"resource\">" +
           bounds +
           "</array></resource>"
           "<resource name=\"resource\"><array name=\"textures\" type=\"fileid\"><item>1</item><item>2</item>"
           "<item>3</item></array><array name=\"minimap\" type=\"resource\">" +
           maps + "</array>" + intNode("playerinminimap", 0, 96, 8, 8) + intNode("group", 16, 0, 8, 8) +
           intNode("rainbow", 0, 0, 64, 32) + intNode("starsinwordbuilder", 0, 32) +
           "</resource><resource name=\"targetwordhud\">" + intNode("minimap", 200, 10) + intNode("coinnum", 30, 4) +
           intNode("time", 260, 4) + intNode("group", 10, 20) + "</resource></resource></resource>\n";
}

// The sheet, 256 x 128: the map (0, 0, 100, 80) green, its reversed copy
// half a sheet right (128, 0) white, the player's icon (0, 96) red, the
// others' (8, 96) white; the rest transparent.
std::vector<uint8_t> sheetPixels() {
    std::vector<uint8_t> argb(256 * 128 * 4, 0);
    auto fill = [&](int x0, int y0, int w, int h, uint8_t r, uint8_t g, uint8_t b) {
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) {
                uint8_t* p = &argb[(static_cast<size_t>(y) * 256 + x) * 4];
                p[0] = 255, p[1] = r, p[2] = g, p[3] = b;
            }
    };
    fill(0, 0, 100, 80, 0, 255, 0);
    fill(128, 0, 100, 80, 255, 255, 255);
    fill(0, 96, 8, 8, 255, 0, 0);
    fill(8, 96, 8, 8, 255, 255, 255);
    return argb;
}

// Records each power-up tutorial the display asks for.
class LauncherRace : public Race, public PowerupTutorialLauncher {
public:
    void LaunchPowerupTutorial() override { ++launches; }
    int launches = 0;
};

class HudManagerTest : public qzk_test::GLContextTest {
protected:
    void SetUp() override {
        qzk_test::GLContextTest::SetUp();
        // The textures the sheet and the display make, the tree and the
        // logic data, deleted in reverse at the end.
        life.clearAtEnd<GLTextureManager>();
        life.clearResourceTreeAtEnd();
        ASSERT_TRUE(qzk_test::writeFile(folder.file("hud.xml"), layout()));
        ASSERT_TRUE(buildWaf(folder.file("hud.xml"), folder.path()));
        createIn(folder.path());
        ASSERT_NE(SResources::sResource, nullptr);
        life.gameLogicData();
        const std::vector<uint8_t> pixels = sheetPixels();
        ASSERT_EQ(picture.Load(pixels.data(), 256, 128, 32, "sheet"), 0);
        sheet.mCurrentTexture = &picture;
        sheet.mWidth = 256;
        sheet.mHeight = 128;
        for (int i = 0; i < 3; ++i) {
            karts[i].mCarIndex = i;
            race.mCars.push_back(&karts[i]);
            race.mCarNum = static_cast<int32_t>(race.mCars.size());
        }
        race.mPlayerCar = &karts[0];
        scene.mRace = &race;
        gScene = &scene;
        recorder.install();
    }
    void TearDown() override {
        hud.unInit();
        recorder.uninstall();
        gScene = nullptr;
        scene.mRace = nullptr;
        race.mCars.clear();
        race.mPlayerCar = nullptr;
        sheet.mCurrentTexture = nullptr;
        life.stopAll();
    }

    static void setTrack(int track, bool reversed = false) {
        GameLogicData::sm_instance->getRaceSettings().mTrackId = track;
        GameLogicData::sm_instance->getRaceSettings().mReverse = reversed ? 1 : 0;
    }
    const SResource* hudNode(const char* name) const {
        return SResources::sResource->getRoot()->getResource(MemberName("hud"))->getResource(MemberName(name));
    }
    // init, then what a mode display sets up: the reel's strip (four
    // icons of the sheet) and the minimap.
    std::string start() {
        return qzk_test::captureStdout([&] {
            hud.init(nullptr);
            hud.roulette()->setStrip(&sheet, 4, 32, 32, 8, 8);
            hud.initMinimapPicture(hudNode("targetwordhud"), hudNode("resource"), &sheet);
        });
    }

    TempFolder folder;
    GLTexture picture;
    NTTexture sheet;
    Car karts[3];
    LauncherRace race;
    Scene scene;
    HudManager hud;
    hudkit::Recorder recorder;
    qzk_test::Services life;
};

TEST_F(HudManagerTest, KartIconsFollowTheKartsOnTheTracksMap) {
    const struct {
        const char* name;
        int track;
        fx32 cx, cz;
        int x, y;  // the player's icon, top-left pixel
    } cases[] = {
        {"(minx, -miny) sits bottom-left", 0, -50 * kPx, 40 * kPx, 196, 86},
        {"+x half way goes right", 0, 50 * kPx, 40 * kPx, 246, 86},
        {"turned map on 7: +x half way goes up", 7, 50 * kPx, 40 * kPx, 296, 46},
        {"turned map on 15 alike", 15, 50 * kPx, 40 * kPx, 296, 46},
    };
    for (const auto& c : cases) {
        setTrack(c.track);
        start();
        karts[0].mPosition.x = c.cx;
        karts[0].mPosition.z = c.cz;
        qzk_test::captureStdout([&] { hud.update(kTenth); });
        EXPECT_EQ(hud.kartIcon(0)->mX, c.x * kPx) << c.name;
        EXPECT_EQ(hud.kartIcon(0)->mY, c.y * kPx) << c.name;
        hud.unInit();
    }
}

TEST_F(HudManagerTest, EqualBoundsTraceEveryUpdateAndPinTheIcons) {
    setTrack(3);
    start();
    karts[0].mPosition.x = 70 * kPx;
    karts[0].mPosition.z = -30 * kPx;
    const std::string out = qzk_test::captureStdout([&] { hud.update(kTenth); });
    // Two divisions for each of the three karts.
    size_t traces = 0;
    for (size_t at = out.find("Error! Division by zero!!!\n"); at != std::string::npos;
         at = out.find("Error! Division by zero!!!\n", at + 1))
        ++traces;
    EXPECT_EQ(traces, 6u) << out;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(hud.kartIcon(i)->mX, 196 * kPx) << i;  // rx = 0
        EXPECT_EQ(hud.kartIcon(i)->mY, 86 * kPx) << i;   // ry = 1
    }
}

// The scene sets up the race's display before it loads the karts: the
// display makes one icon for each kart the race is set to have, and the
// first update after the karts came places them; they read back on the map.
TEST_F(HudManagerTest, KartsLoadedAfterTheDisplayGetTheirIcons) {
    race.mCars.clear();
    race.mCarNum = 3;
    setTrack(0);
    start();
    for (int i = 0; i < 3; ++i) ASSERT_NE(hud.kartIcon(i), nullptr) << i;
    EXPECT_EQ(hud.kartIcon(3), nullptr);
    for (int i = 0; i < 3; ++i) race.mCars.push_back(&karts[i]);
    race.mCarNum = static_cast<int32_t>(race.mCars.size());
    karts[0].mPosition.x = 50 * kPx;  // half way right, at the bottom: (246, 86)
    karts[0].mPosition.z = 40 * kPx;
    karts[1].mPosition.x = -50 * kPx;  // bottom-left: (196, 86)
    karts[1].mPosition.z = 40 * kPx;
    karts[2].mPosition.x = 150 * kPx;  // top-right: (296, 6)
    karts[2].mPosition.z = -160 * kPx;
    hud.update(kTenth);
    const std::vector<qzk_test::Rgba> shot = qzk_test::screenShot([&] { hud.render(); });
    EXPECT_EQ(pixelAt(shot, 250, 90), kRed);    // the player's icon
    EXPECT_EQ(pixelAt(shot, 200, 90), kWhite);  // the others'
    EXPECT_EQ(pixelAt(shot, 299, 9), kWhite);
    EXPECT_EQ(pixelAt(shot, 230, 50), kGreen);  // the map between them
    race.mCarNum = 0;
}

// One icon per kart, the player's from the sheet's first icon and
// registered last; the map's u moves by half the sheet on a reversed
// track, the icons' does not.
TEST_F(HudManagerTest, MapAndIconsOnForwardAndReversedTracks) {
    for (const bool reversed : {false, true}) {
        setTrack(0, reversed);
        start();
        const HudObject* map = hud.minimapPicture();
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->mX, 200 * kPx);
        EXPECT_EQ(map->mY, 10 * kPx);
        EXPECT_EQ(map->mWidth, 100 * kPx);
        EXPECT_EQ(map->mHeight, 80 * kPx);
        EXPECT_EQ(map->mLeftU, reversed ? 2048 : 0);
        EXPECT_EQ(map->mRightU, (reversed ? 2048 : 0) + 1600);  // 100 / 256
        EXPECT_EQ(map->mBottomV, 2560);                         // 80 / 128
        EXPECT_EQ(hud.kartIcon(0)->mLeftU, 0);
        EXPECT_EQ(hud.kartIcon(0)->mRightU, 128);  // 8 / 256
        EXPECT_EQ(hud.kartIcon(0)->mTopV, 3072);   // 96 / 128
        EXPECT_EQ(hud.kartIcon(0)->mBottomV, 3328);
        for (int i = 1; i < 3; ++i) {
            EXPECT_EQ(hud.kartIcon(i)->mLeftU, 128) << i;
            EXPECT_EQ(hud.kartIcon(i)->mRightU, 256) << i;
        }
        for (int i = 3; i < HudManager::kMaxKarts; ++i) EXPECT_EQ(hud.kartIcon(i), nullptr) << i;
        const std::list<HudObject*>* filed = hud.renderer().objectsOf(sheet.glName());
        ASSERT_NE(filed, nullptr);
        EXPECT_EQ(*filed,
                  (std::list<HudObject*>{hud.minimapPicture(), hud.kartIcon(2), hud.kartIcon(1), hud.kartIcon(0)}));
        EXPECT_EQ(hud.ownedCount(), 4u);
        hud.unInit();
    }
}

// The map over black, the player's red icon over the CPU karts' white ones
// when they meet, a CPU kart's white icon alone elsewhere.
TEST_F(HudManagerTest, MapAndIconsReadBack) {
    setTrack(0);
    start();
    karts[0].mPosition.x = -50 * kPx;  // icon 196..204, 86..94
    karts[0].mPosition.z = 40 * kPx;
    karts[1].mPosition = karts[0].mPosition;
    karts[2].mPosition.x = 50 * kPx;  // icon 246..254, 46..54
    karts[2].mPosition.z = -60 * kPx;
    hud.update(kTenth);
    const std::vector<qzk_test::Rgba> shot = qzk_test::screenShot([&] { hud.render(); });
    EXPECT_EQ(pixelAt(shot, 199, 5), kBlack);
    EXPECT_EQ(pixelAt(shot, 230, 30), kGreen);
    EXPECT_EQ(pixelAt(shot, 299, 89), kGreen);
    EXPECT_EQ(pixelAt(shot, 197, 88), kRed);  // left of the map: the icon alone
    EXPECT_EQ(pixelAt(shot, 202, 92), kRed);
    EXPECT_EQ(pixelAt(shot, 250, 50), kWhite);
    EXPECT_EQ(pixelAt(shot, 301, 50), kBlack);
}

// Object i of a group moves i / perColumn widths right and i % perColumn
// heights down, on screen and on the sheet.
TEST_F(HudManagerTest, GroupsLayOutColumnByColumn) {
    setTrack(0);
    start();
    HudObject* out[5] = {};
    const SResource* group = hudNode("resource")->getResource(MemberName("group"));
    hud.createGroupHudObjectAndAddToRender(hudNode("targetwordhud")->getResource(MemberName("group")), group, &sheet, 5,
                                           2, out);
    const struct {
        int x, y, left, top, right, bottom;
    } expected[5] = {
        {10, 20, 256, 0, 384, 256},   {10, 28, 256, 256, 384, 512}, {18, 20, 384, 0, 512, 256},
        {18, 28, 384, 256, 512, 512}, {26, 20, 512, 0, 640, 256},
    };
    for (int i = 0; i < 5; ++i) {
        ASSERT_NE(out[i], nullptr) << i;
        EXPECT_EQ(out[i]->mX, expected[i].x * kPx) << i;
        EXPECT_EQ(out[i]->mY, expected[i].y * kPx) << i;
        EXPECT_EQ(out[i]->mWidth, 8 * kPx) << i;
        EXPECT_EQ(out[i]->mLeftU, expected[i].left) << i;
        EXPECT_EQ(out[i]->mTopV, expected[i].top) << i;
        EXPECT_EQ(out[i]->mRightU, expected[i].right) << i;
        EXPECT_EQ(out[i]->mBottomV, expected[i].bottom) << i;
    }
    EXPECT_EQ(hud.ownedCount(), 9u);
}

// Texture coordinates round half away from zero; a sheet that did not load
// gives a hidden picture with no texture coordinates.
TEST_F(HudManagerTest, PicturesRoundTheirRectangleAndHideWithoutASheet) {
    NTTexture odd;
    odd.mCurrentTexture = &picture;
    odd.mWidth = 3;
    odd.mHeight = 7;
    const SResource* position = hudNode("targetwordhud")->getResource(MemberName("coinnum"));
    const SResource* icon = hudNode("resource")->getResource(MemberName("playerinminimap"));  // (0, 96, 8, 8)
    HudObject* rounded = hud.createHudObject(position, icon, &odd);
    EXPECT_EQ(rounded->mX, 30 * kPx);
    EXPECT_EQ(rounded->mY, 4 * kPx);
    EXPECT_EQ(rounded->mZ, 0);
    EXPECT_EQ(rounded->mLeftU, 0);
    EXPECT_EQ(rounded->mRightU, 10923);   // 8 / 3 x 4096 = 10922.67
    EXPECT_EQ(rounded->mTopV, 56174);     // 96 / 7 x 4096 = 56173.71
    EXPECT_EQ(rounded->mBottomV, 60855);  // 104 / 7 x 4096 = 60854.86
    EXPECT_EQ(rounded->mVisible, 1);
    HudObject* missing = hud.createHudObject(position, icon, nullptr);
    EXPECT_EQ(missing->mVisible, 0);
    EXPECT_EQ(missing->mTextureId, 0u);
    EXPECT_EQ(missing->mRightU, 0);
    EXPECT_EQ(hud.ownedCount(), 0u) << "createHudObject neither owns nor registers";
    delete rounded;
    delete missing;
}

TEST_F(HudManagerTest, TimeStringsAreWholeMinutesAndSeconds) {
    const struct {
        double seconds;
        const char* text;
    } cases[] = {{0, "0:00"},    {9.99, "0:09"},    {59.999, "0:59"}, {60, "1:00"},
                 {65.9, "1:05"}, {3599.5, "59:59"}, {3600, "60:00"}};
    for (const auto& c : cases) {
        std::string out;
        HudManager::makeTimeToString(out, static_cast<fx32>(c.seconds * 4096));
        EXPECT_EQ(out, c.text) << c.seconds;
    }
}

// The race time follows the pages' rule to the edges of a second and past
// 4096 s, where a float could no longer hold every fx32 time.
TEST_F(HudManagerTest, TimeStringsFollowThePagesRule) {
    for (const auto& c : qzk_test::kTimeTextCases) {
        std::string out;
        HudManager::makeTimeToString(out, static_cast<fx32>(c.raw));
        EXPECT_EQ(out, c.minutes) << c.raw;
    }
}

// Without a coin account only the time is drawn: font 0, yellow, at the
// time position.
TEST_F(HudManagerTest, TheRaceTimeInFontZero) {
    hud.mTimePos = {260, 4};
    race.mRaceTime = static_cast<fx32>(125.5 * 4096);
    hud.drawGeneralString(true);
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"font 0 at 260,4 (255,255,16,255): 2:05"}));
    recorder.lines.clear();
    hud.drawGeneralString(false);
    EXPECT_TRUE(recorder.lines.empty());
}

// The reel's stop reaches the race mode's power-up tutorial through the
// display, 2.5 s after the start, once; a direct call (a power-up won while
// one is held) asks at once; after the finish or without a scene nothing
// is asked.
TEST_F(HudManagerTest, APowerUpAsksTheRaceModesTutorial) {
    start();
    ASSERT_EQ(hud.roulette()->listenerCount(), 1u);
    hud.showPowerUp(WEAPON_NONE);
    for (int i = 0; i < 24; ++i) hud.update(kTenth);
    EXPECT_EQ(race.launches, 0);
    hud.update(kTenth);
    EXPECT_EQ(race.launches, 1);
    for (int i = 0; i < 30; ++i) hud.update(kTenth);
    EXPECT_EQ(race.launches, 1);
    PowerupAcquiredEventArgs held;
    hud.OnPowerupAcquired(held);
    EXPECT_EQ(race.launches, 2);
    // A crate met by the autopilot after the finish asks nothing.
    race.mRaceOver = True;
    hud.OnPowerupAcquired(held);
    EXPECT_EQ(race.launches, 2);
    race.mRaceOver = False;
    gScene = nullptr;
    hud.OnPowerupAcquired(held);
    EXPECT_EQ(race.launches, 2);
}

TEST_F(HudManagerTest, ResetMidRollAsksNothing) {
    start();
    hud.showPowerUp(WEAPON_NONE);
    for (int i = 0; i < 20; ++i) hud.update(kTenth);
    hud.showRainbow();
    hud.reset();
    EXPECT_FALSE(hud.roulette()->isRolling());
    EXPECT_EQ(hud.rainbow().getState(), HudRainbow::kOff);
    for (int i = 0; i < 30; ++i) hud.update(kTenth);
    EXPECT_EQ(race.launches, 0);
}

// The rainbow stands on the player's kart raised 1.5 units, seen through
// the race camera (at (0, 2, 10) looking at (0, 2, 0): the kart at
// (0, 0.5, 0) shows at the screen's centre), and follows it every frame.
// The layout's picture is 64 x 32: its top-left corner 32 left of the
// point and 32 above it.
TEST_F(HudManagerTest, TheRainbowFollowsThePlayersKartOnScreen) {
    Camera camera;
    camera.setPersp(45 * kPx, 5461, kPx, 512 * kPx);
    const VecFx32 eye{0, 2 * kPx, 10 * kPx}, up{0, kPx, 0}, target{0, 2 * kPx, 0};
    MTX_LookAt(&eye, &up, &target, &camera.view);
    CameraManager::mCurrentCamera = &camera;
    start();
    karts[0].mPosition = Vector3Fx(0, 2048, 0);
    fx32 sx = 0, sy = 0;
    ASSERT_TRUE(hud.calcRainbowShowPos(sx, sy));
    EXPECT_EQ(sx, 160 * kPx);
    EXPECT_EQ(sy, 120 * kPx);
    hud.showRainbow();
    for (int i = 0; i < 5; ++i) hud.update(kTenth);
    ASSERT_EQ(hud.rainbow().getState(), HudRainbow::kFull);
    fx32 x, y, u, v;
    hud.rainbow().getVertex(0, x, y, u, v);
    EXPECT_EQ(x, 128 * kPx);
    EXPECT_EQ(y, 88 * kPx);
    karts[0].mPosition.y = 2048 + kPx;  // one unit up: higher on screen
    hud.update(kTenth);
    fx32 x2, y2;
    hud.rainbow().getVertex(0, x2, y2, u, v);
    EXPECT_EQ(x2, 128 * kPx);
    EXPECT_LT(y2, y);
    CameraManager::mCurrentCamera = nullptr;
    gScene = nullptr;  // no kart: the off-screen point (-1, -1)
    ASSERT_FALSE(hud.calcRainbowShowPos(sx, sy));
    hud.update(kTenth);
    hud.rainbow().getVertex(0, x, y, u, v);
    EXPECT_EQ(x, -33 * kPx);
    EXPECT_EQ(y, -33 * kPx);
}

// A race mode without a power-up tutorial is asked nothing.
TEST_F(HudManagerTest, ARaceWithoutATutorialIsLeftAlone) {
    Race plain;
    scene.mRace = &plain;
    PowerupAcquiredEventArgs args;
    hud.OnPowerupAcquired(args);
    EXPECT_EQ(race.launches, 0);
    scene.mRace = &race;
}

// Without a profile there is no tutorial record: no hint is made, and the
// display's hint calls change nothing but the button's flag.
TEST_F(HudManagerTest, WithoutAProfileThereIsNoHint) {
    start();
    EXPECT_EQ(hud.powerupHint(), nullptr);
    hud.ActiveSecondaryPowerupTutorial();
    EXPECT_TRUE(hud.isButtonShown());
    EXPECT_TRUE(hud.isHintActive());
    hud.PauseSecondaryPowerupTutorial();
    hud.ResumeSecondaryPowerupTutorial();
    hudkit::holdButtons(0x20);
    hud.update(kTenth);
    hudkit::holdButtons(0);
    EXPECT_FALSE(hud.isButtonShown());
}

// Release deletes every object, the reel, the overlay, the hint and the
// button, once; a second release finds nothing.
TEST_F(HudManagerTest, ReleaseLeavesNothing) {
    start();
    hud.unInit();
    EXPECT_EQ(hud.ownedCount(), 0u);
    EXPECT_EQ(hud.roulette(), nullptr);
    EXPECT_EQ(hud.lightning(), nullptr);
    EXPECT_EQ(hud.powerupHint(), nullptr);
    EXPECT_EQ(hud.tutorialButton(), nullptr);
    EXPECT_EQ(hud.minimapPicture(), nullptr);
    EXPECT_EQ(hud.kartIcon(0), nullptr);
    EXPECT_EQ(hud.renderer().objectsOf(sheet.glName()), nullptr);
    EXPECT_EQ(hud.renderer().vertexBuffer(), 0u);
    hud.unInit();
    hud.update(kTenth);  // a released display does nothing and draws nothing
    EXPECT_EQ(pixelAt(qzk_test::screenShot([&] { hud.render(); }), 250, 50), kBlack);
}

}  // namespace hud_manager_test

namespace hud_manager_bare_test {

// No layout, no scene, no sheets: every part traced, nothing drawn, no crash.
class BareHudTest : public qzk_test::GLContextTest {
protected:
    void TearDown() override { hud.unInit(); }
    HudManager hud;
};

TEST_F(BareHudTest, WithoutALayoutTheDisplayRunsEmpty) {
    const std::string out = qzk_test::captureStdout([&] { hud.init(nullptr); });
    EXPECT_NE(out.find("the layout has no minimap bounds"), std::string::npos) << out;
    EXPECT_NE(out.find("\"ButtonTutorial\" did not load"), std::string::npos) << out;
    EXPECT_EQ(hud.minimapBounds().maxx, 0);
    hud.initMinimapPicture(nullptr, nullptr, nullptr);
    hud.showRainbow();
    hud.showPowerUp(WEAPON_NONE);
    hud.showTutorialButton(HudManager::TB_STEER);
    EXPECT_TRUE(hud.isButtonShown()) << "shown, though there is no picture to show";
    hud.hideTutorialButton(HudManager::TB_STEER);
    EXPECT_TRUE(hud.isButtonShown()) << "no picture plays animation 3";
    hud.hideTutorialButton();
    EXPECT_FALSE(hud.isButtonShown());
    hud.ActiveSecondaryPowerupTutorial();
    EXPECT_TRUE(hud.isHintActive());
    qzk_test::captureStdout([&] {
        for (int i = 0; i < 30; ++i) hud.update(410);
    });
    const std::vector<qzk_test::Rgba> shot = qzk_test::screenShot([&] { hud.render(); });
    for (int y = 0; y < qzk_test::kScreenHeight; y += 7)
        for (int x = 0; x < qzk_test::kScreenWidth; x += 7)
            ASSERT_EQ(pixelAt(shot, x, y), qzk_test::kBlack) << x << "," << y;
}

}  // namespace hud_manager_bare_test
