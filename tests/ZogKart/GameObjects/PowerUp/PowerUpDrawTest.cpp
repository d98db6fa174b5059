// The power-ups' pictures read back from a real GL context over a
// tool-built archive: the scepter's charge icon for its user and for a
// struck player, the full-screen lightning strike, both drawn right with a
// buffer object left bound; and the flip-books of the strike, the lightning
// hit and the bubble, the bubble's place and size, and the shared frames.
#include <gtest/gtest.h>

#include <GLES/gl.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "General/RenderSystem/GL/GLPort.h"
#include "General/RenderSystem/GL/GLTextureManager.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Display/Camera/Camera.h"
#include "RacingEngine/Display/Camera/CameraManager.h"
#include "RacingEngine/Display/NTTexture.h"
#include "RacingEngine/Display/TextureAnimator.h"
#include "RacingEngine/Display/TextureManager.h"
#include "RacingEngine/Weapon/WeaponManager.h"
#include "ZogKart/GameObjects/PowerUp/BubbleShield.h"
#include "ZogKart/GameObjects/PowerUp/BubbleShieldRenderer.h"
#include "ZogKart/GameObjects/PowerUp/LightningHit.h"
#include "ZogKart/GameObjects/PowerUp/LightningStrike.h"
#include "ZogKart/GameObjects/PowerUp/Scepter.h"
#include "tests/RacingEngine/Display/RaceArchive.h"
#include "tests/Support/GLTestSupport.h"
#include "tests/Support/Services.h"
#include "tests/Support/TestSupport.h"

namespace powerup_draw {

using qzk_test::pixelAt;
using qzk_test::Rgba;

constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kYellow{243, 223, 91, 255};
constexpr Rgba kRedBar{221, 15, 15, 255};

class PowerUpDrawTest : public qzk_test::GLContextTest {
protected:
    void SetUp() override {
        qzk_test::GLContextTest::SetUp();
        life.clearAtEnd<GLTextureManager>();  // made by the first texture loaded
        GLPort::GGLState = GLPort::GLStateBlock(0);
        archive = std::make_unique<racefix::RaceArchive>(folder.path());
    }
    void TearDown() override {
        manager.reset();
        animator.reset();
        archive.reset();
        life.stopAll();
        Scepter::ScepterCastTime = Scepter::kDefaultCastTime;
    }
    static std::string fileIds(const std::vector<int>& ids) {
        std::string items;
        for (int id : ids) items += "<item>" + std::to_string(id) + "</item>";
        return items;
    }
    // The scepter's white icon and bar, its flip-book frames (clear ones
    // unless given), and two-frame lists for the three effects.
    void open(bool scepterFrames = true) {
        const int white = archive->addSolidTexture("white", {255, 255, 255, 255});
        const int clear = archive->addSolidTexture("clear", {0, 0, 0, 0});
        red = archive->addSolidTexture("red", {255, 0, 0, 255});
        green = archive->addSolidTexture("green", {0, 255, 0, 255});
        const std::string frames = "type=\"fileid\">" + fileIds({red, green}) + "</array>";
        archive->setTree(
            "<resource name=\"weapons\"><resource name=\"scepter\"><fileid name=\"trident\">" + std::to_string(white) +
            "</fileid><fileid name=\"progress\">" + std::to_string(white) + "</fileid>" +
            (scepterFrames ? "<array name=\"sfx\" type=\"fileid\">" + fileIds({clear, clear}) + "</array>" : "") +
            "<fx32 name=\"iconwidth\">64.0</fx32><fx32 name=\"iconheight\">32.0</fx32>"
            "<fx32 name=\"locationvert\">0.0</fx32></resource></resource>"
            "<resource name=\"sfx\"><array name=\"lightning\" " +
            frames + "<array name=\"lightninghit\" " + frames + "<array name=\"bubbleshield\" " + frames +
            "</resource>");
        ASSERT_TRUE(archive->open());
        animator = std::make_unique<TextureAnimator>();
        manager = std::make_unique<TextureManager>(animator.get());
    }
    // A scepter of the player's charged to timer (cast updates of 128).
    std::unique_ptr<Scepter> charged(ScepterResource& res, int castUpdates) {
        std::unique_ptr<Scepter> s;
        qzk_test::captureStdout([&] {
            res.init(manager.get());
            s = std::make_unique<Scepter>(1, &user, res);
            const WeaponUpdateData none{nullptr, 0, nullptr};
            for (int i = 0; i <= castUpdates; ++i) s->update(128, none);
        });
        return s;
    }
    // Drawn as in the race's 3D pass: a camera's view on the model-view
    // stack, which the icon leaves as it found it.
    static std::vector<Rgba> icon(Scepter& s, bool forUser) {
        return qzk_test::screenShot([&] {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glMatrixMode(GL_MODELVIEW);
            glLoadIdentity();
            glRotatef(30, 0, 1, 0);
            glTranslatef(-40, -3, -90);
            GLfloat before[16], after[16];
            glGetFloatv(GL_MODELVIEW_MATRIX, before);
            s.drawIcon(forUser);
            glGetFloatv(GL_MODELVIEW_MATRIX, after);
            EXPECT_TRUE(std::equal(before, before + 16, after));
            glLoadIdentity();
        });
    }
    // A buffer object of junk bound through the port, as a model's draw
    // leaves it.
    static GLuint bindJunkBuffer() {
        GLuint vbo = 0;
        glGenBuffers(1, &vbo);
        GLPort::tglBindVertexBuffer(vbo);
        const std::vector<GLfloat> junk(64, 1000.0f);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(junk.size() * sizeof(GLfloat)), junk.data(), GL_STATIC_DRAW);
        return vbo;
    }

