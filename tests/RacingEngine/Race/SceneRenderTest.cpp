// The race scene's frame drawing: the race's parts in their order under the
// race camera's view, back faces culled up to the HUD, the pushed view
// popped at the end; while drawing is skipped, no GL state changes.
#include <GLES/gl.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Display/Camera/Camera.h"
#include "RacingEngine/Display/Camera/CameraManager.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "RacingEngine/Weapon/Weapon.h"
#include "RacingEngine/Weapon/WeaponCommonRes.h"
#include "RacingEngine/Weapon/WeaponCreators.h"
#include "RacingEngine/Weapon/WeaponManager.h"
#include "tests/Support/GLTestSupport.h"
#include "tests/Support/TestSupport.h"

namespace {

std::vector<float> currentMatrix(GLenum which) {
    std::vector<float> m(16);
    glGetFloatv(which, m.data());
    return m;
}

GLint stackDepth() {
    GLint d = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &d);
    return d;
}

// A race that records its drawing calls, the model-view matrix the track
// objects are drawn under and whether back faces are culled for the HUD.
class DrawingRace : public Race {
public:
    void render() override {
        log.push_back("track objects");
        modelView = currentMatrix(GL_MODELVIEW_MATRIX);
        cullFace = GLint(0);
        glGetIntegerv(GL_CULL_FACE_MODE, &cullFace);
    }
    void renderKart() override { log.push_back("karts"); }
    void renderKartTransparentSFX() override { log.push_back("kart effects"); }
    void renderHud() override {
        log.push_back("hud");
        hudCulled = glIsEnabled(GL_CULL_FACE) == GL_TRUE;
    }
    std::vector<std::string> log;
    std::vector<float> modelView;
    GLint cullFace = 0;
    bool hudCulled = false;
};

// A fired oil slick that notes its drawing in the race's log.
std::vector<std::string>* gWeaponLog = nullptr;

class DrawnWeapon : public Weapon {
public:
    using Weapon::Weapon;
    void render() override {
        if (gWeaponLog != nullptr) gWeaponLog->push_back("weapons");
    }
};

const WeaponCreator kDrawnWeapon = {
    [] { return new WeaponCommonRes(); },
    [](int id, Car* owner, WeaponCommonRes&) -> Weapon* { return new DrawnWeapon(id, owner); },
};

class SceneRenderTest : public qzk_test::GLContextTest {
protected:
    void SetUp() override {
        GLContextTest::SetUp();
        race.mScene = &scene;
        scene.mRace = &race;
        qzk_test::captureStdout([this] { scene.Initialize(); });
        CameraManager::setCamera(CameraType_Race);
    }
    void TearDown() override {
        qzk_test::captureStdout([this] { scene.Destroy(); });
    }
    DrawingRace race;
    Scene scene;
};

TEST_F(SceneRenderTest, TheRaceIsDrawnInOrderUnderTheRaceCameraView) {
    // A view turning x into -z and z into x, then moving by (1, 2.5, -3).
    MtxFx43& view = scene.GetCurrentCamera().view;
    const fx32 rows[4][3] = {{0, 0, -4096}, {0, 4096, 0}, {4096, 0, 0}, {4096, 10240, -12288}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) view.m[r][c] = rows[r][c];
    const GLint depth = stackDepth();
    // One live weapon in the race's weapon manager.
    WeaponCreators::Register(WEAPON_OIL_SLICK, &kDrawnWeapon);
    WeaponManager weapons;
    WeaponManager::ms_Singleton = &weapons;
    Car user;
    user.setWeapon(WEAPON_OIL_SLICK);
    ASSERT_NE(weapons.addWeapon(&user, WEAPON_USE_FIRE, WEAPON_NONE), nullptr);
    gWeaponLog = &race.log;

    scene.render();

    gWeaponLog = nullptr;
    WeaponManager::ms_Singleton = nullptr;
    weapons.reset();
    WeaponCreators::Withdraw(WEAPON_OIL_SLICK, &kDrawnWeapon);
    EXPECT_EQ(race.log, (std::vector<std::string>{"track objects", "karts", "kart effects", "weapons", "hud"}));
    // GL's column-major model-view: each row above is one column.
    const std::vector<float> expected = {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 1, 2.5f, -3, 1};
    EXPECT_EQ(race.modelView, expected);
    EXPECT_EQ(race.cullFace, GLint(GL_BACK));
    EXPECT_TRUE(race.hudCulled);
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    EXPECT_EQ(stackDepth(), depth);  // the pushed view is popped
    EXPECT_EQ(qzk_test::takeGLError(), GLenum(GL_NO_ERROR));
}

