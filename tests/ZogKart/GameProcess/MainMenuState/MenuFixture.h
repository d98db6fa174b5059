// The menu state's test bench: a headless GL context, an audio device over
// the audio stand-in on the virtual clock with every cue of the front end
// (each cue plays a file named after it), a splash archive and a
// user-interface archive made by the archive tool, and a main menu state
// stepped frame by frame as the game manager steps it.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Platform/AudioMPI.h"
#include "ZogKart/GameObjects/PlayerProfile/MicroMod.h"
#include "ZogKart/GameProcess/MainMenuState/MainMenuState.h"
#include "tests/Support/GLTestSupport.h"
#include "tests/Support/Services.h"
#include "tests/Support/TestSupport.h"

struct waf_archive;
class PlayerProfile;

namespace menu_test {

// The device buttons the menu tests press.
const uint32_t kUp = 1, kDown = 2, kRight = 4, kLeft = 8, kA = 16, kB = 32, kHome = 256, kHint = 512;

// The colours of the splash pictures.
using qzk_test::kWhite;
const qzk_test::Rgba kTitleColour{40, 200, 90, 255};

// The content packs as the tests want them: the track expansion and the
// three music packs present or not, and the service's switch per pack.
class TestContentPacks : public MicroMod {
public:
    bool isExist(MICROMOD_TYPE type) override {
        if (type == MICROMOD_KART_TRACK_EXPANSION) return expansion;
        return type >= MICROMOD_BACKGROUND_MUSIC_1 && type <= MICROMOD_BACKGROUND_MUSIC_3 && music[type];
    }
    bool isUnLocked(MICROMOD_TYPE type) override { return type >= 0 && type < MICROMOD_TYPE_NUM && switched[type]; }
    void unLock(MICROMOD_TYPE type, bool on) override {
        if (type >= 0 && type < MICROMOD_TYPE_NUM) switched[type] = on;
    }
    bool expansion = false;
    bool music[3] = {false, false, false};
    bool switched[MICROMOD_TYPE_NUM] = {};
};

// The colours of the main menu page's hint pictures, by button.
const qzk_test::Rgba kPlayHint{250, 40, 40, 255};
const qzk_test::Rgba kOptionsHint{40, 250, 40, 255};
const qzk_test::Rgba kMicromodsHint{40, 40, 250, 255};
const qzk_test::Rgba kBadgesHint{250, 250, 40, 255};
const qzk_test::Rgba kGarageHint{40, 250, 250, 255};
const qzk_test::Rgba kExpansionHint{250, 40, 250, 255};
const qzk_test::Rgba kMissingExpansionHint{120, 60, 20, 255};
// Where the hint picture lies on the page.
constexpr int kHintX = 100, kHintY = 200, kHintWidth = 120, kHintHeight = 30;

// The main menu page file: "hint_text", then btn_play, btn_options,
// btn_micromods in the top row and btn_badges, btn_dds and
// main_menu_expansion_pack in the bottom row, each row linked left and
// right, the rows up and down; btn_play has the focus first.
struct PageOptions {
    bool inAnimation = false;
    bool flashAnimation = true;
    bool hintControl = true;
    bool expansionButton = true;
};
std::string mainMenuPage(const PageOptions& options);

// The track preview page file: the track picture "track_shape" (64 x 64 at
// kPreviewPictureX, kPreviewPictureY), "track_name", the best time and best
// lap texts with their driver icons, "best_lap_image", and "btn_ok"
// (focused) and "btn_back", all on the picture "button".
constexpr int kPreviewPictureX = 20, kPreviewPictureY = 40;
std::string previewPage();

// The play mode page file: the hint picture "tutorials1" (at kModeHintX,
// kModeHintY), then "quickrace" (focused first), "tournament" and
// "tutorials" in a row linked left and right, and "btn_back".
const qzk_test::Rgba kQuickRaceHint{200, 120, 30, 255};
const qzk_test::Rgba kTournamentHint{30, 120, 200, 255};
const qzk_test::Rgba kDrivingSchoolHint{120, 200, 30, 255};
constexpr int kModeHintX = 100, kModeHintY = 170, kModeHintWidth = 120, kModeHintHeight = 30;
// Where each mode button lies (60 x 40 from there).
constexpr int kModeButtonY = 60;
constexpr int kModeButtonX[3] = {20, 130, 240};
std::string playModesPage();

// The kart page file: the kart picture "kart" (kKartPictureW x kKartPictureH
// at kKartPictureX, kKartPictureY), "kart_name", the four statistic
// pictures, "smallCoin" left of "coin_num", the lock "shell_lock" with its
// price picture "character_lock_200" (both hidden by the page animation
// "hide", shown by "showLock"), the arrows "btn_left" and "btn_right", and
// "kart_sel" (focused) and "btn_back". Each kart picture is a flat colour,
// by carousel position.
constexpr int kKartPictureX = 100, kKartPictureY = 60, kKartPictureW = 120, kKartPictureH = 60;
constexpr int kLockX = 140, kLockY = 130, kLockSize = 40;
const qzk_test::Rgba kKartColours[7] = {{200, 30, 30, 255},  {30, 200, 30, 255},  {30, 30, 200, 255},
                                        {200, 200, 30, 255}, {30, 200, 200, 255}, {200, 30, 200, 255},
                                        {120, 80, 40, 255}};
const qzk_test::Rgba kLockColour{250, 250, 250, 255};
// The statistic bar pictures of values 1 to 5, and where the four bars lie
// (60 x 8 each, 10 pixels apart from kStatY down).
const qzk_test::Rgba kValueColours[5] = {
    {10, 10, 120, 255}, {10, 120, 10, 255}, {120, 10, 10, 255}, {120, 120, 10, 255}, {10, 120, 120, 255}};
constexpr int kStatX = 230, kStatY = 130;
std::string characterPage();

// The track page file: the track picture "map" (kMapW x kMapH at kMapX,
// kMapY), "track_name" (kTrackNameX, kTrackNameY, two lines high),
// "shell_lock" and "unlock_condition", "smallCoin" left of "coin_num", the
// arrows and "track_sel" (focused) and "btn_back". Each forward track's
// picture is a flat colour, by track id.
constexpr int kMapX = 100, kMapY = 60, kMapW = 120, kMapH = 60;
constexpr int kTrackNameX = 10, kTrackNameY = 10, kTrackNameW = 300, kTrackNameH = 40;
constexpr int kTrackLockX = 10, kTrackLockY = 130, kTrackLockSize = 30;
const qzk_test::Rgba kTrackColours[8] = {{220, 40, 40, 255},  {40, 220, 40, 255},  {40, 40, 220, 255},
                                         {220, 220, 40, 255}, {40, 220, 220, 255}, {220, 40, 220, 255},
                                         {140, 90, 40, 255},  {90, 40, 140, 255}};
std::string trackSelectionPage();

// The cup page files: five cup buttons "tournament_cup_0" to "_4" in a row
// (kCupButtonX[i], kCupButtonY, 40 x 40), linked left and right, each with
// the animations "shake1" and "shake2"; the borders "bx_01" to "bx_05" of
// the cups (CUP_BORDER_NAME), "cup_condition", "cup_name", "btn_ok" and
// "btn_back". The four-cup page lacks cup 4's button and border.
constexpr int kCupButtonY = 100;
constexpr int kCupButtonX[5] = {10, 70, 130, 190, 250};
std::string tournamentPage(int cups);

struct BenchOptions {
    bool splashPictures = true;
    // Length of the spoken title, in seconds.
    double titleVoice = 1.0;
    // Cues left out of the sound project.
    std::vector<std::string> missingCues;
    // Without the main menu page file (a page that cannot load stops the game).
    PageOptions page;
    bool expansion = false;
};

// One frame at 60 Hz in 20.12 seconds.
constexpr int32_t kFrame = 68;

class MenuStateBench : public qzk_test::GLContextTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the sound project and the archives and makes the state.
    void build(const BenchOptions& options = {});
    // One frame: the virtual clock, the audio device, the state.
    void frame(int32_t dt = kFrame);
    void frames(int n, int32_t dt = kFrame);
    // Steps until the predicate holds, at most limit frames; false when it never did.
    template <class Pred>
    bool frameUntil(Pred pred, int limit = 5000, int32_t dt = kFrame) {
        for (int i = 0; i < limit; ++i) {
            if (pred()) return true;
            frame(dt);
        }
        return pred();
    }
    // Enters the state as the game manager does: entry, then one update.
    void enter();
    // A key press as the game manager hands it on: the home key first to
    // the state's own handler, then every key to the top scene.
    void press(uint32_t key);
    void touch(int x, int y);
    void release(int x, int y);