    qzk_test::TempFolder folder;
    qzk_test::Services life;
    std::unique_ptr<racefix::RaceArchive> archive;
    std::unique_ptr<TextureAnimator> animator;
    std::unique_ptr<TextureManager> manager;
    Car user;
    int red = 0, green = 0;
};

// The icon lies on its side, 32 wide and 64 tall, at x 144-176, y 88-152;
// half charged, the user's yellow bar fills the lower half, a struck
// player's red bar the upper half.
TEST_F(PowerUpDrawTest, TheHalfChargedIconForItsUserAndForAStruckPlayer) {
    open();
    ScepterResource res;
    std::unique_ptr<Scepter> s = charged(res, 24);  // timer 3072 of 6144
    ASSERT_EQ(s->progress(), 2048);
    const struct {
        bool user;
        Rgba top, bottom;
    } cases[] = {{true, kWhite, kYellow}, {false, kRedBar, kWhite}};
    for (const auto& c : cases) {
        const std::vector<Rgba> shot = icon(*s, c.user);
        for (int x : {144, 160, 175}) {
            EXPECT_EQ(pixelAt(shot, x, 88), c.top) << c.user << " x " << x;
            EXPECT_EQ(pixelAt(shot, x, 119), c.top) << c.user << " x " << x;
            EXPECT_EQ(pixelAt(shot, x, 120), c.bottom) << c.user << " x " << x;
            EXPECT_EQ(pixelAt(shot, x, 151), c.bottom) << c.user << " x " << x;
        }
        for (const auto& [x, y] : {std::pair{143, 100}, {176, 100}, {160, 87}, {160, 152}})
            EXPECT_EQ(pixelAt(shot, x, y), qzk_test::kBlack) << c.user << " " << x << "," << y;
    }
}

// The icon's client arrays do not read from a buffer object left bound,
// bound through the port or directly.
TEST_F(PowerUpDrawTest, TheIconIsRightWithABufferObjectLeftBound) {
    open();
    ScepterResource res;
    std::unique_ptr<Scepter> s = charged(res, 24);
    for (bool direct : {false, true}) {
        const GLuint vbo = bindJunkBuffer();
        if (direct) GLPort::GGLState.vertexBuffer = 0;
        const std::vector<Rgba> shot = icon(*s, true);
        EXPECT_EQ(pixelAt(shot, 160, 100), kWhite) << direct;
        EXPECT_EQ(pixelAt(shot, 160, 130), kYellow) << direct;
        EXPECT_EQ(pixelAt(shot, 10, 10), qzk_test::kBlack) << direct;
        glDeleteBuffers(1, &vbo);
    }
}

