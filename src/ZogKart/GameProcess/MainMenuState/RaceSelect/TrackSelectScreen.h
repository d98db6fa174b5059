// The track selection page of a quick race, menu scene 5: the sixteen race
// tracks in a fixed display order with picture, name, lock and unlock
// condition, and the coin balance; each track's name is spoken once the
// carousel rests on it. An open track goes on to the track preview; a track
// that a cup win opens explains its condition in a popup.
#pragma once
#include <cstdint>

#include "General/XGUI/BaseMenu.h"
#include "ZogKart/GameProcess/MainMenuState/MenuShared/IReturnMainMenuQuery.h"

class BubbleAnimation;

// Stops the track prompt and the track name sequence last started.
void StopTrackVoice();

namespace XGUI {

class UIControl;
class UIImage;
class UIStatic;

class TrackSelectScreen : public BaseMenu, public IReturnMainMenuQuery {
public:
    static constexpr const char* kPageFile = "mainmenu_track_selection.xml";
    // 0.8 s in 20.12 seconds: the rest before a name is spoken.
    static constexpr int32_t kNameVoiceDelay = 3277;

    // The sequence id of the track name voice last started, shared by every
    // track page.
    static int TrackVoiceID;

    explicit TrackSelectScreen(GameState* owner);
    ~TrackSelectScreen() override;

    void EnterScene(RDataStreamShell& params) override;
    // The preview or a popup over the page: a pending name is not spoken.
    void SuspendScene() override;
    // Back on top: lock and coins refreshed, the name spoken after the rest.
    void ResumeScene() override;
    void ExitScene() override;
    bool Update(Fixed dt) override;
    void Render() override;
    bool InputMsgHandler(const InputMessage& msg) override;
    void EventHandler(unsigned int event, UIControl* control, void* data) override;
    // False while a track name or the hint prompt is being said.
    bool CanPopupQuery() override;

    void OnOK(const UIControl* control);
    void OnBack();
    void OnLeft();
    void OnRight();
    void UpdateTrackImage();
    void UpdateButton();
    // The display-order entry of the next (previous) offered track; -1 when none.
    int GetNextTrackID() const;
    int GetPrevTrackID() const;
    bool CanLeft() const { return GetPrevTrackID() >= 0; }
    bool CanRight() const { return GetNextTrackID() >= 0; }
    void adjustCoinIcon();

    // The track id shown now.
    int GetTrack() const;
    int GetEntry() const { return mEntry; }
    int32_t GetNameVoiceDelay() const { return mNameVoiceDelay; }

private:
    int unlockFlags(int track) const;
    bool offered(int entry) const;
    bool hintPlaying() const;
    void showCoins();

    BubbleAnimation* mBubbles = nullptr;
    UIImage* mMap = nullptr;
    UIStatic* mTrackName = nullptr;
    UIControl* mBtnLeft = nullptr;
    UIControl* mBtnRight = nullptr;
    UIControl* mShellLock = nullptr;
    UIStatic* mUnlockCondition = nullptr;
    UIStatic* mCoinNum = nullptr;
    UIControl* mSmallCoin = nullptr;

    int mEntry = 0;
    int mHintSequence = 0;
    int32_t mNameVoiceDelay = 0;
};

}  // namespace XGUI
