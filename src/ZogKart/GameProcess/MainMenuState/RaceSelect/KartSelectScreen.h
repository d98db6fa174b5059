// The kart selection page, menu scene 6: a carousel of the seven drivers
// and their karts with pictures, names, statistic bars and locks; each name
// is spoken once the carousel rests on it. A locked kart with a price is
// bought with coins through a popup. In the quick-race mode the choice leads
// to the track page, in the tournament mode to the cup page.
#pragma once
#include <cstdint>

#include "General/XGUI/BaseMenu.h"
#include "RacingEngine/Car/Driver/CarDriverInfo.h"
#include "ZogKart/GameProcess/MainMenuState/MenuShared/IReturnMainMenuQuery.h"
#include "ZogKart/GameProcess/Popup/PopupMsg.h"

class BubbleAnimation;

enum EENTERKARTSELECTMODE : int32_t { EKSM_QUICK_RACE = 0, EKSM_TOURNAMENT = 1 };

// Stops every kart name voice and the short prompt, then speaks the name of
// the driver when it is one of 0 to 6 (-1 only stops).
void PlayKartNameVoice(int driver);

namespace XGUI {

class UIControl;
class UIImage;
class UIStatic;

class KartSelectScreen : public BaseMenu, public IReturnMainMenuQuery {
public:
    static constexpr const char* kPageFile = "mainmenu_character.xml";
    // 0.8 s in 20.12 seconds: the rest before a name is spoken.
    static constexpr int32_t kNameVoiceDelay = 3277;

    explicit KartSelectScreen(GameState* owner);
    ~KartSelectScreen() override;

    void EnterScene(RDataStreamShell& params) override;
    // Another scene over the page: a pending name is not spoken.
    void SuspendScene() override;
    // Back on top: the short prompt is spoken again.
    void ResumeScene() override;
    void ExitScene() override;
    bool Update(Fixed dt) override;
    void Render() override;
    bool InputMsgHandler(const InputMessage& msg) override;
    void EventHandler(unsigned int event, UIControl* control, void* data) override;
    // False while the page's prompt is being said.
    bool CanPopupQuery() override;

    void SetEnterMode(EENTERKARTSELECTMODE mode) { mEnterMode = mode; }
    EENTERKARTSELECTMODE GetEnterMode() const { return mEnterMode; }

    void OnOK(const UIControl* control);
    void OnBack();
    void OnLeft();
    void OnRight();
    void UpdateKartImage();
    void UpdateButton();
    // The four statistic pictures of the current position.
    void UpdateInformation();
    // The driver type of the next (previous) position whose kart is offered,
    // storing that position when the pointer is not null; -1 when none.
    int GetNextDriverType(int* position) const;
    int GetPrevDriverType(int* position) const;
    int GetDriverType() const;

    void OnMoreGoldRequired(PopupMsgEventArgs& args);
    void OnQueryDoYouWantToBuyThisKart(PopupMsgEventArgs& args);
    void OnIWantThisKart(PopupMsgEventArgs& args);
    void OnDecideCanPopupClose(PopupMsg::ButtonEventArgs& args);

    void adjustCoinIcon();
    // Sets a statistic picture to the bar of value 1 to 5.
    static void SetValue(UIImage* image, int value);

    int GetCurrentPosition() const { return mCurPosition; }
    int32_t GetNameVoiceDelay() const { return mNameVoiceDelay; }
    int GetPromptSequence() const { return mPromptSequence; }
    int GetPopupVoiceSequence() const { return mPopupVoiceSequence; }

    // Set by the main menu state when it rebuilds its stack up to this page
    // by itself: the next entry plays no prompt and records no visit.
    int mSuppressPrompt = 0;

private:
    int unlockFlags(int position) const;
    int unlockPrice(int position) const;
    bool offered(int position) const;
    bool promptPlaying() const;
    bool popupVoicePlaying() const;
    void showCoins();

    BubbleAnimation* mBubbles = nullptr;
    UIImage* mKart = nullptr;
    UIStatic* mKartName = nullptr;
    UIImage* mStats[4] = {};
    UIControl* mSmallCoin = nullptr;
    UIImage* mLockPrice = nullptr;
    UIControl* mBtnLeft = nullptr;
    UIControl* mBtnRight = nullptr;
    UIControl* mShellLock = nullptr;
    UIStatic* mCoinNum = nullptr;

    int mLastVoicedPosition = 0;
    int mCurPosition = 0;
    int mPositionCount = 7;
    EENTERKARTSELECTMODE mEnterMode = EKSM_QUICK_RACE;
    int mPopupVoiceSequence = 0;
    int mPromptSequence = 0;
    int32_t mNameVoiceDelay = 0;
};

}  // namespace XGUI