// Other drawing switches arrays with direct GL calls the port does not
// see (the screen fade turns the texture-coordinate and colour arrays
// off): the icon and the strike still draw right.
TEST_F(PowerUpDrawTest, TheIconAndStrikeAreRightWhateverThePortRecorded) {
    open();
    ScepterResource res;
    std::unique_ptr<Scepter> s = charged(res, 24);
    LightningStrike strike(manager.get());
    GLPort::tglEnableClientState_TextureCoordArray();
    GLPort::tglEnableClientState_ColorArray();
    GLPort::tglBindTexture(GL_TEXTURE_2D, LightningStrike::sTexture[0]->glName());
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glBindTexture(GL_TEXTURE_2D, 0);
    const std::vector<Rgba> shot = icon(*s, true);
    EXPECT_EQ(pixelAt(shot, 160, 100), kWhite);
    EXPECT_EQ(pixelAt(shot, 160, 130), kYellow);
    GLPort::tglEnableClientState_TextureCoordArray();
    GLPort::tglBindTexture(GL_TEXTURE_2D, LightningStrike::sTexture[0]->glName());
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glBindTexture(GL_TEXTURE_2D, 0);
    const std::vector<Rgba> lit = qzk_test::screenShot([&] {
        qzk_test::useScreenProjection();
        strike.Render();
    });
    EXPECT_EQ(pixelAt(lit, 160, 120), qzk_test::kRed);
}

// A cast time of 0 or less counts as charged: the whole bar; no flip-book
// frames: the icon and bar alone.
TEST_F(PowerUpDrawTest, NoCastTimeFillsTheBarNoFramesDrawNoFrame) {
    open(false);
    ScepterResource res;
    std::unique_ptr<Scepter> s = charged(res, 3);
    EXPECT_TRUE(res.mSfx.empty());
    Scepter::ScepterCastTime = 0;
    const std::vector<Rgba> shot = icon(*s, true);
    for (int y : {88, 100, 151}) EXPECT_EQ(pixelAt(shot, 160, y), kYellow) << y;
}

TEST_F(PowerUpDrawTest, TheStrikeCoversTheFrameAdvancingOnEvery4thUpdateAt82) {
    open();
    LightningStrike strike(manager.get());
    ASSERT_EQ(LightningStrike::sTexture.size(), 2u);
    const GLuint vbo = bindJunkBuffer();
    std::vector<int> frames;
    for (int i = 0; i < 8; ++i) {
        strike.Update(82);
        frames.push_back(strike.frameIndex());
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 0, 0, 1, 1, 1, 1, 0}));
    const std::vector<Rgba> shot = qzk_test::screenShot([&] {
        qzk_test::useScreenProjection();
        strike.Render();
    });
    for (const auto& [x, y] : {std::pair{0, 0}, {319, 0}, {0, 239}, {319, 239}, {160, 120}})
        EXPECT_EQ(pixelAt(shot, x, y), qzk_test::kRed) << x << "," << y;
    glDeleteBuffers(1, &vbo);
}

// At dt 102 the frame changes every 3rd update (past 204) and the dark
// look every 5th (past 409), switched off first.
TEST_F(PowerUpDrawTest, TheHitFlipsItsFrameEvery3rdAndTheDarkLookEvery5thUpdateAt102) {
    open();
    Car kart;
    kart.mPosition = Vector3Fx(4096, 2 * 4096, 3 * 4096);
    LightningHit hit(&kart, manager.get());
    std::vector<int> frames, dark;
    for (int i = 0; i < 10; ++i) {
        hit.Update(102);
        frames.push_back(hit.frameIndex());
        dark.push_back(hit.dark());
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 0, 1, 1, 1, 0, 0, 0, 1, 1}));
    EXPECT_EQ(dark, (std::vector<int>{1, 1, 1, 1, 0, 0, 0, 0, 0, 1}));
    const VecFx32 at = hit.GetPosition();
    EXPECT_EQ(at.x, 4096);
    EXPECT_EQ(at.z, 3 * 4096);
    EXPECT_EQ(hit.GetScale().width, 28672);
    EXPECT_EQ(hit.GetScale().height, 28672);
    EXPECT_EQ(hit.GetTextureId(), LightningHit::sTexture[1]->glName());
}

