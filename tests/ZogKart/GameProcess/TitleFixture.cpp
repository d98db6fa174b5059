// The fixture title folder and the running-game fixture.
#include "tests/ZogKart/GameProcess/TitleFixture.h"

#include <functional>
#include <string>

#include "General/Base/Singleton.h"
#include "Platform/AudioMPI.h"
#include "Platform/Control/Clock.h"
#include "Platform/Control/Reset.h"
#include "Platform/LTM.h"
#include "Platform/LogFile.h"
#include "Platform/SystemData.h"
#include "tests/General/Audio/AudioTestSupport.h"
#include "tests/General/RenderSystem/PictureFixtures.h"
#include "tests/General/RenderSystem/SpriteFixtures.h"
#include "tests/ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumFixtures.h"

namespace titlefix {
namespace {

using qzk_test::shellQuote;

// The folder is made first, so qzk_waf packs even a folder with nothing in it. The archive is
// written to Data/<archive>, and the result is true only on exit status 0.
bool pack(const std::filesystem::path& root, const std::string& archive, const std::string& folder) {
    std::filesystem::create_directories(root / folder);
    return qzk_test::runTool("qzk_waf", "pack " + shellQuote((root / "Data" / archive).string()) + " " +
                                            shellQuote((root / folder).string())) == 0;
}

// The resource tree: a version and the race's laps, with the car and track
// tables when asked for.
std::string tree(bool engineTables) {
    // A version and three race laps are always written. The engine tables are added inside the
    // same outer resource, before it closes.
    std::string text =
        "<resource>\n  <int32 name=\"version\">1</int32>\n"
        "  <resource name=\"race\"><int32 name=\"laps\">3</int32></resource>\n";
    if (engineTables) {
        // For example, table("cars", "playercars", "carres", 7) gives one array of seven entries
        // whose ids run from 0 to 6.
        const auto table = [](const char* outer, const char* array, const char* entry, int count) {
            std::string t =
                std::string("  <resource name=\"") + outer + "\"><array name=\"" + array + "\" type=\"resource\">\n";
            for (int i = 0; i < count; ++i)
                t += std::string("    <resource><resource name=\"") + entry + "\"><int32 name=\"id\">" +
                     std::to_string(i) + "</int32></resource></resource>\n";
            return t + "  </array></resource>\n";
        };
        text += table("cars", "playercars", "carres", 7) + table("tracks", "trackarray", "track", 17);
    }
    return text + "</resource>\n";
}

// The font files of the table (pages are named after them with "_00").
const char* const kFontNames[] = {"XJCurry_20", "QuorinboyTT1_18", "QuorinboyTT1_40_Number", "XJCurry_25",
                                  "XJCurry_25_1", "QuorinboyTT1_22", "XJCurry_15", "XJCurry_18",
                                  "QuorinboyTT1_18_B_3", "QuorinboyTT1_22_B_3", "XJCurry_20_B_3", "XJCurry_20_B_2_1",
                                  "XJCurry_15_B_1", "XJCurry_18_B_1", "XJCurry_18_B_2_2", "XJCurry_20_B_2_2",
                                  "XJCurry_15_B_2"};

// The badge popup's page: its panel picture and label, which "in" shows for 0.5 s.
const char kBadgePopupPage[] =
    R"(<Page><Image Name="panel" Id="0" x="32" y="24" Width="16" Height="8" NormalBackground="UITexture/badge_panel"/>)"
    R"(<Label Name="Instruction" Id="1" x="60" y="100" Width="200" Height="40" Content="" AnimSetNum="1">)"
    R"(<AnimationSet Name="in" KeyFrameNum="2"><KeyFrame Time="0" Opacity="1"/><KeyFrame Time="0.5" Opacity="1"/>)"
    R"(</AnimationSet></Label></Page>)";
const char kParticles[] = "particle_system Sparkle\n{\n    quota 25\n}\n";

}  // namespace

// The text has nine blocks, separated by blank lines. Block 0 is splash0, with the tip "tip0" at
// (20, 30) and cue "tipvoice" when asked for. Block 1 is splash1 with the same tip picture spoken
// by "longvoice". Blocks 2 to 8 are splash1 alone, seven more blocks.
std::string loadingConfigText(bool firstBlockTip) {
    std::string text = "# loading screens by kind of load\nsplash0\n# the one tip of block 0\n";
    if (firstBlockTip) text += "tip0@[20,30]^tipvoice\n";
    text += "\nsplash1\ntip0@[20,30]^longvoice\n\n";
    for (int b = 2; b < 9; ++b) text += "splash1\n\n";
    return text;
}

namespace {
bool writeTitle(const std::filesystem::path& root, const TitleOptions& options) {
    namespace fs = std::filesystem;
    fs::path src = root / "src";
    fs::create_directories(root / "Data");
    bool ok = true;
    // misc.waf: the loading screen's configuration.
    if (options.loadingConfig)
        ok &= qzk_test::writeFile(src / "misc/LoadingConfig", loadingConfigText(options.firstBlockTip));
    ok &= qzk_test::writeFile(src / "misc/KartUnlock", options.kartUnlock);
    ok &= qzk_test::writeFile(src / "misc/TrackUnlock", options.trackUnlock);
    // The track preview's lines, which the main game state reads when it is made.
    ok &= qzk_test::writeFile(src / "misc/TrackPreviewVoice", "# one block a track\ntp_track\n");
    ok &= pack(root, "misc.waf", "src/misc");
    // splash.waf: the splash and tip pictures.
    ok &= qzk_test::writeFile(src / "splash/splash0.tga", picfix::solidTga(8, 8, kSplashColour));
    ok &= qzk_test::writeFile(src / "splash/splash1.tga", picfix::solidTga(8, 8, kOtherSplashColour));
    ok &= qzk_test::writeFile(src / "splash/tip0.tga", picfix::solidTga(kTipWidth, kTipHeight, kTipColour));
    ok &= pack(root, "splash.waf", "src/splash");
    // fonts.waf: the first font of the table, from a TrueType font.
    fs::create_directories(src / "fonts");
    // qzk_fontgen makes the one real font, a 12-point glyph set for characters 32 to 126, with a
    // .bin and a TGA page. Every name in the table is then copied from it.
    ok &= qzk_test::runTool("qzk_fontgen", "--font " + shellQuote(qzk_test::trueTypeFont()) + " --size 12 --bin " +
                                               shellQuote((src / "fonts/QuorinboyTT1_30.bin").string()) + " --page " +
                                               shellQuote((src / "fonts/QuorinboyTT1_30.tga").string()) +
                                               " --chars 32-126") == 0;
    // Every font of the table shares that font's glyphs and page.
    for (const char* name : kFontNames) {
        std::error_code ec;
        // Each font gets the .bin under its own name and the page under its name plus "_00", the
        // page naming the table's comment gives.
        fs::copy_file(src / "fonts/QuorinboyTT1_30.bin", src / "fonts" / (std::string(name) + ".bin"),
                      fs::copy_options::overwrite_existing, ec);
        fs::copy_file(src / "fonts/QuorinboyTT1_30.tga", src / "fonts" / (std::string(name) + "_00.tga"),
                      fs::copy_options::overwrite_existing, ec);
    }
    // Font 4's page has a name of its own.
    std::error_code pageError;
    // XJCurry_25 also gets a page named with "_0", next to the "_00" copy made in the loop.
    fs::copy_file(src / "fonts/QuorinboyTT1_30.tga", src / "fonts/XJCurry_25_0.tga",
                  fs::copy_options::overwrite_existing, pageError);
    ok &= pack(root, "fonts.waf", "src/fonts");
    // ui.waf: the loading animation, one 16 x 16 frame shown for 0.5 s, made by the sprite writer.
    std::vector<uint8_t> frame;
    // There are 16·16 pixels of four bytes each, so the frame holds 1024 bytes of one colour.
    for (int i = 0; i < 16 * 16; ++i) frame.insert(frame.end(), {kAnimColour.r, kAnimColour.g, kAnimColour.b, kAnimColour.a});
    fs::create_directories(src / "anim");
    ok &= spritefix::writePng((src / "anim/f0.png").string(), 16, 16, frame);
    ok &= qzk_test::writeFile(src / "anim/sprite.txt",
                              "name LoadingAnim\nlayer L0\nframe f0.png\nanimation turn 0 0.5 1\nkey 0 0 0 0\n");
    // qzk_spritegen turns the text description and f0.png into ui/UIAnimation/LoadingAnim, so the
    // animation is packed into ui.waf.
    ok &= qzk_test::runTool("qzk_spritegen", shellQuote((src / "anim/sprite.txt").string()) + " " +
                                                 shellQuote((src / "ui/UIAnimation/LoadingAnim").string())) == 0;
    ok &= qzk_test::writeFile(src / "ui/Page/menu_badges_popup.xml", kBadgePopupPage);
    ok &= qzk_test::writeFile(src / "ui/UITexture/badge_panel.tga", picfix::solidTga(16, 8, kTipColour));
    // The main menu page, empty: the front end lands on it after the splash.
    ok &= qzk_test::writeFile(src / "ui/Page/menu_main_menu_copy_02.xml", "<Page></Page>");
    ok &= pack(root, "ui.waf", "src/ui");
    ok &= qzk_test::writeFile(src / "pvs/README", "visibility sets\n");
    ok &= pack(root, "pvs.waf", "src/pvs");
    // main.waf: the resource tree.
    ok &= qzk_test::writeFile(src / "tree.xml", tree(options.engineTables));
    // qzk_rdfc compiles tree.xml into src/main, which is then packed as main.waf.
    ok &= qzk_test::runTool("qzk_rdfc", shellQuote((src / "tree.xml").string()) + " " + shellQuote((src / "main").string())) == 0;
    ok &= pack(root, "main.waf", "src/main");
    // The sound project: the two spoken tips.
    ok &= qzk_test::writeTone((root / "Data/Sound/tip.ogg").string(), 0.5);
    ok &= qzk_test::writeTone((root / "Data/Sound/v.ogg").string(), 0.2);
    // The "longvoice" tone lasts 30 s with longVoice set and 0.5 s without it, so tests can tell a
    // loading screen that waits on its voice from one that does not.
    ok &= qzk_test::writeTone((root / "Data/Sound/long.ogg").string(), options.longVoice ? 30.0 : 0.5);
    ok &= qzk_test::writeFile(root / "Data/Sound/QuorinZogKart.soundproject",
                              qzk_test::project("<C Name=\"tipvoice\"><N Name=\"Ogg\" FileName=\"tip.ogg\"/></C>"
                                                "<C Name=\"longvoice\"><N Name=\"Ogg\" FileName=\"long.ogg\"/></C>"
                                                "<C Name=\"h_line\"><N Name=\"Ogg\" FileName=\"v.ogg\"/></C>"));
    // A valid curriculum (start-up stops on a broken one) and an empty word filter.
    ok &= qzk_test::writeFile(root / "Data/Curriculum/QLM_MDD.xml", curriculum_test::document());
    ok &= qzk_test::writeFile(root / "Data/Curriculum/BadWordList.xml", "<BadWordList></BadWordList>");
    if (options.particleScript) ok &= qzk_test::writeFile(root / "Data/Particle/particles/particles.particle", kParticles);
    // Only the archives and the files written straight under Data remain. Nothing under src
    // survives.
    std::filesystem::remove_all(src);
    return ok;
}
}  // namespace

// Each kind of title is written once per run and copied.
bool buildTitle(const std::filesystem::path& root, const TitleOptions& options) {
    // The cache lives for the whole run. The key has one letter or '-' per flag, plus a hash of
    // the two unlock texts, so the default options give "titleLPV-F" followed by the hash.
    static qzk_test::TempFolder cache;
    std::string key = std::string("title") + (options.loadingConfig ? "L" : "-") +
                      (options.particleScript ? "P" : "-") + (options.longVoice ? "V" : "-") +
                      (options.engineTables ? "T" : "-") + (options.firstBlockTip ? "F" : "-") +
                      std::to_string(std::hash<std::string>{}(options.kartUnlock + '|' + options.trackUnlock));
    std::filesystem::path made = cache.path() / key;
    // A Data folder marks a finished build. A failed build is removed, so the next call with the
    // same key tries again rather than copying a half-made title.
    if (!std::filesystem::exists(made / "Data")) {
        std::filesystem::remove_all(made);
        if (!writeTitle(made, options)) {
            std::filesystem::remove_all(made);
            return false;
        }
    }
    std::error_code ec;
    // The cached title is copied over root. The result is true only when the copy set no error
    // code.
    std::filesystem::copy(made, root, std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing, ec);
    return !ec;
}

void TitleTest::SetUp() {
    GLContextTest::SetUp();
    dir = folder_.path();
    // The virtual clock and the reset device services must be in place before the title path and
    // profile root are set and the manager is made.
    Platform::Clock::setVirtual(true);
    Platform::Control::resetAll();
    CSystemData::Instance()->SetCurrentTitlePath(dir.string());
    CSystemData::Instance()->SetDataProfileRoot((dir / "Profiles").string());
    std::filesystem::create_directories(profileFolder());
    // The old working directory is kept so TearDown can return to it. The title is then run with
    // its own folder as the working directory.
    oldCwd_ = std::filesystem::current_path();
    std::filesystem::current_path(dir);
}

void TitleTest::TearDown() {
    // The manager is stopped first, while the working directory and services still belong to this
    // title.
    stop();
    Platform::Control::resetAll();
    std::filesystem::current_path(oldCwd_);
}

// Every record of the log is scanned. Only title starts and exits are kept, each exit with its
// "reason" field.
std::vector<std::string> TitleTest::titleLog() {
    std::vector<std::string> lines;
    for (const CLogData& r : CLogFile::Instance()->Records()) {
        if (r.Name() == "TitleStart") lines.push_back("TitleStart");
        if (r.Name() == "TitleExit") lines.push_back("TitleExit " + r.Field("reason"));
    }
    return lines;
}

void TitleTest::start(const TitleOptions& options) {
    // A failed build returns from start before any manager is made. gm then stays null, and stop()
    // does nothing.
    ASSERT_TRUE(buildTitle(dir, options));
    gm = title.make<AppGameManager>();
    gm->Initialize();
}

void TitleTest::stop() {
    // The null check lets stop run twice, once by the test and again from TearDown.
    if (gm == nullptr) return;
    gm->Destroy();
    title.stopAll();
    gm = nullptr;
}

void TitleTest::frame(fx32 dt) {
    // The clock moves before the update, so the frame reads the new time. The raw dt is turned
    // into microseconds for the clock.
    Platform::Clock::advance(qzk_test::fxToMicroseconds(dt));
    gm->Update(Fixed::fromRaw(dt));
}

}  // namespace titlefix
