// The music packs page, menu scene 18: the three downloadable race-music
// packs as buttons whose pictures tell each pack's state (absent, present
// and off, in use). Choosing a pack opens a popup: a notice for an absent
// pack, a question to switch it on or off otherwise. The page speaks the
// packs' names, a hint, its introduction on the first visit and, once per
// run, news of new downloads.
#pragma once
#include "General/XGUI/BaseMenu.h"
#include "ZogKart/GameProcess/MainMenuState/MenuShared/IReturnMainMenuQuery.h"
#include "ZogKart/GameProcess/Popup/PopupMsg.h"

class BubbleAnimation;
class UnlockManager;

namespace XGUI {

class UIImage;
class UIImageButton;

class MenuMicroModsMenu : public BaseMenu, public IReturnMainMenuQuery {
public:
    static constexpr const char* kPageFile = "menu_micro_mods.xml";
    static constexpr int kPackNum = 3;
    static constexpr const char* MUSICBUTTONNAME[kPackNum] = {"micro_mods_pp0401", "micro_mods_pp0301",
                                                              "micro_mods_pp0201"};
    static constexpr const char* VoiceMMName[kPackNum] = {"h_BN_AroundTheBlockMusicRemix_3",
                                                          "h_BN_SeagrassGroveRemix_3", "h_BN_JellyfishRemix_3"};
    // True at program start: the next entry that is not the first visit
    // checks for new downloads, then clears it.
    static bool sCheckNewDownload;

    explicit MenuMicroModsMenu(GameState* owner);
    ~MenuMicroModsMenu() override;

    void EnterScene(RDataStreamShell& params) override;
    void SuspendScene() override {}
    // The pack pictures again (a popup may have changed a state).
    void ResumeScene() override;
    void ExitScene() override;
    bool Update(Fixed dt) override;
    void Render() override;
    // Swallows everything while the page's voice sequence plays.
    bool InputMsgHandler(const InputMessage& msg) override;
    void EventHandler(unsigned int event, UIControl* control, void* data) override;
    // False while the page's voice sequence plays.
    bool CanPopupQuery() override;

    // Selects the pack of a pack button (its hint picture, its name spoken
    // when the selection changed); any other control selects none (-1).
    // True for a pack button.
    bool SetHintText(const UIControl* control);
    // A pack button: "ui_select" and the selected pack's popup.
    void OnOK(const UIControl* control);
    void OnBack();
    // The popup for the selected pack's state; nothing without a selection
    // or for a state outside 0..2.
    void updateMicroMod();
    void onEnableMicroMod(PopupMsgEventArgs& args);
    void onDisableMicroMode(PopupMsgEventArgs& args);
    void CheckMicroModInUseBadge();
    void OnNotDownloadedShow(PopupMsgEventArgs& args);
    void OnNotDownloadedClose(PopupMsg::CloseEventArgs& args);
    void OnDownloadedShow(PopupMsgEventArgs&) {}
    void OnInUseShow(PopupMsgEventArgs&) {}
    void InitControls();
    void UpdateControls();

    int GetSelected() const { return mSelected; }
    int GetVoiceSequence() const { return mVoice; }
    BubbleAnimation* GetBubbles() const { return mBubbles; }

private:
    int packOf(const UIControl* control) const;
    bool voicePlaying() const;
    void speakPack(int pack);
    void stopPackVoices();
    // A voice sequence of the cues that becomes the page's voice.
    void speak(std::initializer_list<const char*> cues);
    UIControl* neighbour(int direction) const;

    UIImage* mHint = nullptr;
    BubbleAnimation* mBubbles = nullptr;
    UIImageButton* mButtons[kPackNum] = {};
    UnlockManager* mUnlock = nullptr;
    int mSelected = 0;
    int mVoice = 0;
};

}  // namespace XGUI
