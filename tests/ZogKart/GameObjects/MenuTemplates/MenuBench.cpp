// The menu test bench: archive, sprites, audio project and the clock.
#include "tests/ZogKart/GameObjects/MenuTemplates/MenuBench.h"
#include "tests/Support/Services.h"

#include "General/Audio/AudioDevice.h"
#include "General/External/waf/wafexp.h"
#include "General/InputSystem/InputManager.h"
#include "General/RenderSystem/AnimatedSprite/AnimatedSpriteDataManager.h"
#include "General/RenderSystem/Draw2D/AnimatedModel2DRender.h"
#include "General/RenderSystem/Font/XFontManager.h"
#include "General/RenderSystem/GL/GLPort.h"
#include "General/RenderSystem/GL/GLTextureManager.h"
#include "General/XGUI/UIArchive.h"
#include "Platform/AudioMPI.h"
#include "Platform/Control/Clock.h"
#include "tests/General/Audio/AudioTestSupport.h"
#include "tests/General/RenderSystem/PictureFixtures.h"
#include "tests/General/RenderSystem/SpriteFixtures.h"
#include "tests/General/XGUI/PageFixture.h"

namespace menu_test {

namespace {

// Each cue name paired with the sound file it plays. SetUp builds the audio project from this
// list, and started() reports these same file names, so tests compare against kBubbles and its
// neighbours.
const std::vector<qzk_test::CueFile> kCues = {{"amb_bubbles", kBubbles},
                         {"ui_transition", kTransition},
                         {"ui_select", kSelect},
                         {"ui_cancel", kCancel},
                         {"ui_levelup", kLevelUp}};

}  // namespace

// The order matters. The GL context comes first, then the render modules are handed to life and
// the GL state is reset. Next the archive fixture is built, because its folder becomes the working
// directory for the audio title before the cue tones load there. An ASSERT here returns from SetUp
// early, and gtest still runs TearDown, which is why TearDown checks ui before closing it.
void MenuBench::SetUp() {
    GLContextTest::SetUp();
    // The render modules the pages and their sprites make by their use.
    life.clearAtEnd<GLTextureManager>();
    life.clearAtEnd<AnimatedModel2DRender>();
    life.clearAtEnd<XFontManager>();
    life.clearAtEnd<AnimatedSpriteDataManager>();
    // Resets the global GL state block so state left by an earlier test cannot reach this one.
    // TearDown repeats the reset on the way out.
    GLPort::GGLState = GLPort::GLStateBlock(0);
    // Builds the archive fixture and its folder. Every later step reads ui->folder.path().
    ui.emplace();
    ASSERT_FALSE(ui->folder.path().empty());
    // Keeps the previous working directory so TearDown can return to it through leaveAudioTitle.
    oldCwd = qzk_test::enterAudioTitle(ui->folder.path());
    ASSERT_TRUE(qzk_test::loadCueTones(audio, ui->folder.path(), kCues));
}

// Undoes SetUp roughly in reverse. Touch input is cleared, and the GUI lets go of the archive
// before the modules stop and the archive closes. Audio stops while the title folder is still
// current, and ui is reset last because its folder is the title folder.
void MenuBench::TearDown() {
    // Clears the touch data and then resets, so a touch left down by touchScreen does not carry
    // into the next test.
    InputManager::instance()->getTouchScreen().setTpData(TPData{});
    InputManager::instance()->getTouchScreen().reset();
    // Detaches the archive from the GUI before ui->close(), so the GUI is not left pointing at a
    // closed archive.
    XGUI::SetUIArchive(nullptr);
    life.stopAll();
    GLPort::GGLState = GLPort::GLStateBlock(0);
    if (ui) ui->close();
    audio.stopAll();
    qzk_test::leaveAudioTitle(oldCwd);
    ui.reset();
}

void MenuBench::put(const std::string& name, const std::string& bytes) {
    ui->put(name, bytes);
}

// For example, picture("Pic/a", 4, 2, c) writes "Pic/a.tga", a 4 x 2 picture filled with c.
void MenuBench::picture(const std::string& path, int w, int h, qzk_test::Rgba c) {
    put(path + ".tga", picfix::solidTga(w, h, c));
}

// Setting the data and then calling update mirrors one frame's input step. The method is static
// because it only touches the InputManager singleton.
void MenuBench::touchScreen(int x, int y, bool down) {
    InputManager::instance()->getTouchScreen().setTpData(TPData{x, y, down});
    InputManager::instance()->getTouchScreen().update();
}

// Builds a work folder "sprite_<name>" holding one PNG per colour and a text description. It then
// runs qzk_spritegen to write the result into src/UIAnimation/<name>. An ASSERT here returns only
// from this helper, not from the calling test.
void MenuBench::putSprite(const std::string& name, const SpriteFrames& frames) {
    const std::filesystem::path work = ui->folder.path() / ("sprite_" + name);
    std::filesystem::create_directories(work);
    std::string description = "name " + name + "\nlayer body\n";
    for (size_t i = 0; i < frames.colours.size(); ++i) {
        const qzk_test::Rgba c = frames.colours[i];
        std::vector<uint8_t> rgba;
        // Repeats the same RGBA quad once per pixel, so a 16 x 16 frame gives 1024 bytes.
        for (unsigned p = 0; p < frames.width * frames.height; ++p) rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        const std::string png = "f" + std::to_string(i) + ".png";
        ASSERT_TRUE(spritefix::writePng((work / png).string(), frames.width, frames.height, rgba));
        description += "frame " + png + "\n";
    }
    const size_t n = frames.colours.size();
    description += "animation float 1 " + std::to_string(n) + " 1\n";
    // Writes n + 1 keys, with key i showing frame i % n at time i. The last key brings frame 0
    // back, which closes the loop. For n = 3 the frames run 0, 1, 2, 0 at times 0, 1, 2, 3.
    for (size_t i = 0; i <= n; ++i)
        description += "key " + std::to_string(i % n) + " 0 0 " + std::to_string(i) + "\n";
    ASSERT_TRUE(qzk_test::writeFile(work / "sprite.txt", description));
    const std::filesystem::path out = ui->folder.path() / "src" / "UIAnimation" / name;
    // Both paths are shell-quoted because the command goes through a shell. An exit code of 0
    // counts as success.
    ASSERT_EQ(qzk_test::runTool("qzk_spritegen", qzk_test::shellQuote((work / "sprite.txt").string()) + " " +
                                                     qzk_test::shellQuote(out.string())),
              0);
}

// Packs only what is in the folder at this moment, so all put, page, picture and putSprite calls
// must come before it.
void MenuBench::openArchive() { ui->pack(); }

void MenuBench::tick(fx32 dt) {
    // Advances the clock first, so the device update sees the new time. The raw fx32 dt is
    // converted to microseconds for the clock.
    Platform::Clock::advance(qzk_test::fxToMicroseconds(dt));
    // Skips the update when no device exists, for tests that destroy it partway through.
    if (AudioDevice::sExists()) AudioDevice::sInstance()->update(Fixed::fromRaw(dt));
}

std::vector<std::string> MenuBench::started() const {
    std::vector<std::string> out;
    for (const Platform::Audio::LogEntry& e : Platform::Audio::events(Platform::Audio::Op::Start))
        out.push_back(std::filesystem::path(e.path).filename().string());
    return out;
}

// Counts exact matches. For example, started() = {transition.wav, select.wav, transition.wav}
// gives 2 for kTransition.
int MenuBench::startedCount(const std::string& soundFile) const {
    int n = 0;
    for (const std::string& s : started()) n += s == soundFile ? 1 : 0;
    return n;
}

}  // namespace menu_test