TEST_F(SceneRenderTest, ASkippedFrameTouchesNoGLState) {
    scene.mSkipRender = True;
    glMatrixMode(GL_PROJECTION);
    const std::vector<float> projection = currentMatrix(GL_PROJECTION_MATRIX);
    glMatrixMode(GL_MODELVIEW);
    glTranslatef(3, 4, 5);
    const std::vector<float> modelView = currentMatrix(GL_MODELVIEW_MATRIX);
    const GLint depth = stackDepth();
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);

    scene.render();

    EXPECT_TRUE(race.log.empty());
    EXPECT_EQ(currentMatrix(GL_PROJECTION_MATRIX), projection);
    EXPECT_EQ(currentMatrix(GL_MODELVIEW_MATRIX), modelView);
    EXPECT_EQ(stackDepth(), depth);
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    GLint mode = 0;
    glGetIntegerv(GL_CULL_FACE_MODE, &mode);
    EXPECT_EQ(mode, GLint(GL_FRONT));
    GLint matrixMode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
    EXPECT_EQ(matrixMode, GLint(GL_MODELVIEW));
}

// The kart viewer's look-at view, read back as GL's model-view matrix
// (column-major: X, Y, Z components of each axis, then the translation).
TEST_F(SceneRenderTest, TheViewerLooksFromTheEyeAtTheTarget) {
    using Math3D::vec3;
    const Fixed zero(0), ten(10);
    // Normalising multiplies by the truncated reciprocal: a length of 10.0
    // (40960 raw) gives 4096 x 4096 / 40960 = 409 raw, so Z = 4090 raw
    // (0.99853515625). X = up x Z has length 4090 raw, reciprocal 4102 raw,
    // and 4090 x 4102 rounds to 4096 raw: 1. Y = Z x X = 4090 raw again,
    // and the eye's 10.0 along Z is 40900 raw (9.9853515625).
    const float z = 4090.0f / 4096.0f, d = 40900.0f / 4096.0f;
    struct Case {
        const char* what;
        vec3 eye, target, up;
        std::vector<float> modelView;
    } cases[] = {
        // Along -z from (0, 0, 10).
        {"along -z", {zero, zero, ten}, {}, {zero, Fixed(1), zero}, {1, 0, 0, 0, 0, z, 0, 0, 0, 0, z, 0, 0, 0, -d, 1}},
        // Down from (0, 10, 0), screen up along -z: X = (1, 0, 0),
        // Y = (0, 0, -z), Z = (0, z, 0).
        {"down", {zero, ten, zero}, {}, {zero, zero, Fixed(-1)}, {1, 0, 0, 0, 0, 0, z, 0, 0, -z, 0, 0, 0, 0, -d, 1}},
        // The eye on the target: every axis is zero; only the 4x4
        // expansion's corner stays 1.
        {"no direction",
         {ten, zero, zero},
         {ten, zero, zero},
         {zero, Fixed(1), zero},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
    };
    for (Case& c : cases) {
        const GLint depth = stackDepth();
        scene.PreRenderSceneForViewer(c.eye, c.target, c.up);
        EXPECT_EQ(currentMatrix(GL_MODELVIEW_MATRIX), c.modelView) << c.what;
        EXPECT_EQ(stackDepth(), depth + 1) << c.what;
        scene.PostRenderSceneForViewer();
        EXPECT_EQ(stackDepth(), depth) << c.what;
    }
    // The race view's pair pops the same way.
    const GLint depth = stackDepth();
    scene.PreRenderScene();
    scene.PostRenderScene();
    EXPECT_EQ(stackDepth(), depth);

    // The viewer's frame leaves the stack as it was; skipped, it touches
    // no GL state.
    vec3 eye{zero, ten, zero}, target, up{zero, zero, Fixed(-1)};
    scene.renderForViewer(eye, target, up);
    EXPECT_EQ(stackDepth(), depth);
    scene.mSkipRender = True;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    scene.renderForViewer(eye, target, up);
    EXPECT_EQ(currentMatrix(GL_MODELVIEW_MATRIX), (std::vector<float>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
    EXPECT_EQ(stackDepth(), depth);
    EXPECT_TRUE(race.log.empty());
    EXPECT_EQ(qzk_test::takeGLError(), GLenum(GL_NO_ERROR));
}

// Drawing needs a current camera, and a race camera for its view.
TEST_F(SceneRenderTest, DrawingStopsWithoutACurrentRaceCamera) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    CameraManager::setCamera(CameraType_Free);
    EXPECT_DEATH(scene.render(), "RaceCameraRef");
    Camera* saved = CameraManager::mCurrentCamera;
    CameraManager::mCurrentCamera = nullptr;
    EXPECT_DEATH(scene.GetCurrentCamera(), "MyCamera");
    CameraManager::mCurrentCamera = saved;
}

}  // namespace