// At dt 136 the bubble advances every 3rd update (past 272, not at it).
TEST_F(PowerUpDrawTest, TheBubbleAdvancesEvery3rdUpdateAt136) {
    open();
    Car kart;
    BubbleShieldRenderer bubble(&kart, manager.get());
    std::vector<int> frames;
    for (int i = 0; i < 7; ++i) {
        bubble.update(136);
        frames.push_back(bubble.frameIndex());
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 0, 1, 1, 1, 0, 0}));
    EXPECT_EQ(bubble.GetTextureId(), BubbleShieldRenderer::sTexture[0]->glName());
    bubble.reset();
    EXPECT_EQ(bubble.frameIndex(), 0);
}

// Worked by hand: eye (0, 0, 10.0), kart at the origin: towards the eye
// (0, 0, 1), right (1, 0, 0), up (0, 1, 0); 3.2 towards the eye and 0.6
// up. Sizes by the kart's driver.
TEST_F(PowerUpDrawTest, TheBubbleFloatsTowardsTheEyeSizedForItsDriver) {
    open();
    Camera camera;
    camera.setPosition({0, 0, 10 * 4096});
    CameraManager::mCurrentCamera = &camera;
    Car kart;
    BubbleShieldRenderer bubble(&kart, manager.get());
    const VecFx32 at = bubble.GetPosition();
    EXPECT_EQ(at.x, 0);
    EXPECT_EQ(at.y, 2458);
    EXPECT_EQ(at.z, 13107);
    kart.mPosition = Vector3Fx(5 * 4096, 0, 10 * 4096);
    camera.setPosition({5 * 4096, 0, 0});  // eye behind: towards -z
    const VecFx32 behind = bubble.GetPosition();
    EXPECT_EQ(behind.x, 5 * 4096);
    EXPECT_EQ(behind.y, 2458);
    EXPECT_EQ(behind.z, 10 * 4096 - 13107);
    CameraManager::mCurrentCamera = nullptr;
    BubbleShield::BubbleSize[3] = {6554, 5734};
    kart.mDriverType = CarDriverInfo::DriverType(3);
    EXPECT_EQ(bubble.GetScale().width, 6554);
    EXPECT_EQ(bubble.GetScale().height, 5734);
    BubbleShield::BubbleSize[3] = {};
}

// The frames load with the first look of a kind and go with the last; a
// new race's looks load them again.
TEST_F(PowerUpDrawTest, LooksShareTheirFramesAndLoadThemAgainForANewRace) {
    open();
    Car a, b;
    for (int race = 0; race < 2; ++race) {
        auto first = std::make_unique<BubbleShieldRenderer>(&a, manager.get());
        auto second = std::make_unique<BubbleShieldRenderer>(&b, manager.get());
        auto hit = std::make_unique<LightningHit>(&a, manager.get());
        EXPECT_EQ(BubbleShieldRenderer::sTexRef, 2);
        ASSERT_EQ(BubbleShieldRenderer::sTexture.size(), 2u);
        EXPECT_EQ(LightningHit::sTexture.size(), 2u);
        first.reset();
        EXPECT_EQ(BubbleShieldRenderer::sTexture.size(), 2u);
        second.reset();
        hit.reset();
        EXPECT_TRUE(BubbleShieldRenderer::sTexture.empty());
        EXPECT_TRUE(LightningHit::sTexture.empty());
        EXPECT_EQ(BubbleShieldRenderer::sTexRef, 0);
    }
}

}  // namespace powerup_draw
