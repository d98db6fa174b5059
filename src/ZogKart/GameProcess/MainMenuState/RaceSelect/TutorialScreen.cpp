// The lesson page: the lesson table, the preview picture, the keys, the
// button presses and the launch of the tutorial state.
#include "ZogKart/GameProcess/MainMenuState/RaceSelect/TutorialScreen.h"

#include <string>

#include "General/BaseFramework/GameManager.h"
#include "General/BaseFramework/GameStateSlots.h"
#include "General/Debug/Trace.h"
#include "General/InputSystem/InputManager.h"
#include "General/XGUI/UIButton.h"
#include "General/XGUI/UICue.h"
#include "General/XGUI/UIImage.h"
#include "General/XGUI/UIPageFile.h"
#include "ZogKart/GameObjects/MenuTemplates/BubbleAnimation.h"
#include "ZogKart/GameObjects/MenuTemplates/MenuPageControls.h"
#include "ZogKart/GameProcess/TutorialGameState/TutorialGameState.h"

namespace XGUI {

namespace {

const char BASICDRIVING[] = "UITextureOutOfPage/tutorial_menu/basicdriv0001.tga";
const char POWERUP[] = "UITextureOutOfPage/tutorial_menu/powerups0002.tga";
const char STAGINGLIGHT[] = "UITextureOutOfPage/tutorial_menu/staginglight0003.tga";
const char BUILDAWORD[] = "UITextureOutOfPage/tutorial_menu/buildaword0004.tga";
const char RACINGWORD[] = "UITextureOutOfPage/tutorial_menu/racingword0005.tga";
const char VEROZUVIRADI[] = "UITextureOutOfPage/tutorial_menu/verozuviradi0006.tga";
const char TUNEUPGARAGE[] = "tuneupgarage0008.tga";

// A lesson without a tutorial of its own only shows its picture.
const TutorialID kNoLesson = 0;

struct Lesson {
    const char* button;
    const char* picture;
    TutorialID lesson;
};
// Searched in this order, and the first button name that matches wins. An entry with lesson
// kNoLesson only changes the picture.
const Lesson kLessons[7] = {{"basicdriving", BASICDRIVING, 1},         {"powerups", POWERUP, 2},
                            {"staginglight", STAGINGLIGHT, kNoLesson}, {"buildaword", BUILDAWORD, 3},
                            {"racingword", RACINGWORD, kNoLesson},     {"verozuviradi", VEROZUVIRADI, 4},
                            {"tuneupgarage", TUNEUPGARAGE, kNoLesson}};

// Returns null for a null control or for a control whose name matches no lesson button.
const Lesson* lessonOf(const UIControl* control) {
    if (control == nullptr) return nullptr;
    for (const Lesson& l : kLessons)
        if (control->IsName(l.button)) return &l;
    return nullptr;
}

}  // namespace

TutorialScreen::TutorialScreen(GameState* owner) : BaseMenu(owner) { mPageFile = kPageFile; }

TutorialScreen::~TutorialScreen() { delete mBubbles; }

void TutorialScreen::EnterScene(RDataStreamShell& params) {
    BaseMenu::EnterScene(params);
    delete mBubbles;
    mBubbles = new BubbleAnimation;
    // The preview is looked up before SetHintText below, which needs it to show the focused
    // lesson's picture on entry.
    mPreview = dynamic_cast<UIImage*>(FindPageControl(mDialog, "tuneupgarage_zt", "TutorialScreen"));
    mBubbles->StartAnimation();
    SetHintText(mDialog != nullptr ? mDialog->GetFocusControl() : nullptr);
}

void TutorialScreen::ExitScene() {
    mPreview = nullptr;
    delete mBubbles;
    mBubbles = nullptr;
    BaseMenu::ExitScene();
}

// The preview keeps the archive path of its picture: the lesson's picture
// name is compared in that form.
bool TutorialScreen::SetHintText(const UIControl* control) {
    const Lesson* lesson = lessonOf(control);
    if (lesson == nullptr || mPreview == nullptr) return false;
    std::string path;
    // If the path cannot be built, the comparison is skipped and the picture is set anyway.
    // Returning false for a picture already shown is what keeps EventHandler's move cue silent.
    if (UIMakePicturePath(lesson->picture, false, kImagePictureMax, path) && mPreview->GetImageData().path() == path)
        return false;
    mPreview->SetImage(lesson->picture, nullptr, -1);
    return true;
}

void TutorialScreen::OnOK(const UIControl* control) {
    // The cue plays before any check, so picture-only lessons and a null control also sound it.
    UIPlayCue("ui_select");
    const Lesson* lesson = lessonOf(control);
    if (lesson == nullptr || lesson->lesson == kNoLesson) return;
    TutorialGameState* tutorial = GameStateSlots::FindFirst<TutorialGameState>();
    GameManager* manager = GameStateSlots::Manager();
    if (tutorial == nullptr || manager == nullptr) {
        TRACE("TutorialScreen: no tutorial state to launch");
        return;
    }
    // The lesson is handed to the tutorial state before that state is launched.
    tutorial->PlayTutorial(lesson->lesson);
    manager->LaunchGameState(tutorial);
}

void TutorialScreen::OnBack() {
    PopMenuScene(mOwner);
    UIPlayCue("ui_cancel");
}

UIControl* TutorialScreen::neighbour(int direction) const {
    UIControl* focus = mDialog != nullptr ? mDialog->GetFocusControl() : nullptr;
    if (focus == nullptr) return nullptr;
    // The dialog resolves the navigation id that the focus holds for the direction. A null focus
    // gives null without asking the dialog.
    return mDialog->GetControl(focus->GetNavigationID(static_cast<UI_NAVIGATION_DIR>(direction)));
}

bool TutorialScreen::InputMsgHandler(const InputMessage& msg) {
    if (msg.type == IMT_KEY_DOWN) {
        switch (msg.keys) {
            case BUTTON_RIGHT:
            case BUTTON_LEFT:
                // The neighbour is taken from the current focus, because the base handler only
                // runs afterwards. The move cue plays even when there is no neighbour.
                if (UIControl* next = neighbour(msg.keys == BUTTON_RIGHT ? UI_NAV_RIGHT : UI_NAV_LEFT))
                    SetHintText(next);
                UIPlayCue("ui_move_2");
                break;
            case BUTTON_A: OnOK(mDialog != nullptr ? mDialog->GetFocusControl() : nullptr); break;
            case BUTTON_B: OnBack(); break;
            default: break;
        }
    }
    return BaseMenu::InputMsgHandler(msg);
}

void TutorialScreen::EventHandler(unsigned int event, UIControl* control, void*) {
    if (event != kUIEventPressed || control == nullptr) return;
    // A press on a lesson button swaps its picture and plays the cue. Pressing a lesson whose
    // picture is already shown stays silent.
    if (SetHintText(control)) UIPlayCue("ui_move_1");
    if (control->IsName("btn_back")) OnBack();
    else if (control->IsName("hintButton")) OnOK(mDialog != nullptr ? mDialog->GetFocusControl() : nullptr);
}

bool TutorialScreen::Update(Fixed dt) {
    BaseMenu::Update(dt);
    if (mBubbles != nullptr) mBubbles->Update(dt);
    return true;
}

void TutorialScreen::Render() {
    if (mDialog == nullptr) return;
    // The page is drawn through the dialog directly, and the bubbles are drawn after it.
    mDialog->OnRender(0);
    if (mBubbles != nullptr) mBubbles->RenderOnPage(mDialog);
}

}  // namespace XGUI
