// The front-end pages of the menu bench: page files, pictures and cues.
#include "tests/ZogKart/GameProcess/MainMenuState/FrontEndPagesFixture.h"

#include "General/BaseFramework/GameStateSlots.h"
#include "General/XGUI/BaseMenu.h"
#include "Platform/AudioMPI.h"
#include "tests/General/RenderSystem/PictureFixtures.h"
#include "tests/ZogKart/GameObjects/MenuTemplates/MenuPages.h"

using qzk_test::Rgba;

namespace menu_test {

namespace {

// Shortens the many number-to-text conversions in the attribute strings below.
std::string n(int v) { return std::to_string(v); }

// Gives the attributes every control shares (Name, Id, position and size), each with a leading
// space so the result can follow an element name directly.
std::string box(const char* name, int id, int x, int y, int w, int h) {
    return std::string(" Name=\"") + name + "\" Id=\"" + n(id) + "\" x=\"" + n(x) + "\" y=\"" + n(y) + "\" Width=\"" +
           n(w) + "\" Height=\"" + n(h) + "\"";
}

// Sets each direction's parent ID to -1 and takes only the sub IDs from the Nav value.
std::string nav(Nav v) {
    return " NavUpParentID=\"-1\" NavUpSubID=\"" + n(v.up) + "\" NavDownParentID=\"-1\" NavDownSubID=\"" + n(v.down) +
           "\" NavLeftParentID=\"-1\" NavLeftSubID=\"" + n(v.left) + "\" NavRightParentID=\"-1\" NavRightSubID=\"" +
           n(v.right) + "\"";
}

std::string flat(Rgba c) { return picfix::solidTga(4, 4, c); }

const char* const kLessonPictures[7] = {"UITextureOutOfPage/tutorial_menu/basicdriv0001.tga",
                                        "UITextureOutOfPage/tutorial_menu/powerups0002.tga",
                                        "UITextureOutOfPage/tutorial_menu/staginglight0003.tga",
                                        "UITextureOutOfPage/tutorial_menu/buildaword0004.tga",
                                        "UITextureOutOfPage/tutorial_menu/racingword0005.tga",
                                        "UITextureOutOfPage/tutorial_menu/verozuviradi0006.tga",
                                        "UITexture/tuneupgarage0008.tga"};

}  // namespace

const char* const kLessonButtons[7] = {"basicdriving", "powerups",     "staginglight", "buildaword",
                                       "racingword",   "verozuviradi", "tuneupgarage"};

// A button that cannot take focus gets empty focus and selected backgrounds and
// CanHasFocus="False"; focus adds DefaultFocusButton="True" so the page starts on this button.
std::string xmlImageButton(const char* name, int id, int x, int y, int w, int h, Nav v, bool focus, const char* picture,
                           bool canFocus) {
    return "<ImageButton" + box(name, id, x, y, w, h) + " Content=\"\" NormalBackground=\"" + picture +
           "\" FocusBackground=\"" + (canFocus ? "button_focus" : "") + "\" SelectedBackground=\"" +
           (canFocus ? "button_focus" : "") + "\"" + nav(v) + (focus ? " DefaultFocusButton=\"True\"" : "") +
           (canFocus ? "" : " CanHasFocus=\"False\"") + "/>";
}

std::string xmlImage(const char* name, int id, int x, int y, int w, int h, const char* picture) {
    return "<Image" + box(name, id, x, y, w, h) + " NormalBackground=\"" + picture + "\"/>";
}

std::string xmlLabel(const char* name, int id, int x, int y, int w, int h, const char* text) {
    return "<Label" + box(name, id, x, y, w, h) + " Content=\"" + text + "\"/>";
}

std::string xmlTextButton(const char* name, int id, int x, int y, int w, int h, Nav v, bool focus) {
    // Gives each text button a "click" animation set of two key frames, both at full opacity, 0.2
    // s apart.
    return "<TextButton" + box(name, id, x, y, w, h) + " Content=\"\"" + nav(v) +
           (focus ? " DefaultFocusButton=\"True\"" : "") +
           " AnimSetNum=\"1\"><AnimationSet Name=\"click\" KeyFrameNum=\"2\"><KeyFrame Time=\"0\" Opacity=\"1\"/>"
           "<KeyFrame Time=\"0.2\" Opacity=\"1\"/></AnimationSet></TextButton>";
}

// Gives each lesson index its own colour; for example, i = 0 gives (30, 220, 60) and i = 6 gives
// (210, 70, 60), so every index from 0 to 6 stays within a byte.
Rgba lessonColour(int i) { return Rgba{uint8_t(30 + i * 30), uint8_t(220 - i * 25), uint8_t(60 + (i % 3) * 70), 255}; }

std::string lessonPage() {
    std::string page = "<Page>" + xmlImage("tuneupgarage_zt", 0, kLessonPreviewX, kLessonPreviewY, kLessonPreviewW,
                                           kLessonPreviewH, "button");
    // Lesson button i gets Id i + 1. Its down target is the back button (Id 8), and its side
    // targets are the neighbouring Ids i and i + 2, with -1 at the row's two ends; only the first
    // button takes the default focus.
    for (int i = 0; i < 7; ++i)
        page += xmlImageButton(kLessonButtons[i], i + 1, lessonX(i), kLessonY, kLessonSize, kLessonSize,
                               Nav{-1, 8, i > 0 ? i : -1, i < 6 ? i + 2 : -1}, i == 0);
    // The back button's up target, Id 1, leads back to the first lesson button.
    page += xmlImageButton("btn_back", 8, kLessonBackX, kLessonBackY, 30, 30, Nav{1, -1, -1, -1}, false);
    // The hint button lies over the preview image with no picture and cannot take focus.
    page += xmlImageButton("hintButton", 9, kLessonPreviewX, kLessonPreviewY, kLessonPreviewW, kLessonPreviewH, Nav{},
                           false, "", false);
    return page + "</Page>";
}

std::string quickRaceStartPage() {
    return "<Page>" + xmlImageButton("start", 0, 40, 60, 60, 40, Nav{-1, -1, -1, 1}, true) +
           xmlImageButton("other", 1, 140, 60, 60, 40, Nav{-1, -1, 0, -1}, false) +
           xmlImageButton("btn_ok", 2, 40, 180, 40, 30, Nav{}, false) +
           xmlImageButton("btn_back", 3, 240, 180, 40, 30, Nav{}, false) + "</Page>";
}

std::string quickRacePausePage() {
    return "<Page>" + xmlImageButton("btn_yes", 0, kYesX, kYesNoY, 60, 40, Nav{-1, -1, -1, 1}, true) +
           xmlImageButton("btn_no", 1, kNoX, kYesNoY, 60, 40, Nav{-1, -1, 0, -1}, false) + "</Page>";
}

std::vector<std::pair<std::string, std::string>> frontEndFiles() {
    std::vector<std::pair<std::string, std::string>> files = {
        {"Page/menu_tutorial.xml", lessonPage()},
        {"Page/menu_quickrace.xml", quickRaceStartPage()},
        {"Page/menu_quick_race_pause_menu.xml", quickRacePausePage()},
        {"Page/menu_hint_info_menu.xml", infoPage()},
        {"Page/menu_message_box.xml", messageBoxPage()}};
    // Each lesson picture becomes a 4x4 solid image of its lesson's colour, so the preview on
    // screen can be told apart by its pixels.
    for (int i = 0; i < 7; ++i) files.push_back({kLessonPictures[i], flat(lessonColour(i))});
    return files;
}

std::vector<std::pair<std::string, double>> frontEndCues() { return {{"ui_move_2", 0.1}}; }

void FrontEndBench::SetUp() { MenuStateBench::SetUp(); }

void FrontEndBench::TearDown() {
    // Withdraws the slots before releasing the game, because slot 2 holds the game's raw pointer;
    // then the base bench tears down.
    GameStateSlots::Withdraw(slots);
    game.reset();
    MenuStateBench::TearDown();
}

void FrontEndBench::start() {
    // The files a test set before come after the bench's own and so win.
    const std::vector<std::pair<std::string, std::string>> own = frontEndFiles();
    // Puts the bench's files at the front, so a later entry under the same path, set by the test,
    // takes effect.
    extraUiFiles.insert(extraUiFiles.begin(), own.begin(), own.end());
    for (auto& c : frontEndCues()) extraCues.push_back(c);
    build();
    MainMenuState::FirstTime = false;
    game = std::make_unique<MainGameState>();
    // Fills slots 1 to 3 with the menu state, the game state and the tutorial, then registers four
    // slots with the manager.
    slots[1] = state.get();
    slots[2] = game.get();
    slots[3] = &tutorial;
    GameStateSlots::Register(slots, 4, &manager);
    enter();
    // Runs one frame after entering, so the state has updated once before a test acts.
    frame();
}

void FrontEndBench::open(EMAINMENUSCENE id) {
    // Pushes the scene, runs one frame, then clears the audio log, so a test sees only the sounds
    // its own actions start.
    state->PushScene(id, RA_NONE, nullptr, nullptr);
    frame();
    Platform::Audio::clearLog();
}

std::string FrontEndBench::focused() const {
    auto* top = dynamic_cast<XGUI::BaseMenu*>(state->GetCurrentScene());
    // Returns "none" when the top scene is not a BaseMenu, has no dialog, or its dialog has no
    // focused control.
    XGUI::UIControl* c = top != nullptr && top->GetDialog() != nullptr ? top->GetDialog()->GetFocusControl() : nullptr;
    return c != nullptr ? c->GetName() : std::string("none");
}

std::vector<std::string> FrontEndBench::sounds() {
    std::vector<std::string> out;
    // Leaves out the "amb_bubbles" cue, so the list holds only the other cues that were started.
    for (const std::string& cue : started())
        if (cue != "amb_bubbles") out.push_back(cue);
    return out;
}

Rgba FrontEndBench::pixelAt(int x, int y) {
    // Clears to opaque black before drawing, so a pixel the page leaves untouched reads as black.
    qzk_test::clearScreen(Rgba{0, 0, 0, 255});
    state->Render();
    return qzk_test::readPixel(x, y);
}

}  // namespace menu_test
