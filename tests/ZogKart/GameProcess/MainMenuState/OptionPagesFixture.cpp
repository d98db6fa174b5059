// The options, sound settings and music packs pages of the menu bench.
#include "tests/ZogKart/GameProcess/MainMenuState/OptionPagesFixture.h"

#include <cstdio>
#include <utility>

#include "General/Audio/AudioDevice.h"
#include "Platform/LTM.h"
#include "Platform/SystemData.h"
#include "ZogKart/GameObjects/GameServices.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"
#include "tests/General/RenderSystem/PictureFixtures.h"
#include "tests/Support/TestSupport.h"

using qzk_test::Rgba;

namespace menu_test {

namespace {

// A short int-to-string helper for building the page attributes.
std::string n(int v) { return std::to_string(v); }

// A picture button at index id with its up, down, left and right neighbours (-1: none).
std::string button(const char* name, int id, int x, int y, int size, const int nav[4], bool focus,
                   const char* picture = "button") {
    // The button is square, using size for both width and height. nav[0..3] fill the up, down,
    // left and right sub ids, and every parent id is -1. DefaultFocusButton is added only when
    // focus is set.
    return std::string("<ImageButton Name=\"") + name + "\" Id=\"" + n(id) + "\" x=\"" + n(x) + "\" y=\"" + n(y) +
           "\" Width=\"" + n(size) + "\" Height=\"" + n(size) + "\" Content=\"\" NormalBackground=\"" + picture +
           "\" FocusBackground=\"button_focus\" SelectedBackground=\"button_focus\" NavUpParentID=\"-1\" "
           "NavUpSubID=\"" +
           n(nav[0]) + "\" NavDownParentID=\"-1\" NavDownSubID=\"" + n(nav[1]) +
           "\" NavLeftParentID=\"-1\" NavLeftSubID=\"" + n(nav[2]) + "\" NavRightParentID=\"-1\" NavRightSubID=\"" +
           n(nav[3]) + "\"" + (focus ? " DefaultFocusButton=\"True\"" : "") + "/>";
}

std::string image(const char* name, int id, int x, int y, int w, int h, const char* picture) {
    return std::string("<Image Name=\"") + name + "\" Id=\"" + n(id) + "\" x=\"" + n(x) + "\" y=\"" + n(y) +
           "\" Width=\"" + n(w) + "\" Height=\"" + n(h) + "\" NormalBackground=\"" + picture + "\"/>";
}

std::string optionsPage() {
    // Ids run 0 for the hint image, 1–4 for the option buttons, 5 for btn_ok, 6 for btn_back and 7
    // for hintButton.
    std::string page =
        "<Page>" + image("controls", 0, kOptionHintX, kOptionHintY, kOptionHintSize, kOptionHintSize, "button");
    const char* names[4] = {"controls_bb", "settings_bb", "records_bb", "credits_bb"};
    for (int i = 0; i < 4; ++i) {
        // Button i has id i + 1, so up to id i is the button above it and down to id i + 2 is the
        // one below. For example, controls (i 0) has no up and goes down to 2. Credits (i 3) goes
        // up to 3 and down to 5, btn_ok.
        const int nav[4] = {i > 0 ? i : -1, i + 2, -1, -1};
        page += button(names[i], i + 1, kOptionX, kOptionTop + i * kOptionStep, kOptionSize, nav, i == 0);
    }
    const int okNav[4] = {4, 6, -1, -1}, backNav[4] = {5, -1, -1, -1};
    page += button("btn_ok", 5, 100, 180, 30, okNav, false);
    page += button("btn_back", 6, 280, 200, 30, backNav, false);
    // hintButton cannot take focus and has no pictures, so only the controls image beneath it
    // shows.
    page +=
        "<ImageButton Name=\"hintButton\" Id=\"7\" x=\"" + n(kOptionHintX) + "\" y=\"" + n(kOptionHintY) +
        "\" Width=\"" + n(kOptionHintSize) + "\" Height=\"" + n(kOptionHintSize) +
        "\" Content=\"\" NormalBackground=\"\" FocusBackground=\"\" SelectedBackground=\"\" CanHasFocus=\"False\"/>";
    return page + "</Page>";
}

std::string settingsPage() {
    std::string page = "<Page>";
    // The bar areas have no picture of their own. The page draws its bars from setting_sy06.tga,
    // and without it no bars are drawn.
    page += image("setting_sy_01", 0, kBarX, kMusicBarY, kBarWidth, kBarHeight, "");
    page += image("setting_sy_02", 1, kBarX, kSfxBarY, kBarWidth, kBarHeight, "");
    page += image("settings_yf01", 2, 10, 10, 20, 20, "button");
    page += image("settings_yf02", 3, 40, 10, 20, 20, "button");
    page += image("settings_yf03", 4, 70, 10, 20, 20, "button");
    const int none[4] = {-1, -1, -1, -1};
    // Each volume button is 20 pixels square with its top-left at centre - 10 and bar y - 5. A tap
    // at (kDecreaseX, kMusicBarY) therefore lands inside the music decrease button, which spans y
    // 55 to 75.
    page += button("music_decrease", 5, kDecreaseX - 10, kMusicBarY - 5, 20, none, true);
    page += button("music_increase", 6, kIncreaseX - 10, kMusicBarY - 5, 20, none, false);
    page += button("sfx_decrease", 7, kDecreaseX - 10, kSfxBarY - 5, 20, none, false);
    page += button("sfx_increase", 8, kIncreaseX - 10, kSfxBarY - 5, 20, none, false);
    page += button("btn_back", 9, kBackX - 10, kBackY - 10, 20, none, false);
    return page + "</Page>";
}

std::string microModsPage() {
    // Ids run 0 for modsn1, 1–3 for the packs, 4 for btn_ok, 5 for hintButton and 6 for btn_back.
    std::string page = "<Page>" + image("modsn1", 0, kModsHintX, kModsHintY, 40, 40, "button");
    const char* names[3] = {"micro_mods_pp0401", "micro_mods_pp0301", "micro_mods_pp0201"};
    for (int p = 0; p < 3; ++p) {
        // Pack p has id p + 1, so left to id p is the previous pack and right to id p + 2 is the
        // next one. For example, pack 1 goes left to 1, right to 3, and down to 4, btn_ok.
        const int nav[4] = {-1, 4, p > 0 ? p : -1, p < 2 ? p + 2 : -1};
        page += button(names[p], p + 1, packX(p), kPackY, kPackSize, nav, p == 0);
    }
    const int okNav[4] = {1, -1, -1, 6}, backNav[4] = {1, -1, 4, -1};
    page += button("btn_ok", 4, 40, 190, 30, okNav, false);
    page += "<ImageButton Name=\"hintButton\" Id=\"5\" x=\"" + n(kModsHintX) + "\" y=\"" + n(kModsHintY) +
            "\" Width=\"40\" Height=\"40\" Content=\"\" NormalBackground=\"\" FocusBackground=\"\" "
            "SelectedBackground=\"\" CanHasFocus=\"False\"/>";
    page += button("btn_back", 6, 270, 190, 30, backNav, false);
    return page + "</Page>";
}

const char* const kPackLetter = "abc";
const char* const kInUse[3] = {"micro_mods_pp04", "micro_mods_pp03", "micro_mods_pp02"};

// The picture file of pack p in state s; focus picks the second of the pair.
std::string packPicture(int pack, int state, bool focus) {
    char name[96];
    // State 2 uses the kInUse names, with 01 when focused and 02 when not. The other states use
    // the pack letter, with 03/04 for state 0 and 01/02 for state 1. For example, pack 1, state 0,
    // focused gives ".../micro_mods_ppb1_03.tga".
    if (state == 2)
        std::snprintf(name, sizeof name, "UITextureOutOfPage/micromods/%s0%d.tga", kInUse[pack], focus ? 1 : 2);
    else
        std::snprintf(name, sizeof name, "UITextureOutOfPage/micromods/micro_mods_pp%c1_0%d.tga", kPackLetter[pack],
                      state == 0 ? (focus ? 3 : 4) : (focus ? 1 : 2));
    return name;
}

// A 4 by 4 picture of one colour, enough for the page to stretch over any control.
std::string flatTga(Rgba c) { return picfix::solidTga(4, 4, c); }

}  // namespace

// Red varies by pack and green by state, while blue is 20 for normal and 220 for focused. Each of
// the 18 pictures is therefore distinct: for example, pack 2 in state 2 is (180, 190, 20) and
// (180, 190, 220).
Rgba packNormalColour(int pack, int state) { return Rgba{uint8_t(40 + pack * 70), uint8_t(30 + state * 80), 20, 255}; }
Rgba packFocusColour(int pack, int state) { return Rgba{uint8_t(40 + pack * 70), uint8_t(30 + state * 80), 220, 255}; }
// Green is 60, 120 and 180 for packs 0 to 2, so each hint picture differs.
Rgba packHintColour(int pack) { return Rgba{250, uint8_t(60 + pack * 60), 140, 255}; }

bool writeOptionPages(const std::filesystem::path& ui) {
    const std::pair<std::string, std::string> files[] = {
        {"Page/mainmenu_options.xml", optionsPage()},
        {"Page/menu_settings.xml", settingsPage()},
        {"Page/menu_micro_mods.xml", microModsPage()},
        {"UITexture/controls.tga", flatTga(kControlsPicture)},
        {"UITextureOutOfPage/options_menu/settings.tga", flatTga(kSettingsPicture)},
        {"UITextureOutOfPage/options_menu/records.tga", flatTga(kRecordsPicture)},
        {"UITextureOutOfPage/options_menu/credits.tga", flatTga(kCreditsPicture)},
        {"UITextureOutOfPage/settings_menu/setting_sy06.tga", picfix::solidTga(128, 16, kBarColour)},
        {"UITexture/micro_mods_n1.tga", flatTga(packHintColour(0))},
        {"UITextureOutOfPage/micromods/micro_mods_n3.tga", flatTga(packHintColour(1))},
        {"UITextureOutOfPage/micromods/micro_mods_n2.tga", flatTga(packHintColour(2))}};
    for (const auto& [member, bytes] : files)
        if (!qzk_test::writeFile(ui / member, bytes)) return false;
    // Three packs by three states, normal and focused, make 18 pictures.
    for (int p = 0; p < 3; ++p)
        for (int s = 0; s < 3; ++s) {
            if (!qzk_test::writeFile(ui / packPicture(p, s, false), flatTga(packNormalColour(p, s)))) return false;
            if (!qzk_test::writeFile(ui / packPicture(p, s, true), flatTga(packFocusColour(p, s)))) return false;
        }
    return true;
}

std::vector<PageCue> optionPageCues() {
    // An empty usage marks a voice cue. sfx_probe on effects and the QLM cues on music let the
    // sound tests tell the two volumes apart.
    return {{"h_BN_ChangeYrSttngsChckOtCntrl_5", 1.0, ""},
            {"h_BN_Controls_3", 0.5, ""},
            {"h_BN_Settings_3", 0.5, ""},
            {"h_BN_Credits_3", 0.5, ""},
            {"QLM_RaceOptionsMenu", 1.0, "EAU_Music"},
            {"h_BN_ChangeMscAndSndEffctsSttn_5", 1.0, ""},
            {"h_BN_Music_3", 0.5, ""},
            {"h_BN_SoundEffects_3", 0.5, ""},
            {"h_BN_On_3", 0.3, ""},
            {"h_BN_Off_3", 0.3, ""},
            {"sfx_probe", 1.0, "EAU_SFX"},
            {"QLM_bonus1", 1.0, "EAU_Music"},
            {"QLM_bonus2", 1.0, "EAU_Music"},
            {"QLM_bonus3", 1.0, "EAU_Music"},
            {"h_BN_MicromodsArSpclBnssFrYrGm_3", 1.0, ""},
            {"h_BN_YouveGotNewMicromods_5", 1.0, ""},
            {"h_BN_YouDntHvThsMcrmdYtAskPrnt_3", 1.0, ""},
            {"h_BN_AroundTheBlockMusicRemix_3", 0.5, ""},
            {"h_BN_SeagrassGroveRemix_3", 0.5, ""},
            {"h_BN_JellyfishRemix_3", 0.5, ""}};
}

void OptionPagesBench::start() {
    // The order is build, then clear the flag, then enter, then one frame, so the main menu page
    // is on the stack when start() returns.
    build();
    MainMenuState::FirstTime = false;
    enter();
    frame();
}

// The save goes to player 1's folder below the test's folder.
void OptionPagesBench::restartProfile() {
    // The save goes under the test's folder for player 1. The folder is made first so that save()
    // has a place to write.
    LTM::CSystem::SetCurrentPlayerID(1);
    CSystemData::Instance()->SetDataProfileRoot((folder->path() / "profiles").string());
    std::filesystem::create_directories(folder->path() / "profiles" / "1");
    // The save and load output is captured and shown only if the load fails.
    const std::string saved = qzk_test::captureStdout([&] { profile->save(); });
    // The services pointer is cleared before the delete and set to the new profile before load().
    GetGameServices().playerProfile = nullptr;
    delete profile;
    profile = new PlayerProfile;
    GetGameServices().playerProfile = profile;
    const std::string loaded = qzk_test::captureStdout([&] { profile->load(); });
    ASSERT_EQ(profile->loadResult(), PlayerProfile::LOAD_DONE) << saved << loaded;
}

std::vector<std::string> OptionPagesBench::sounds() {
    std::vector<std::string> out;
    for (const std::string& cue : started())
        if (cue != "amb_bubbles") out.push_back(cue);
    return out;
}

bool OptionPagesBench::playing(const char* cue) { return AudioDevice::sInstance()->IsSoundCuePlaying(cue); }

}  // namespace menu_test
