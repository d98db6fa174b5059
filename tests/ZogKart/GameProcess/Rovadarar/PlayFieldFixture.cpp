// The play-field bench: page, sprite, cues, curriculum and filtered words;
// the GL context and the sprite generation shared by a test program.
#include "tests/ZogKart/GameProcess/Rovadarar/PlayFieldFixture.h"

#include <GLES/gl.h>

#include "General/Audio/AudioDevice.h"
#include "General/InputSystem/InputManager.h"
#include "General/RenderSystem/AnimatedSprite/AnimatedSpriteDataManager.h"
#include "General/RenderSystem/Draw2D/AnimatedModel2DRender.h"
#include "General/RenderSystem/Font/XFontManager.h"
#include "General/RenderSystem/GL/GLPort.h"
#include "General/RenderSystem/GL/GLTextureManager.h"
#include "General/XGUI/UIArchive.h"
#include "Platform/AudioMPI.h"
#include "Platform/Control/Clock.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/BadWordFilter.h"
#include "tests/General/Audio/AudioTestSupport.h"
#include "tests/General/RenderSystem/SpriteFixtures.h"
#include "tests/Support/GLTestSupport.h"

namespace playfield {

namespace {

// Yields name="v" with a leading space, so attributes can be appended to a tag directly.
std::string attr(const char* name, int v) { return std::string(" ") + name + "=\"" + std::to_string(v) + "\""; }

std::string box(int x, int y, int w, int h) {
    return attr("x", x) + attr("y", y) + attr("Width", w) + attr("Height", h);
}

// The jellyfish sprite, generated once per test program.
struct SpriteCache {
    // The temporary folder lives as long as the program, so the generated sprite can be copied
    // into every test's archive. made marks a successful generation.
    qzk_test::TempFolder folder;
    bool made = false;
};

SpriteCache& spriteCache() {
    // A function-local static gives one cache per test program, created on first use.
    static SpriteCache cache;
    return cache;
}

void generateSprite(const std::filesystem::path& folder) {
    const std::filesystem::path work = folder / "sprite_jelly";
    std::filesystem::create_directories(work);
    // The text description for the qzk_spritegen tool: a name and one layer, then frames and
    // animations.
    std::string description = "name JellyFishSwim\nlayer body\n";
    const qzk_test::Rgba colours[] = {kSwimColour, kShieldColour, kAwayColour};
    for (int i = 0; i < 3; ++i) {
        std::vector<uint8_t> rgba;
        // Each frame is a solid kJellySize square of one colour, four bytes per pixel, so a test
        // can tell the animations apart by a single pixel.
        for (int p = 0; p < kJellySize * kJellySize; ++p)
            rgba.insert(rgba.end(), {colours[i].r, colours[i].g, colours[i].b, colours[i].a});
        const std::string png = "f" + std::to_string(i) + ".png";
        ASSERT_TRUE(spritefix::writePng((work / png).string(), kJellySize, kJellySize, rgba));
        description += "frame " + png + "\n";
    }
    // Swimming and shielding loop; swimming away plays once.
    const char* anims[] = {"swim 1", "shield 1", "away 0"};
    // Animation i uses index i in both its keys. This pairs IDs 0, 1 and 2 with the swim, shield
    // and away frames, as the tests' colour checks expect.
    for (int i = 0; i < 3; ++i)
        description += std::string("animation ") + anims[i] + " 1 1\nkey " + std::to_string(i) + " 0 0 0\nkey " +
                       std::to_string(i) + " 0 0 1\n";
    ASSERT_TRUE(qzk_test::writeFile(work / "sprite.txt", description));
    const std::filesystem::path out = folder / "JellyFishSwim";
    // The tool must exit 0. Its output folder is what writeSprite copies.
    ASSERT_EQ(qzk_test::runTool("qzk_spritegen", qzk_test::shellQuote((work / "sprite.txt").string()) + " " +
                                                     qzk_test::shellQuote(out.string())),
              0);
}

void writeSprite(pagefix::UIArchiveFixture& ui) {
    SpriteCache& cache = spriteCache();
    if (!cache.made) {
        generateSprite(cache.folder.path());
        // An ASSERT inside generateSprite only returns from that function, so the fatal-failure
        // flag is read here. On failure made stays false, and a later test generates again.
        cache.made = !::testing::Test::HasFatalFailure();
        ASSERT_TRUE(cache.made);
    }
    const std::filesystem::path out = ui.folder.path() / "src" / "UIAnimation" / "JellyFishSwim";
    std::filesystem::create_directories(out);
    // Each test gets its own copy under its archive's src/UIAnimation folder, so a test may delete
    // it without touching others.
    std::filesystem::copy(cache.folder.path() / "JellyFishSwim", out, std::filesystem::copy_options::recursive);
}

}  // namespace

VeskOpenGLConfig& PlayFieldTest::gl() {
    // Allocated and never deleted, so the one context outlives every test and static destruction.
    static VeskOpenGLConfig* context = new VeskOpenGLConfig(4, 12);
    return *context;
}

std::string playFieldPage() {
    std::string nuts = "<Grid Name=\"LugNuts\" Id=\"0\"" + box(0, 0, 320, 240) + ">";
    for (int k = 0; k < 5; ++k) {
        // Shadows take the even Ids and nuts the odd ones. Each shadow is 4 px lower than its nut.
        nuts += "<Image Name=\"shadow" + std::to_string(k) + "\"" + attr("Id", 2 * k) + " ParentId=\"0\"" +
                box(0, kNutY + 4, kNutWidth, kNutHeight) + " NormalBackground=\"\"/>";
        nuts += "<ImageButton Name=\"nut" + std::to_string(k) + "\"" + attr("Id", 2 * k + 1) + " ParentId=\"0\"" +
                box(0, kNutY, kNutWidth, kNutHeight) +
                " NormalBackground=\"\" FocusBackground=\"\" SelectedBackground=\"\" Content=\"\"/>";
    }
    nuts += "</Grid>";
    std::string spaces = "<Grid Name=\"LugNutSpaces\" Id=\"1\"" + box(0, 0, 320, 240) + ">";
    spaces += "<Image Name=\"rim\" Id=\"0\" ParentId=\"1\"" + box(100, 0, 120, 120) + " NormalBackground=\"\"/>";
    for (int k = 0; k < 5; ++k)
        spaces += "<Label Name=\"letter" + std::to_string(k) + "\"" + attr("Id", k + 1) + " ParentId=\"1\"" +
                  box(0, 0, 20, 24) + " Content=\"\"/>";
    spaces += "</Grid>";
    // belt2 lies one screen width left of belt1; the two strips sit side by side along y 220.
    return nuts + spaces + "<Image Name=\"belt1\" Id=\"2\"" + box(0, 220, 320, 20) + " NormalBackground=\"\"/>" +
           "<Image Name=\"belt2\" Id=\"3\"" + box(-320, 220, 320, 20) + " NormalBackground=\"\"/>" +
           "<Image Name=\"wrench\" Id=\"4\"" + box(250, 20, 40, 60) + " NormalBackground=\"\"/>";
}

void PlayFieldTest::SetUp() {
    CurriculumEnv::SetUp();
    // The render modules the page and its sprites make by their use, deleted
    // before the curriculum's services.
    modules.clearAtEnd<GLTextureManager>();
    modules.clearAtEnd<AnimatedModel2DRender>();
    modules.clearAtEnd<XFontManager>();
    modules.clearAtEnd<AnimatedSpriteDataManager>();
    // Every test needs the shared context; without it the test stops here.
    ASSERT_TRUE(gl().IsValid()) << "no headless GL context";
    qzk_test::useScreenProjection();
    // Resets the shared GL state record, so each test starts from the same state.
    GLPort::GGLState = GLPort::GLStateBlock(0);
    std::vector<qzk_test::CueFile> cues = {{"conveyorbelt", kBeltSound},
                                           {"sfx_wrench", kWrenchSound},
                                           {"jellyfish_move", kMoveSound},
                                           {"jellfish_away", kAwaySound}};
    // Binds each cue name to its tone file; startedCount compares against these file names.
    ASSERT_TRUE(qzk_test::loadCueTones(services, dir, cues));
    device = static_cast<CasporeAudioDevice*>(AudioDevice::sInstance());
    // Start counts begin at zero in every test.
    Platform::Audio::clearLog();
    ui.emplace();
}

void PlayFieldTest::TearDown() {
    dialog.reset();
    // Clearing the touch data and state keeps a held touch from reaching the next test.
    InputManager::instance()->getTouchScreen().setTpData(TPData{});
    InputManager::instance()->getTouchScreen().reset();
    XGUI::SetUIArchive(nullptr);
    modules.stopAll();
    // Reset again, so the next test inherits no GL state.
    GLPort::GGLState = GLPort::GLStateBlock(0);
    ui.reset();
    CurriculumEnv::TearDown();
}

void PlayFieldTest::openPage(bool sprite, const std::string& page) {
    // An empty page means the default play field, and the body is wrapped in the Page element.
    ui->page("field.xml", "<Page>" + (page.empty() ? playFieldPage() : page) + "</Page>");
    if (sprite) writeSprite(*ui);
    // writeSprite's ASSERTs only leave writeSprite, so the failure is checked here before packing.
    if (::testing::Test::HasFatalFailure()) return;
    ui->pack();
    dialog = std::make_unique<XGUI::UIDialog>();
    bool loaded = false;
    // Load's console output is captured, and the load must succeed.
    qzk_test::captureStdout([&] { loaded = dialog->Load("field.xml"); });
    ASSERT_TRUE(loaded);
}

Curriculum& PlayFieldTest::garage(const std::map<std::pair<int, int>, std::string>& bodies, int level) {
    writeCurriculum(curriculum_test::document(bodies));
    // A fresh profile, so no earlier round's progress moves the curriculum on.
    newProfile();
    startManager();
    Curriculum* c = manager().GetCurriculum(GADGET_GARAGE);
    EXPECT_NE(c, nullptr);
    // The level is set on the curriculum the freshly started manager returns.
    c->setLevelId(level);
    return *c;
}

void PlayFieldTest::filterWords(const std::vector<std::string>& words, qzk_test::Services& life) {
    std::string list = "<BadWordList>";
    for (const std::string& w : words)
        list += "<Word length=\"" + std::to_string(w.size()) + "\" Content=\"" + w + "\"/>";
    list += "</BadWordList>";
    put("Data/Curriculum/BadWordList.xml", list);
    // The filter is made through the given services, so its lifetime is theirs.
    qzk_test::captureStdout([&] { life.badWordFilter(); });
}

XGUI::UIContainer* PlayFieldTest::lugNuts() const { return dynamic_cast<XGUI::UIContainer*>(control("LugNuts")); }
XGUI::UIContainer* PlayFieldTest::spaces() const { return dynamic_cast<XGUI::UIContainer*>(control("LugNutSpaces")); }

void PlayFieldTest::tick(fx32 dt) {
    // The fixed step, converted to microseconds, moves the virtual clock. The audio device is only
    // updated when one exists.
    Platform::Clock::advance(qzk_test::fxToMicroseconds(dt));
    if (AudioDevice::sExists()) AudioDevice::sInstance()->update(Fixed::fromRaw(dt));
}

void PlayFieldTest::touch(int x, int y, bool down) {
    InputManager::instance()->getTouchScreen().setTpData(TPData{x, y, down});
    // Updating right after setting reproduces the frame's input update.
    InputManager::instance()->getTouchScreen().update();
}

int PlayFieldTest::startedCount(const std::string& file) {
    int n = 0;
    for (const Platform::Audio::LogEntry& e : Platform::Audio::events(Platform::Audio::Op::Start))
        n += std::filesystem::path(e.path).filename().string() == file ? 1 : 0;
    return n;
}

}  // namespace playfield
