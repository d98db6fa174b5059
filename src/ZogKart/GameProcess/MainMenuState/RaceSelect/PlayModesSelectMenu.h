// The play mode page, menu scene 1: quick race, tournament or driving school.
// A hint picture follows the focused mode and the mode's name is spoken when
// the picture changes; a spoken prompt asks the player to choose. Quick race
// and tournament lead to the kart page in the matching mode; driving school
// starts the tutorial state.
#pragma once
#include <string>

#include "General/XGUI/BaseMenu.h"
#include "ZogKart/GameProcess/MainMenuState/MenuShared/IReturnMainMenuQuery.h"

class BubbleAnimation;

// The mode voices, by value; 0 stands for none.
enum PlayModeSelectMenuVoice : int {
    PMSV_NONE = 0,
    PMSV_QUICK_RACE = 1,
    PMSV_TOURNAMENT = 2,
    PMSV_DRIVING_SCHOOL = 3,
};

namespace XGUI {

class UIControl;
class UIImage;

class PlayModesSelectMenu : public BaseMenu, public IReturnMainMenuQuery {
public:
    explicit PlayModesSelectMenu(GameState* owner);
    ~PlayModesSelectMenu() override;

    void EnterScene(RDataStreamShell& params) override;
    void SuspendScene() override {}
    // A page above was closed: the prompt is spoken again.
    void ResumeScene() override;
    void ExitScene() override;
    bool Update(Fixed dt) override;
    void Render() override;
    bool InputMsgHandler(const InputMessage& msg) override;
    void EventHandler(unsigned int event, UIControl* control, void* data) override;
    // Silences the prompt; the question may always open over this page.
    bool CanPopupQuery() override;

    void OnOK(const UIControl* control);
    void OnBack();
    // For a mode button: shows its picture (speaking its name when the picture
    // changes) and answers true; false for any other control.
    bool SetHintText(const UIControl* control);

    // The hint picture shown now (empty before entry).
    const std::string& GetHintPicture() const { return mHintPicture; }
    int GetPromptSequence() const { return mPromptSequence; }

private:
    void startPrompt();
    void stopPrompt();

    BubbleAnimation* mBubbles = nullptr;
    UIImage* mHintImage = nullptr;
    std::string mHintPicture;
    int mPromptSequence = 0;
};

}  // namespace XGUI
