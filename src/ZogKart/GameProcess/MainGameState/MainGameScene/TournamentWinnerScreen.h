// The cup's winner page, scene 15 of the main game state, for a player in
// the top three of a finished cup: the player's driver and the trophy of
// the standing, two stars over it (the second starts on the first's key
// frame event 3), white for the second place, and for the cup winner the
// announcer naming the cup and the winner; a player holding every cup's
// gold also gets a closing cheer and fireworks. OK, at any time, ends the
// cup and returns to the main menu, once per visit.
#pragma once
#include <cstdint>
#include <memory>

#include "General/RenderSystem/AnimatedSprite/AnimationController.h"
#include "General/XGUI/BaseMenu.h"

class AnimatedModel2D;

namespace XGUI {

class UIControl;
class UIImage;

// Starts the second star when the first reports its key frame event 3.
class StarAnimationEventHandler : public AnimationPlaybackEventHandler {
public:
    static constexpr int kStartEvent = 3;
    explicit StarAnimationEventHandler(AnimatedModel2D* next) : mNext(next) {}
    ~StarAnimationEventHandler() override { mNext = nullptr; }
    void HandleAnimationCallback(eAnimationPlaybackEvent event, const AnimationTrack& track) override;

private:
    AnimatedModel2D* mNext;
};

class TournamentWinnerScreen : public BaseMenu {
public:
    static constexpr const char* kPageFile = "menu_tournament_winner.xml";
    static constexpr const char* kOkButton = "btn_ok";
    static constexpr int kDriverNum = 7;
    static constexpr int kRankNum = 3;
    static constexpr int kCupNum = 5;
    static const char* const BACKGROUNDIAMGE[kDriverNum];
    static const char* const CUPIMAGEPATH[kRankNum];
    static const char* const CHARACTER_NAME_VOICE[kDriverNum * 3];
    static const char* const CUP_NAME[kCupNum];
    static constexpr const char* kStarSprite = "star";
    static constexpr const char* kAllGoldCues[3] = {"h_RAN_AndBcsYHvErndGldAllFvCps_5",
                                                    "h_SX_StadiumCrwdChrsFrTpThrRcr_6", "fireworks"};

    struct Star {
        Fixed x;
        Fixed y;
        std::unique_ptr<AnimatedModel2D> sprite;
        std::unique_ptr<StarAnimationEventHandler> handler;
    };

    explicit TournamentWinnerScreen(GameState* owner);
    ~TournamentWinnerScreen() override;

    void SetRank(int rank) { mRank = rank; }
    void SetPlayerType(int type) { mPlayerType = type; }
    void SetCup(int cup) { mCup = cup; }
    // Set once the gold of every cup is held; never cleared.
    void SetAllGold() { mAllGold = 1; }

    // The page, the driver and trophy, the stars (the first playing), the
    // announcer.
    void EnterScene(RDataStreamShell& params) override;
    void ExitScene() override;
    bool Update(Fixed dt) override;
    // The page, then the stars that play; white for the second place.
    void Render() override;
    bool InputMsgHandler(const InputMessage& msg) override;
    void EventHandler(unsigned int event, UIControl* control, void* data) override;
    void InitAudio();
    // The learning log's area and game exits, then the main menu; once per
    // visit.
    void OnOK();

    const Star& GetStar(int i) const { return mStars[i]; }
    int32_t GetRank() const { return mRank; }
    bool GetAllGold() const { return mAllGold != 0; }

private:
    void makeStar(Star& star, int x, int y);

    UIControl* mText = nullptr;
    UIImage* mBackground = nullptr;
    UIImage* mCupImage = nullptr;
    Star mStars[2];
    int32_t mPlayerType = 5;
    int32_t mRank = 2;
    int32_t mCup = 0;
    uint8_t mAllGold = 0;
    bool mLeft = false;
};

}  // namespace XGUI
