// The sound settings page, menu scene 11: the music and sound-effect levels
// (0 to 10), each raised and lowered by two buttons, drawn as a bar that
// grows step by step, spoken, applied to the audio device at once and kept
// in the player's statistics.
#pragma once
#include "General/XGUI/BaseMenu.h"
#include "ZogKart/GameProcess/MainMenuState/MenuShared/IReturnMainMenuQuery.h"

class BubbleAnimation;
class GLTexture;
class PlaySequence;

namespace XGUI {

class UIControl;

class MenuSettingsMenu : public BaseMenu, public IReturnMainMenuQuery {
public:
    enum SettingType : int { SETTING_NONE = 0, SETTING_MUSIC = 1, SETTING_SFX = 2 };
    static constexpr const char* kPageFile = "menu_settings.xml";
    static constexpr int kMaxLevel = 10;

    explicit MenuSettingsMenu(GameState* owner);
    ~MenuSettingsMenu() override;

    // Loads the page and the bar picture, speaks the instruction and applies
    // the stored levels (with the "ui_select" click).
    void EnterScene(RDataStreamShell& params) override;
    void SuspendScene() override {}
    void ResumeScene() override {}
    void ExitScene() override;
    bool Update(Fixed dt) override;
    // The page, the two bars, the bubbles.
    void Render() override;
    // The hint key speaks the instruction again, cutting the page's voice.
    bool InputMsgHandler(const InputMessage& msg) override;
    void EventHandler(unsigned int event, UIControl* control, void* data) override;
    bool CanPopupQuery() override;

    void OnBack();
    // A new voice sequence, with the setting's name first when the setting
    // changed; the caller may append to it in the same frame.
    PlaySequence* UpdateSettingType(SettingType type);
    // Bar widths, the device's modifiers, the click and the statistics.
    void UpdateVolumn();
    void RenderVolumn();

    int GetMusicLevel() const { return mMusicLevel; }
    int GetSfxLevel() const { return mSfxLevel; }
    int GetMusicBarWidth() const { return mMusicWidth; }
    int GetSfxBarWidth() const { return mSfxWidth; }
    SettingType GetSettingType() const { return mSettingType; }
    int GetVoiceSequence() const { return mVoice; }
    BubbleAnimation* GetBubbles() const { return mBubbles; }
    GLTexture* GetBarTexture() const { return mBarTexture; }

private:
    void stopVoice();
    void changeLevel(int& level, SettingType type, int step);
    void drawBar(const UIControl* bar, int width) const;

    BubbleAnimation* mBubbles = nullptr;
    int mMusicLevel = kMaxLevel;
    int mSfxLevel = kMaxLevel;
    GLTexture* mBarTexture = nullptr;
    UIControl* mMusicBar = nullptr;
    UIControl* mSfxBar = nullptr;
    int mSfxWidth;
    int mMusicWidth;
    SettingType mSettingType = SETTING_NONE;
    int mVoice = 0;
};

}  // namespace XGUI