    // The class names of the stacked scenes, bottom first ("PopupMsg" for a popup).
    std::vector<std::string> stack() const;
    // The cues started so far, in order (the stand-in's file names without extension).
    static std::vector<std::string> started();
    // Start time (microseconds of the virtual clock) of the first start of the cue; 0 when none.
    static uint64_t startTime(const std::string& cue);
    // How often the cue was started.
    static int startCount(const std::string& cue);
    // Whether a channel that played the cue is still running.
    static bool cuePlaying(const std::string& cue);

    // The game manager, the audio device and the render modules.
    qzk_test::Services life;
    std::optional<qzk_test::TempFolder> folder;
    std::filesystem::path oldCwd;
    waf_archive* uiArchive = nullptr;
    waf_archive* splashArchive = nullptr;
    std::unique_ptr<MainMenuState> state;
    TestContentPacks packs;
    waf_archive* miscArchive = nullptr;
    PlayerProfile* profile = nullptr;
    // Set before build: further files of the user-interface archive (member
    // path and bytes) and further cues of the sound project (name, seconds).
    std::vector<std::pair<std::string, std::string>> extraUiFiles;
    std::vector<std::pair<std::string, double>> extraCues;
    // Further files of the settings archive (member and bytes), after the
    // bench's own: a block of lines "tp_track_<t>" a track in
    // "TrackPreviewVoice", which the bench loads into the preview's table.
    std::vector<std::pair<std::string, std::string>> extraMiscFiles;
};

}  // namespace menu_test
