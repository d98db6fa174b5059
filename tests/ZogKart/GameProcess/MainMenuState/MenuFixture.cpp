// The menu state's test bench: title files, frames and what they show and play.
#include "tests/ZogKart/GameProcess/MainMenuState/MenuFixture.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "General/Audio/AudioDevice.h"
#include "General/Audio/CasporeAudioDevice.h"
#include "General/Base/Singleton.h"
#include "General/External/waf/wafexp.h"
#include "General/RenderSystem/Draw2D/AnimatedModel2DRender.h"
#include "General/RenderSystem/Font/XFontManager.h"
#include "General/RenderSystem/GL/GLPort.h"
#include "General/RenderSystem/GL/GLTextureManager.h"
#include "General/XGUI/UIArchive.h"
#include "Platform/AppManager.h"
#include "Platform/Control/Clock.h"
#include "ZogKart/GameObjects/GameServices.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"
#include "ZogKart/GameProcess/AppGameManager.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/TrackPreviewScreen.h"
#include "ZogKart/GameProcess/MainMenuState/MenuShared/RaceChoiceTables.h"
#include "ZogKart/GameProcess/MainMenuState/MicroMods/MenuMicroModsMenu.h"
#include "ZogKart/GameProcess/MainMenuState/RaceSelect/KartSelectScreen.h"
#include "ZogKart/GameProcess/MainMenuState/RaceSelect/TrackSelectScreen.h"
#include "ZogKart/GameProcess/MainMenuState/Tournament/TournamentCupScreen.h"
#include "tests/General/Audio/AudioTestSupport.h"
#include "tests/General/RenderSystem/FontFixtures.h"
#include "tests/General/RenderSystem/PictureFixtures.h"
#include "tests/Support/PackArchive.h"
#include "tests/ZogKart/GameProcess/MainMenuState/OptionPagesFixture.h"

using qzk_test::Rgba;

