// The popup test bench: archive, fonts, pictures, audio project and frames.
#include "tests/ZogKart/GameProcess/Popup/PopupFixture.h"
#include "tests/Support/Services.h"

#include "General/Audio/AudioDevice.h"
#include "General/Base/Singleton.h"
#include "General/External/waf/wafexp.h"
#include "General/RenderSystem/Draw2D/AnimatedModel2DRender.h"
#include "General/RenderSystem/Font/XFontManager.h"
#include "General/RenderSystem/GL/GLPort.h"
#include "General/RenderSystem/GL/GLTextureManager.h"
#include "General/XGUI/UIArchive.h"
#include "Platform/Control/Clock.h"
#include "ZogKart/GameProcess/AppGameManager.h"
#include "tests/General/Audio/AudioTestSupport.h"
#include "tests/General/RenderSystem/FontFixtures.h"
#include "tests/Support/PackArchive.h"

using qzk_test::Rgba;

namespace popup_test {

namespace {

// One cell of the panel picture and its texel rectangle: columns u0 to u1 and rows v0 to v1. The
// end bounds are exclusive, so TOP_LEFT covers columns 5 to 51 and rows 36 to 125.
struct CellRect {
    Cell cell;
    int u0, u1, v0, v1;
};
// Eight cells are listed here. BOTTOM_EDGE is painted separately in panelPicture, and every texel
// that no rectangle covers keeps kOutside.
const CellRect kCells[] = {{TOP_LEFT, 5, 52, 36, 126},      {TOP_RIGHT, 55, 102, 36, 126},
                           {BOTTOM_LEFT, 5, 52, 130, 220},  {BOTTOM_RIGHT, 55, 102, 130, 220},
                           {CENTRE, 202, 249, 130, 220},    {TOP_EDGE, 104, 151, 36, 126},
                           {LEFT_EDGE, 153, 200, 130, 220}, {RIGHT_EDGE, 153, 200, 36, 126}};

// Writes each pixel as the bytes b, g, r, a, in row order, and wraps them with picfix::tgaFile as
// an uncompressed 32-bit picture of the given size.
std::string tga(int w, int h, const std::vector<Rgba>& px) {
    std::string data;
    for (const Rgba& c : px) data += std::string{char(c.b), char(c.g), char(c.r), char(c.a)};
    return picfix::tgaFile(2, static_cast<uint16_t>(w), static_cast<uint16_t>(h), 32, 0x28, data);
}

// Starts with every texel set to kOutside, then fills each listed rectangle with its cell's
// colour. Texels are indexed v * 256 + u.
std::string panelPicture() {
    std::vector<Rgba> px(256 * 256, kOutside);
    for (const CellRect& r : kCells)
        for (int v = r.v0; v < r.v1; ++v)
            for (int u = r.u0; u < r.u1; ++u) px[size_t(v) * 256 + u] = cellColour(r.cell);
    // The bottom edge shares the top edge's columns one row of cells lower.
    for (int v = 130; v < 220; ++v)
        for (int u = 104; u < 151; ++u) px[size_t(v) * 256 + u] = cellColour(BOTTOM_EDGE);
    return tga(256, 256, px);
}

// Left half (u < 32) is the OK button and right half the other button. Top rows (v < 32) are
// pressed and lower rows normal, matching the quarters in the header.
std::string buttonPicture() {
    std::vector<Rgba> px(64 * 64);
    for (int v = 0; v < 64; ++v)
        for (int u = 0; u < 64; ++u)
            px[size_t(v) * 64 + u] = u < 32 ? (v < 32 ? kOkPressed : kOkNormal) : (v < 32 ? kNoPressed : kNoNormal);
    return tga(64, 64, px);
}

}  // namespace

// Indexes the nine colours by the enum value, one per Cell in declaration order, so c must be a
// declared Cell.
Rgba cellColour(Cell c) {
    static const Rgba colours[] = {{250, 10, 10, 255},  {10, 250, 10, 255},  {10, 10, 250, 255},
                                   {250, 250, 10, 255}, {10, 250, 250, 255}, {120, 60, 10, 255},
                                   {60, 120, 10, 255},  {10, 60, 120, 255},  {120, 10, 60, 255}};
    return colours[c];
}

// Brings up the GL context, then the render modules and game manager. It enters a temporary audio
// title and loads the three cue sounds. Finally it stacks the counting scene and updates it once.
void PopupBench::SetUp() {
    GLContextTest::SetUp();
    // The render modules the pages make by their use go after the game
    // manager, which the popups reach.
    life.clearAtEnd<GLTextureManager>();
    life.clearAtEnd<AnimatedModel2DRender>();
    life.clearAtEnd<XFontManager>();
    life.make<AppGameManager>();
    GLPort::GGLState = GLPort::GLStateBlock(0);  // a fresh context binds nothing
    folder.emplace();
    ASSERT_FALSE(folder->path().empty());
    oldCwd = qzk_test::enterAudioTitle(folder->path());
    ASSERT_TRUE(qzk_test::loadCueTones(audio, folder->path(),
                                       {{"ui_popup", "pop.wav"}, {"ui_select", "sel.wav"}, {"ui_cancel", "can.wav"}}));
    state.PushScene(&below, RA_UPDATE_RENDER, 0, nullptr, nullptr);
    state.Update(Fixed());
    // The single update above is not counted, so tests see only the updates from their own frames.
    below.updates = 0;
}

void PopupBench::makeArchive(bool panel, bool button) {
    const std::filesystem::path src = folder->path() / "ui";
    // Clears the ui folder first, so a picture written by an earlier call is not packed again when
    // its flag is now off.
    std::filesystem::remove_all(src);
    fontfix::Font plain;
    fontfix::Font lines;
    // Font 1 has 20-pixel lines and a 5-pixel space; font 0 keeps the fixture defaults.
    lines.lineHeight = 20;
    lines.spaceAdvance = 5;
    ASSERT_TRUE(qzk_test::writeFile(src / "f0.bin", fontfix::binFile(plain)));
    ASSERT_TRUE(qzk_test::writeFile(src / "f1.bin", fontfix::binFile(lines)));
    ASSERT_TRUE(qzk_test::writeFile(src / "p0.tga", fontfix::pageFile(plain)));
    ASSERT_TRUE(qzk_test::writeFile(src / "p1.tga", fontfix::pageFile(lines)));
    if (panel) {
        ASSERT_TRUE(qzk_test::writeFile(src / "UITexture/kkkk.tga", panelPicture()));
    }
    if (button) {
        ASSERT_TRUE(qzk_test::writeFile(src / "UITexture/t.tga", buttonPicture()));
    }
    archive = qzk_test::packArchive(src, folder->file("ui.waf"));
    ASSERT_NE(archive, nullptr);
    FontInitParam table[2] = {{"n", "f0.bin", "p0"}, {"n", "f1.bin", "p1"}};
    // The font table maps f0.bin with page p0 and f1.bin with page p1. Anything initialize prints
    // is captured rather than shown.
    qzk_test::captureStdout([&] { XFontManager::instance()->initialize(archive, table, 2); });
    XGUI::SetUIArchive(archive);
}

void PopupBench::TearDown() {
    // The state exits while the services are still alive. The UI archive is unset before it is
    // closed, and the audio is stopped before the title folder is left and removed.
    state.ExitState();  // a popup still stacked leaves and deletes itself
    life.stopAll();
    GLPort::GGLState = GLPort::GLStateBlock(0);
    XGUI::SetUIArchive(nullptr);
    if (archive != nullptr) waf_archive_close(archive);
    audio.stopAll();
    qzk_test::leaveAudioTitle(oldCwd);
    folder.reset();
}

void PopupBench::frame(fx32 dt) {
    // The clock advances before the audio device and the state update, so both see the new time.
    // The default dt of 68 is raw fixed units.
    Platform::Clock::advance(qzk_test::fxToMicroseconds(dt));
    AudioDevice::sInstance()->update(Fixed::fromRaw(dt));
    state.Update(Fixed::fromRaw(dt));
}

void PopupBench::frames(int n, fx32 dt) {
    for (int i = 0; i < n; ++i) frame(dt);
}

// Null whenever the current scene is not a PopupMsg, for example the counting scene once a popup
// has left.
PopupMsg* PopupBench::top() const { return dynamic_cast<PopupMsg*>(state.GetCurrentScene()); }

std::vector<std::string> PopupBench::started() const {
    std::vector<std::string> out;
    for (const Platform::Audio::LogEntry& e : Platform::Audio::events(Platform::Audio::Op::Start)) {
        // Keeps only the file name, so the ui_popup cue appears as "pop.wav".
        const std::string name = std::filesystem::path(e.path).filename().string();
        out.push_back(name);
    }
    return out;
}

}  // namespace popup_test