namespace menu_test {

namespace {

// One sound cue for the bench's sound project. The name is both the cue's name and the stem of its
// wave file. The tone lasts `seconds`, and `loop` wraps the wave in a looping node.
struct CueFile {
    const char* name;
    double seconds;
    bool loop;
};
// Each entry becomes a tone file under Data/Sound plus a cue element in the project, in table
// order, unless `build` finds its name in `options.missingCues`. Only amb_underwater_01 and
// QLM_MainMenu are looped. QLM_MainMenu also gets the music usage from `cueXml` because of its
// prefix.
const CueFile kCues[] = {{"passby_01", 0.3, false},
                         {"passby_03", 0.3, false},
                         {"cheer", 0.3, false},
                         {"amb_underwater_01", 0.5, true},
                         {"ui_popup", 0.1, false},
                         {"ui_select", 0.1, false},
                         {"ui_cancel", 0.1, false},
                         {"ui_move_1", 0.1, false},
                         {"ui_invalid", 0.1, false},
                         {"ui_startraceing", 0.1, false},
                         {"h_BN_AreYSrYWntTRtrnTThMnMn_4", 0.5, false},
                         {"h_BN_Yes_1", 0.5, false},
                         {"h_BN_OrNo_4", 0.5, false},
                         {"h_BN_Play_3", 0.5, false},
                         {"h_BN_Options_3", 0.5, false},
                         {"h_BN_Badges_3", 0.5, false},
                         {"h_BN_Records_3", 0.5, false},
                         {"h_BN_Micromods_3", 0.5, false},
                         {"h_BN_SpellingGarage_3", 0.5, false},
                         {"h_BN_ExpansionPack_3", 0.5, false},
                         {"QLM_MainMenu", 1.0, true},
                         {"amb_bubbles", 0.5, false},
                         {"expansionPackNotExist", 1.0, false},
                         {"h_BN_ExpansionPckInstlldDvoAnd_3", 1.0, false},
                         {"h_BN_TheExpnsnPckHsBnInstlld_3", 1.0, false},
                         {"h_BN_AreYouSureYouWantToQuit_4", 0.5, false},
                         {"h_BN_ChooseAModeToPlay_5", 1.0, false},
                         {"h_BN_QuickPlay_3", 0.5, false},
                         {"h_BN_Tournament_3", 0.5, false},
                         {"h_BN_DrivingSchool_3", 0.5, false},
                         {"ui_transition", 0.1, false},
                         {"ui_clamlock", 0.1, false},
                         {"ui_unlocking", 0.3, false},
                         {"h_SX_CoinKaChing_6", 0.3, false},
                         {"h_BN_ChooseACharacter_5", 1.0, false},
                         {"h_BN_ChooseChrctrTRcWthUnlckMr_5", 2.0, false},
                         {"h_BN_CollectMoreCoinsToUnlock_1", 1.0, false},
                         {"h_BN_YouHvEnghCnsTUnlck_1", 1.0, false},
                         {"h_BN_DoYouWantToDoThatYesOrNo_4", 1.0, false},
                         {"h_BN_Hemlund_5", 0.5, false},
                         {"h_BN_Dorvs_5", 0.5, false},
                         {"h_BN_Tellowarp_5", 0.5, false},
                         {"h_BN_Duvo_5", 0.5, false},
                         {"h_BN_Grivelot_5", 0.5, false},
                         {"h_BN_Quorinzog_5", 0.5, false},
                         {"h_BN_Morva_5", 0.5, false},
                         {"ui_reverse", 0.2, false},
                         {"h_BN_Backwards_5", 0.5, false},
                         {"h_BN_ChooseATrack_5", 1.0, false},
                         {"h_BN_QuorinzogsNeighborhood_5", 0.5, false},
                         {"h_BN_MedusaMeadows_5", 0.5, false},
                         {"h_BN_SeagrassGrove_5", 0.5, false},
                         {"h_BN_TheFrimBucket500_5", 0.5, false},
                         {"h_BN_BloomBallroom_5", 0.5, false},
                         {"h_BN_VoskalShoalsCaves_5", 0.5, false},
                         {"h_BN_TarnuWorld_5", 0.5, false},
                         {"h_BN_TheMoltenCorkscrew_5", 0.5, false},
                         {"kart_rev_01", 0.2, false},
                         {"ui_unlocking_sand_01", 0.5, false},
                         {"h_BN_ChooseACupToCompeteIn_5", 1.0, false},
                         {"h_BN_TheTambrelCup_3", 0.5, false},
                         {"h_BN_TheDorvbyRocketCup_3", 0.5, false},
                         {"h_BN_TheOrvaLuneCup_3", 0.5, false},
                         {"h_BN_TheVelmaraCup_3", 0.5, false},
                         {"h_BN_TheVoskalShoalsCup_3", 0.5, false},
                         {"h_RAN_LetsRace_5", 0.5, false},
                         {"h_SX_AccessDndSfxFrRcCpThtIsLc_6", 0.3, false},
                         {"h_BN_ToUnlockThis_1", 0.5, false},
                         {"h_BN_YouMstFrstCmIn3RdPlcOrHgh_3", 0.5, false}};

// The hint pictures and the expansion button's pictures, by name.
struct Picture {
    // Stem of the picture's member file. `pictureFolder` picks its folder from the name's prefix,
    // and `build` appends ".tga".
    const char* name;
    // Fill colour of the 8x8 solid picture written for this name. Tests can tell which picture was
    // drawn by its colour.
    Rgba colour;
};
// Example: "main_menu_font_play" is written to
// UITextureOutOfPage/main_menu/main_menu_font_play.tga, and "button" to UITexture/button.tga.
// Every page built in this file uses "button" and "button_focus" as control backgrounds.
const Picture kPictures[] = {{"main_menu_font_play", kPlayHint},
                             {"main_menu_font_options", kOptionsHint},
                             {"main_menu_font_micromods", kMicromodsHint},
                             {"main_menu_font_badges", kBadgesHint},
                             {"main_menu_font_Tune_Up_Garage", kGarageHint},
                             {"main_menu_font_expansion", kExpansionHint},
                             {"main_menu_font_expansion_02", kMissingExpansionHint},
                             {"main_menu_expansion_pack", Rgba{10, 100, 10, 255}},
                             {"main_menu_expansion_pack_02", Rgba{10, 150, 10, 255}},
                             {"main_menu_expansion_pack_03", Rgba{100, 10, 10, 255}},
                             {"main_menu_expansion_pack_04", Rgba{150, 10, 10, 255}},
                             {"button", Rgba{60, 60, 60, 255}},
                             {"button_focus", Rgba{200, 200, 200, 255}},
                             {"play_modes_quickplay", kQuickRaceHint},
                             {"play_modes_tournament", kTournamentHint},
                             {"play_modes_driving", kDrivingSchoolHint}};

// The member folder of a bench picture.
std::string pictureFolder(const std::string& name) {
    // `rfind(prefix, 0) == 0` is a starts-with test, because the search can only match at position
    // 0. The two prefixes cannot both match, and any other name falls through to UITexture/.
    if (name.rfind("main_menu", 0) == 0) return "UITextureOutOfPage/main_menu/";
    if (name.rfind("play_modes", 0) == 0) return "UITextureOutOfPage/play_modes_menu/";
    return "UITexture/";
}

// Builds a named set of two keyframes, at time 0 and at `seconds`, both at opacity 1. The set
// therefore runs for `seconds` without any visible change. `std::to_string` writes the double with
// six decimals, so 0.5 becomes "0.500000".
std::string animation(const char* name, double seconds) {
    return std::string("<AnimationSet Name=\"") + name +
           "\" KeyFrameNum=\"2\"><KeyFrame Time=\"0\" Opacity=\"1\"/><KeyFrame Time=\"" + std::to_string(seconds) +
           "\" Opacity=\"1\"/></AnimationSet>";
}

// One picture button of the page at index id with its neighbours (-1: none).
std::string button(const char* name, int id, int x, int y, int up, int down, int left, int right, const std::string& sets,
                   int setCount, bool defaultFocus) {
    // Every button is 60x40 and uses the "button"/"button_focus" backgrounds. Each parent ID is
    // -1, so navigation targets are sub IDs on the same page. `setCount` is written as AnimSetNum
    // and must match the number of AnimationSet elements in `sets`. Example: `up=-1, down=4,
    // left=-1, right=2` means pressing right moves to the control with Id 2.
    return std::string("<ImageButton Name=\"") + name + "\" Id=\"" + std::to_string(id) + "\" x=\"" +
           std::to_string(x) + "\" y=\"" + std::to_string(y) +
           "\" Width=\"60\" Height=\"40\" Content=\"\" NormalBackground=\"button\" FocusBackground=\"button_focus\" "
           "SelectedBackground=\"button_focus\" NavUpParentID=\"-1\" NavUpSubID=\"" + std::to_string(up) +
           "\" NavDownParentID=\"-1\" NavDownSubID=\"" + std::to_string(down) +
           "\" NavLeftParentID=\"-1\" NavLeftSubID=\"" + std::to_string(left) +
           "\" NavRightParentID=\"-1\" NavRightSubID=\"" + std::to_string(right) + "\"" +
           (defaultFocus ? " DefaultFocusButton=\"True\"" : "") + " AnimSetNum=\"" + std::to_string(setCount) + "\">" +
           sets + "</ImageButton>";
}

// Music cues ("QLM_") loop in the music usage; others take usageName when given.
std::string cueXml(const std::string& name, double seconds, bool loop, const std::string& usageName = "") {
    // If the tone cannot be written, the function returns an empty string, so that cue is left out
    // of the project rather than failing the test.
    std::string file = name + ".wav";
    if (!qzk_test::writeTone("Data/Sound/" + file, seconds)) return "";
    // The QLM_ prefix wins over `usageName`. Example: ("QLM_MainMenu", usageName "X") gets
    // EAU_Music. A name without that prefix gets `usageName` when it is non-empty, and no
    // attribute when it is empty.
    const std::string usage = name.rfind("QLM_", 0) == 0 ? " Usage=\"EAU_Music\""
                              : usageName.empty()        ? ""
                                                         : " Usage=\"" + usageName + "\"";
    // A looped cue is a Loop node with LoopCount -1 and one child, followed by its Wave node.
    if (loop)
        return "<C Name=\"" + name + "\"" + usage + "><N Name=\"Loop\" LoopCount=\"-1\" Children=\"1\"/><N Name=\"Wave\" FileName=\"" +
               file + "\"/></C>";
    return "<C Name=\"" + name + "\"><N Name=\"Wave\" FileName=\"" + file + "\"/></C>";
}

// Drops the folders and the last extension, e.g. "Data/Sound/cheer.wav" gives "cheer". The audio
// log queries use it to match started files to cue names.
std::string stem(const std::string& path) { return std::filesystem::path(path).stem().string(); }

}  // namespace

// Controls take Ids 0 to 8 in the order written. The track picture goes at (kPreviewPictureX,
// kPreviewPictureY) at 64x64. btn_ok starts with focus.
std::string previewPage() {
    auto image = [](const char* name, int id, int x, int y, int w, int h) {
        return std::string("<Image Name=\"") + name + "\" Id=\"" + std::to_string(id) + "\" x=\"" + std::to_string(x) +
               "\" y=\"" + std::to_string(y) + "\" Width=\"" + std::to_string(w) + "\" Height=\"" + std::to_string(h) +
               "\" NormalBackground=\"button\"/>";
    };
    auto label = [](const char* name, int id, int x, int y) {
        return std::string("<Label Name=\"") + name + "\" Id=\"" + std::to_string(id) + "\" x=\"" + std::to_string(x) +
               "\" y=\"" + std::to_string(y) + "\" Width=\"80\" Height=\"20\" Content=\"\"/>";
    };
    // The two buttons point at each other: btn_ok (7) moves left to 8, and btn_back (8) moves
    // right to 7.
    return "<Page>" + image("track_shape", 0, kPreviewPictureX, kPreviewPictureY, 64, 64) +
           label("track_name", 1, 100, 10) + image("best_time_player", 2, 200, 60, 16, 16) +
           label("best_time", 3, 220, 60) + image("best_lap_image", 4, 180, 90, 16, 16) +
           image("best_lap_player", 5, 200, 90, 16, 16) + label("best_lap", 6, 220, 90) +
           button("btn_ok", 7, 240, 190, -1, -1, 8, -1, animation("loop", 1.0), 1, true) +
           button("btn_back", 8, 20, 190, -1, -1, -1, 7, animation("loop", 1.0), 1, false) + "</Page>";
}

// Index 0 is the mode hint picture, placed on the kModeHint rectangle. The three mode buttons sit
// in a row at `kModeButtonX[0..2]`, linked left and right as 1↔2↔3. quickrace starts with focus,
// and btn_back (4) has no neighbours.
std::string playModesPage() {
    const std::string loop = animation("loop", 1.0);
    return "<Page><Image Name=\"tutorials1\" Id=\"0\" x=\"" + std::to_string(kModeHintX) + "\" y=\"" +
           std::to_string(kModeHintY) + "\" Width=\"" + std::to_string(kModeHintWidth) + "\" Height=\"" +
           std::to_string(kModeHintHeight) + "\" NormalBackground=\"button\"/>" +
           button("quickrace", 1, kModeButtonX[0], kModeButtonY, -1, -1, -1, 2, loop, 1, true) +
           button("tournament", 2, kModeButtonX[1], kModeButtonY, -1, -1, 1, 3, loop, 1, false) +
           button("tutorials", 3, kModeButtonX[2], kModeButtonY, -1, -1, 2, -1, loop, 1, false) +
           button("btn_back", 4, 20, 120, -1, -1, -1, -1, loop, 1, false) + "</Page>";
}

// The play button's animation sets grow with the options, and `playSetCount` counts them so
// AnimSetNum stays correct. "loop" is always present, then "in", then "flash_play_icon". With both
// options set the count is 3.
std::string mainMenuPage(const PageOptions& o) {
    std::string playSets = animation("loop", 1.0);
    int playSetCount = 1;
    if (o.inAnimation) {
        playSets += animation("in", 0.5);
        ++playSetCount;
    }
    if (o.flashAnimation) {
        playSets += animation("flash_play_icon", 1.0);
        ++playSetCount;
    }
    std::string page = "<Page>";
    // Index 0: the hint picture, or a plain label in its place.
    if (o.hintControl)
        page += "<Image Name=\"hint_text\" Id=\"0\" x=\"" + std::to_string(kHintX) + "\" y=\"" + std::to_string(kHintY) +
                "\" Width=\"" + std::to_string(kHintWidth) + "\" Height=\"" + std::to_string(kHintHeight) +
                "\" NormalBackground=\"button\"/>";
    else
        page += "<Image Name=\"other\" Id=\"0\" x=\"0\" y=\"0\" Width=\"4\" Height=\"4\" NormalBackground=\"button\"/>";
    // Buttons 1–6 form two rows of three. Up and down link each column (1↔4, 2↔5, 3↔6), left and
    // right link within a row, and the edges hold -1.
    page += button("btn_play", 1, 20, 40, -1, 4, -1, 2, playSets, playSetCount, true);
    page += button("btn_options", 2, 130, 40, -1, 5, 1, 3, animation("loop", 1.0), 1, false);
    page += button("btn_micromods", 3, 240, 40, -1, 6, 2, -1, animation("loop", 1.0), 1, false);
    page += button("btn_badges", 4, 20, 120, 1, -1, -1, 5, animation("loop", 1.0), 1, false);
    page += button("btn_dds", 5, 130, 120, 2, -1, 4, 6, animation("loop", 1.0), 1, false);
    // Id 6 keeps its place and links in both cases; only its name changes. The expansion name is
    // the same as a picture name in kPictures.
    page += button(o.expansionButton ? "main_menu_expansion_pack" : "btn_other", 6, 240, 120, 3, -1, 5, -1,
                   animation("loop", 1.0), 1, false);
    return page + "</Page>";
}

// Controls take Ids 0 to 13 in the order written, and kart_sel starts with focus. This page's
// image helper also takes animation sets. No button here has neighbours.
std::string characterPage() {
    auto image = [](const char* name, int id, int x, int y, int w, int h, const std::string& sets, int setCount) {
        return std::string("<Image Name=\"") + name + "\" Id=\"" + std::to_string(id) + "\" x=\"" + std::to_string(x) +
               "\" y=\"" + std::to_string(y) + "\" Width=\"" + std::to_string(w) + "\" Height=\"" + std::to_string(h) +
               "\" NormalBackground=\"button\" AnimSetNum=\"" + std::to_string(setCount) + "\">" + sets + "</Image>";
    };
    auto label = [](const char* name, int id, int x, int y, int w) {
        return std::string("<Label Name=\"") + name + "\" Id=\"" + std::to_string(id) + "\" x=\"" + std::to_string(x) +
               "\" y=\"" + std::to_string(y) + "\" Width=\"" + std::to_string(w) +
               "\" Height=\"16\" Content=\"\" TextFormat=\"E_LEFT\"/>";
    };
    const std::string loop = animation("loop", 1.0);
    // Both lock images carry these two sets, "hide" and "showLock", so their AnimSetNum is 2.
    const std::string lockSets = animation("hide", 0.1) + animation("showLock", 0.1);
    // The four stat bars are stacked 10 px apart from kStatY. character_lock_200 sits directly
    // below shell_lock, at `kLockY + kLockSize`.
    return "<Page>" + image("kart", 0, kKartPictureX, kKartPictureY, kKartPictureW, kKartPictureH, "", 0) +
           label("kart_name", 1, 60, 52, 200) + image("top_speed", 2, kStatX, kStatY, 60, 8, "", 0) +
           image("acceleration", 3, kStatX, kStatY + 10, 60, 8, "", 0) +
           image("handling", 4, kStatX, kStatY + 20, 60, 8, "", 0) +
           image("strength", 5, kStatX, kStatY + 30, 60, 8, "", 0) + image("smallCoin", 6, 200, 10, 16, 16, "", 0) +
           label("coin_num", 7, 260, 10, 50) +
           image("shell_lock", 8, kLockX, kLockY, kLockSize, kLockSize, lockSets, 2) +
           image("character_lock_200", 9, kLockX, kLockY + kLockSize, kLockSize, 10, lockSets, 2) +
           button("btn_left", 10, 10, 80, -1, -1, -1, -1, loop, 1, false) +
           button("btn_right", 11, 250, 80, -1, -1, -1, -1, loop, 1, false) +
           button("kart_sel", 12, 130, 190, -1, -1, -1, -1, loop, 1, true) +
           button("btn_back", 13, 20, 190, -1, -1, -1, -1, loop, 1, false) + "</Page>";
}

// Controls take Ids 0 to 9 in the order written, with no animation sets on the images. track_sel
// starts with focus, and no button has neighbours.
std::string trackSelectionPage() {
    auto image = [](const char* name, int id, int x, int y, int w, int h) {
        return std::string("<Image Name=\"") + name + "\" Id=\"" + std::to_string(id) + "\" x=\"" + std::to_string(x) +
               "\" y=\"" + std::to_string(y) + "\" Width=\"" + std::to_string(w) + "\" Height=\"" + std::to_string(h) +
               "\" NormalBackground=\"button\"/>";
    };
    auto label = [](const char* name, int id, int x, int y, int w, int h) {
        return std::string("<Label Name=\"") + name + "\" Id=\"" + std::to_string(id) + "\" x=\"" + std::to_string(x) +
               "\" y=\"" + std::to_string(y) + "\" Width=\"" + std::to_string(w) + "\" Height=\"" + std::to_string(h) +
               "\" Content=\"\" TextFormat=\"E_LEFT\"/>";
    };
    const std::string loop = animation("loop", 1.0);
    return "<Page>" + image("map", 0, kMapX, kMapY, kMapW, kMapH) +
           label("track_name", 1, kTrackNameX, kTrackNameY, kTrackNameW, kTrackNameH) +
           image("shell_lock", 2, kTrackLockX, kTrackLockY, kTrackLockSize, kTrackLockSize) +
           label("unlock_condition", 3, 50, 130, 200, 20) + image("smallCoin", 4, 200, 200, 16, 16) +
           label("coin_num", 5, 260, 200, 50, 16) + button("btn_left", 6, 10, 80, -1, -1, -1, -1, loop, 1, false) +
           button("btn_right", 7, 250, 80, -1, -1, -1, -1, loop, 1, false) +
           button("track_sel", 8, 130, 190, -1, -1, -1, -1, loop, 1, true) +
           button("btn_back", 9, 20, 190, -1, -1, -1, -1, loop, 1, false) + "</Page>";
}

// Ids run on in one sequence: cup buttons 0..cups-1, then borders, then cup_condition, cup_name,
// btn_ok and btn_back. Example with cups=5: buttons 0–4, borders 5–9, condition 10, name 11, ok
// 12, back 13. `cups` must not exceed the length of `kCupButtonX` or of `CUP_BORDER_NAME`.
std::string tournamentPage(int cups) {
    // Every cup button carries these three sets, which is why it is built with a set count of 3.
    const std::string sets = animation("loop", 1.0) + animation("shake1", 0.2) + animation("shake2", 0.2);
    std::string page = "<Page>";
    int id = 0;
    for (int cup = 0; cup < cups; ++cup) {
        const std::string name = "tournament_cup_" + std::to_string(cup);
        // The first cup has no left neighbour and the last has no right one. Example with cups=4:
        // cup 3 gets left 2 and right -1. Only cup 0 starts with focus.
        const int left = cup > 0 ? cup - 1 : -1, right = cup + 1 < cups ? cup + 1 : -1;
        page += button(name.c_str(), id++, kCupButtonX[cup], kCupButtonY, -1, -1, left, right, sets, 3, cup == 0);
    }
    // Each border is 44x44, placed 2 px left of and above its cup button, and named from
    // `CUP_BORDER_NAME` at the same index.
    for (int cup = 0; cup < cups; ++cup)
        page += std::string("<Image Name=\"") + race_choice::CUP_BORDER_NAME[cup] + "\" Id=\"" + std::to_string(id++) +
                "\" x=\"" + std::to_string(kCupButtonX[cup] - 2) + "\" y=\"" + std::to_string(kCupButtonY - 2) +
                "\" Width=\"44\" Height=\"44\" NormalBackground=\"button\"/>";
    page += "<Image Name=\"cup_condition\" Id=\"" + std::to_string(id++) +
            "\" x=\"100\" y=\"160\" Width=\"60\" Height=\"20\" NormalBackground=\"button\"/>";
    page += "<Image Name=\"cup_name\" Id=\"" + std::to_string(id++) +
            "\" x=\"100\" y=\"20\" Width=\"120\" Height=\"20\" NormalBackground=\"button\"/>";
    const std::string loop = animation("loop", 1.0);
    // btn_ok takes the next free id and btn_back takes id + 1; `id` is not advanced past them.
    page += button("btn_ok", id, 250, 190, -1, -1, -1, -1, loop, 1, false);
    page += button("btn_back", id + 1, 10, 190, -1, -1, -1, -1, loop, 1, false);
    return page + "</Page>";
}

// Runs before `build`. It registers render modules for clearing at the end before the game manager
// is made, and it creates the bench folder before the audio title is entered.
void MenuStateBench::SetUp() {
    GLContextTest::SetUp();
    // The render modules the pages make by their use go after the game
    // manager, which the menu reaches.
    life.clearAtEnd<GLTextureManager>();
    life.clearAtEnd<AnimatedModel2DRender>();
    life.clearAtEnd<XFontManager>();
    life.make<AppGameManager>();
    GLPort::GGLState = GLPort::GLStateBlock(0);  // a fresh context binds nothing
    // A fresh folder for this bench. `build` writes the archives' source files into it, and
    // `TearDown` drops it last.
    folder.emplace();
    ASSERT_FALSE(folder->path().empty());
    // The returned value is kept in `oldCwd` and handed back to `leaveAudioTitle` in `TearDown`.
    oldCwd = qzk_test::enterAudioTitle(folder->path());  // resets every stand-in control
}

// Must follow `SetUp` and precede `enter`, `frame` and the input calls, since it creates `state`.
// It writes the sound project and opens the audio device. It then builds and packs the splash, ui
// and misc folders, wires the archives into the font manager, game manager, UI and services, and
// creates the state last, after all of these are in place.
void MenuStateBench::build(const BenchOptions& options) {
    std::string cues;
    // True unless the name is listed in `missingCues`. Listing a cue there leaves it out of the
    // project.
    auto wanted = [&](const std::string& name) {
        return std::find(options.missingCues.begin(), options.missingCues.end(), name) == options.missingCues.end();
    };
    for (const CueFile& c : kCues)
        if (wanted(c.name)) cues += cueXml(c.name, c.seconds, c.loop);
    // This cue is not in kCues, so its length can come from `options.titleVoice` instead of a
    // fixed value.
    if (wanted("h_BN_QuorinzogsVarnethquill_3"))
        cues += cueXml("h_BN_QuorinzogsVarnethquill_3", options.titleVoice, false);
    // Extra cues are never filtered by `missingCues`, never looped, and get no usage.
    for (const auto& [name, seconds] : extraCues) cues += cueXml(name, seconds, false);
    // Option page cues loop exactly when their name starts with QLM_, and they pass on their own
    // usage.
    for (const PageCue& c : optionPageCues())
        if (wanted(c.name)) cues += cueXml(c.name, c.seconds, c.name.rfind("QLM_", 0) == 0, c.usage);
    // The project lists only cues whose tone files were written. The audio device is opened only
    // after the project file exists.
    ASSERT_TRUE(qzk_test::writeFile("Data/Sound/QuorinZogKart.soundproject", qzk_test::project(cues)));
    life.audioDevice("Data/Sound/QuorinZogKart.soundproject");

    const std::filesystem::path src = folder->path() / "src";
    // The three splash pictures are optional. The README is written in either case, so the splash
    // folder always holds a file to pack.
    if (options.splashPictures) {
        ASSERT_TRUE(qzk_test::writeFile(src / "splash/Quembrallis_Logo.tga", picfix::solidTga(8, 8, kWhite)));
        ASSERT_TRUE(qzk_test::writeFile(src / "splash/Logo_words_tremlis_situ.tga", picfix::solidTga(8, 8, kWhite)));
        ASSERT_TRUE(qzk_test::writeFile(src / "splash/Title screen.tga", picfix::solidTga(8, 8, kTitleColour)));
    }
    ASSERT_TRUE(qzk_test::writeFile(src / "splash/README", "splash pictures\n"));
    splashArchive = qzk_test::packArchive(src / "splash", folder->file("splash.waf"));
    ASSERT_NE(splashArchive, nullptr);
    // A default font is written as f0.bin with page p0.tga, the names the font table below refers
    // to.
    fontfix::Font plain;
    ASSERT_TRUE(qzk_test::writeFile(src / "ui/f0.bin", fontfix::binFile(plain)));
    ASSERT_TRUE(qzk_test::writeFile(src / "ui/p0.tga", fontfix::pageFile(plain)));
    ASSERT_TRUE(qzk_test::writeFile(src / "ui/UITexture/kkkk.tga", picfix::solidTga(256, 256, Rgba{90, 60, 200, 255})));
    ASSERT_TRUE(qzk_test::writeFile(src / "ui/UITexture/t.tga", picfix::solidTga(64, 64, Rgba{200, 200, 40, 255})));
    // One 8x8 picture per kPictures entry, in the folder its prefix selects.
    for (const Picture& p : kPictures) {
        const std::string folderName = pictureFolder(p.name);
        ASSERT_TRUE(qzk_test::writeFile(src / "ui" / (folderName + p.name + ".tga"), picfix::solidTga(8, 8, p.colour)));
    }
    // The main menu page is the only page that varies with the bench options.
    ASSERT_TRUE(qzk_test::writeFile(src / "ui/Page/menu_main_menu_copy_02.xml", mainMenuPage(options.page)));
    ASSERT_TRUE(qzk_test::writeFile(src / "ui/UITexture/notice.tga", picfix::solidTga(8, 8, Rgba{230, 230, 230, 255})));
    ASSERT_TRUE(qzk_test::writeFile(
        src / "ui/Page/main_menu_font_expansion_pack.xml",
        "<Page><Image Name=\"notice\" Id=\"0\" x=\"60\" y=\"60\" Width=\"200\" Height=\"120\" NormalBackground=\"notice\"/></Page>"));
    // The controls page (scene 8): a help picture and its back button.
    ASSERT_TRUE(qzk_test::writeFile(
        src / "ui/Page/menu_control_screen.xml",
        "<Page><Image Name=\"help\" Id=\"0\" x=\"0\" y=\"0\" Width=\"320\" Height=\"240\" "
        "NormalBackground=\"notice\"/>" +
            button("btn_back", 1, 250, 190, -1, -1, -1, -1, animation("loop", 1.0), 1, true) + "</Page>"));
    // The option pages go into the same ui folder, so they are packed into ui.waf with everything
    // else.
    ASSERT_TRUE(writeOptionPages(src / "ui"));
    // The credits page (scene 20) and the player statistics page (scene 12):
    // a back button each.
    for (const char* page : {"menu_credits.xml", "menu_toumament_records.xml"})
        ASSERT_TRUE(
            qzk_test::writeFile(src / "ui/Page" / page,
                                "<Page>" + button("btn_back", 0, 250, 190, -1, -1, -1, -1, "", 0, true) + "</Page>"));
    ASSERT_TRUE(qzk_test::writeFile(src / "ui/Page/menu_pre_race_preriew.xml", previewPage()));
    ASSERT_TRUE(qzk_test::writeFile(src / "ui/Page/menu_playmodes.xml", playModesPage()));
    ASSERT_TRUE(qzk_test::writeFile(src / "ui/Page" / XGUI::KartSelectScreen::kPageFile, characterPage()));
    // One picture per kart from KARTIMAGE. A name without '/' goes under UITexture/, while a name
    // with a folder is kept as a path under ui. Example: "k.tga" becomes UITexture/k.tga.
    for (int p = 0; p < 7; ++p) {
        std::string member = race_choice::KARTIMAGE[p];
        if (member.find('/') == std::string::npos) member = "UITexture/" + member;
        ASSERT_TRUE(qzk_test::writeFile(src / "ui" / member, picfix::solidTga(8, 8, kKartColours[p])));
    }
    ASSERT_TRUE(qzk_test::writeFile(src / "ui/Page" / XGUI::TrackSelectScreen::kPageFile, trackSelectionPage()));
    // The same placement rule, for eight track pictures coloured from kTrackColours.
    for (int t = 0; t < 8; ++t) {
        std::string member = race_choice::TRACKIMAGE[t];
        if (member.find('/') == std::string::npos) member = "UITexture/" + member;
        ASSERT_TRUE(qzk_test::writeFile(src / "ui" / member, picfix::solidTga(8, 8, kTrackColours[t])));
    }
    // Two tournament pages are written, one laid out for five cups and one for four.
    ASSERT_TRUE(qzk_test::writeFile(src / "ui/Page" / XGUI::TournamentCupScreen::kFivePages, tournamentPage(5)));
    ASSERT_TRUE(qzk_test::writeFile(src / "ui/Page" / XGUI::TournamentCupScreen::kFourPages, tournamentPage(4)));
    // The same placement rule, for five value pictures coloured from kValueColours.
    for (int v = 0; v < 5; ++v) {
        std::string member = race_choice::VALUEIMAGE[v];
        if (member.find('/') == std::string::npos) member = "UITexture/" + member;
        ASSERT_TRUE(qzk_test::writeFile(src / "ui" / member, picfix::solidTga(8, 8, kValueColours[v])));
    }
    // Writes character_lock_150.tga, character_lock_200.tga and character_lock_300.tga under
    // kart_select, all in kLockColour.
    for (int price : {150, 200, 300})
        ASSERT_TRUE(qzk_test::writeFile(
            src / "ui/UITextureOutOfPage/kart_select" / ("character_lock_" + std::to_string(price) + ".tga"),
            picfix::solidTga(8, 8, kLockColour)));
    // Test-supplied files are written last, just before packing, so they end up in ui.waf.
    for (const auto& [member, bytes] : extraUiFiles) ASSERT_TRUE(qzk_test::writeFile(src / "ui" / member, bytes));
    // Everything under src/ui goes into one archive, which `TearDown` closes.
    uiArchive = qzk_test::packArchive(src / "ui", folder->file("ui.waf"));
    ASSERT_NE(uiArchive, nullptr);
    // Two font entries, both naming f0.bin with page p0, passed with a count of 2.
    FontInitParam table[2] = {{"n", "f0.bin", "p0"}, {"n", "f0.bin", "p0"}};
    // The font manager's printed output is captured so it does not reach the test log.
    qzk_test::captureStdout([&] { XFontManager::instance()->initialize(uiArchive, table, 2); });
    // The manager is the AppGameManager made in `SetUp`. It gets the ui and splash archives.
    auto* gm = static_cast<AppGameManager*>(GetTheGM());
    gm->uiArchive = uiArchive;
    gm->splashArchive = splashArchive;
    XGUI::SetUIArchive(uiArchive);
    // The player's profile over the test's content packs and unlock settings.
    ASSERT_TRUE(qzk_test::writeFile(src / "misc/KartUnlock", "# every kart open\n"));
    ASSERT_TRUE(qzk_test::writeFile(src / "misc/TrackUnlock", "# every track open\n"));
    // The track preview's lines: a block a track, of cues the project lacks.
    std::string voice;
    // 17 blocks, each a cue name followed by a blank line. Example: t=0 writes "tp_track_0\n\n".
    for (int t = 0; t < 17; ++t) voice += "tp_track_" + std::to_string(t) + "\n\n";
    ASSERT_TRUE(qzk_test::writeFile(src / "misc/TrackPreviewVoice", voice));
    for (const auto& [member, bytes] : extraMiscFiles) ASSERT_TRUE(qzk_test::writeFile(src / "misc" / member, bytes));
    miscArchive = qzk_test::packArchive(src / "misc", folder->file("misc.waf"));
    ASSERT_NE(miscArchive, nullptr);
    // `services.microMod` points at the member `packs`. The profile is allocated here and deleted
    // in `TearDown`, after `state` is gone and before the services are reset.
    packs.expansion = options.expansion;
    GameServices& services = GetGameServices();
    services.microMod = &packs;
    services.miscArchive = miscArchive;
    services.splashArchive = splashArchive;
    profile = new PlayerProfile;
    services.playerProfile = profile;
    // The preview's voice table is the program's; each bench starts it afresh.
    XGUI::TrackPreviewScreen::sVoiceSettings.clear();
    // Runs after the misc archive holding TrackPreviewVoice is packed and set in the services.
    ASSERT_TRUE(XGUI::TrackPreviewScreen::LoadVoiceSettings());
    state = std::make_unique<MainMenuState>();
}

// The state is destroyed first, while the profile, services, archives and audio are still alive.
// The other resources are released after it. The null checks cover a bench whose `build` stopped
// on a failed assertion before an archive was made.
void MenuStateBench::TearDown() {
    state.reset();  // exits the state: every stacked scene leaves, every scene is deleted
    delete profile;
    profile = nullptr;
    GetGameServices() = GameServices{};
    XGUI::SetUIArchive(nullptr);
    life.stopAll();
    GLPort::GGLState = GLPort::GLStateBlock(0);
    if (uiArchive != nullptr) waf_archive_close(uiArchive);
    if (splashArchive != nullptr) waf_archive_close(splashArchive);
    if (miscArchive != nullptr) waf_archive_close(miscArchive);
    qzk_test::leaveAudioTitle(oldCwd);  // resets every stand-in control
    // Restores the two static flags, so the next bench starts like a first run.
    MainMenuState::FirstTime = true;
    XGUI::MenuMicroModsMenu::sCheckNewDownload = true;
    folder.reset();
}

// `dt` is a raw fixed-point step. The clock moves by its microsecond equivalent, then the audio
// device updates, then the state. The state therefore sees the advanced clock and the updated
// audio.
void MenuStateBench::frame(int32_t dt) {
    Platform::Clock::advance(qzk_test::fxToMicroseconds(dt));
    AudioDevice::sInstance()->update(Fixed::fromRaw(dt));
    state->Update(Fixed::fromRaw(dt));
}

// Runs `n` frames of `dt` each; `n <= 0` runs none.
void MenuStateBench::frames(int n, int32_t dt) {
    for (int i = 0; i < n; ++i) frame(dt);
}

// One frame's clock and audio step comes before `EnterState`, and exactly one `Update` follows it.
void MenuStateBench::enter() {
    Platform::Clock::advance(qzk_test::fxToMicroseconds(kFrame));
    AudioDevice::sInstance()->update(Fixed::fromRaw(kFrame));
    state->EnterState();
    state->Update(Fixed::fromRaw(kFrame));
}

// Key 256 goes through `state->InputMsgHandler` and then again through the call made via a
// GameState reference. Every other key takes only the second call.
void MenuStateBench::press(uint32_t key) {
    const InputMessage msg{IMT_KEY_DOWN, key, 0, 0};
    if (key == 256) state->InputMsgHandler(msg);
    static_cast<GameState&>(*state).InputMsgHandler(msg);
}

void MenuStateBench::touch(int x, int y) {
    // Coordinates are narrowed to int16_t, so values outside -32768..32767 do not arrive
    // unchanged.
    const InputMessage msg{IMT_TOUCH_DOWN, 0, static_cast<int16_t>(x), static_cast<int16_t>(y)};
    static_cast<GameState&>(*state).InputMsgHandler(msg);
}

void MenuStateBench::release(int x, int y) {
    const InputMessage msg{IMT_TOUCH_UP, 0, static_cast<int16_t>(x), static_cast<int16_t>(y)};
    static_cast<GameState&>(*state).InputMsgHandler(msg);
}

// Lists scene type names in the order `GetSceneStack` yields them, using each scene's runtime
// type. When demangling fails, the raw type name is used. A leading "XGUI::" is stripped, e.g.
// "XGUI::TrackSelectScreen" becomes "TrackSelectScreen".
std::vector<std::string> MenuStateBench::stack() const {
    std::vector<std::string> names;
    for (const SceneCue& cue : state->GetSceneStack()) {
        int status = 0;
        char* name = abi::__cxa_demangle(typeid(*cue.scene).name(), nullptr, nullptr, &status);
        std::string text = status == 0 && name != nullptr ? name : typeid(*cue.scene).name();
        // The buffer from `__cxa_demangle` is the caller's to free; freeing a null pointer does
        // nothing.
        std::free(name);
        if (text.rfind("XGUI::", 0) == 0) text = text.substr(6);
        names.push_back(text);
    }
    return names;
}

// Gives the file stems of every Start event, in log order, so a cue started twice appears twice.
std::vector<std::string> MenuStateBench::started() {
    std::vector<std::string> out;
    for (const Platform::Audio::LogEntry& e : Platform::Audio::events(Platform::Audio::Op::Start))
        out.push_back(stem(e.path));
    return out;
}

// Gives the time of the first Start of `cue` in microseconds. It returns 0 when the cue never
// started, which cannot be told apart from a start at time 0.
uint64_t MenuStateBench::startTime(const std::string& cue) {
    for (const Platform::Audio::LogEntry& e : Platform::Audio::events(Platform::Audio::Op::Start))
        if (stem(e.path) == cue) return e.timeUs;
    return 0;
}

// Counts every Start event whose file stem equals `cue`.
int MenuStateBench::startCount(const std::string& cue) {
    int n = 0;
    for (const Platform::Audio::LogEntry& e : Platform::Audio::events(Platform::Audio::Op::Start))
        if (stem(e.path) == cue) ++n;
    return n;
}

// Replays the whole log. Each Start of this cue adds its result handle, and any Stop or End
// removes its id. Example: a Start returning 5 followed by an End for id 5 leaves nothing, giving
// false. Any handle still present gives true.
bool MenuStateBench::cuePlaying(const std::string& cue) {
    std::set<uint32_t> running;
    for (const Platform::Audio::LogEntry& e : Platform::Audio::log()) {
        if (e.op == Platform::Audio::Op::Start && stem(e.path) == cue) running.insert(e.result);
        if (e.op == Platform::Audio::Op::Stop || e.op == Platform::Audio::Op::End) running.erase(e.id);
    }
    return !running.empty();
}

}  // namespace menu_test
