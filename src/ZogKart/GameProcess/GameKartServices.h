// GameKartServices: the game's answers to what the karts ask of it. The
// tutorial marks go to the player's tutorial record, power-up uses to its
// statistics and badge records, collected coins to its coin bank, the
// caught jellyfish's questions to the jellyfish; the power-ups answer with
// their settings, the shield's cues and the anchor's loop; the other
// word-game objects and race modes answer with the defaults until
// they exist.
#pragma once
#include "RacingEngine/GamePlay/KartGameServices.h"

class GameKartServices : public KartGameServices {
public:
    void setTutorialPlayed(TutorialID id) override;
    // One more use in the statistics record; the 20th and later issue the
    // "20 times Power-up used" badge once. Without a statistics record
    // nothing is counted or issued.
    void countPowerUpUse() override;
    // The profile's coin bank; null without a profile or a bank record.
    CoinMan* getCoinMan() override;
    // The bank's own race transaction (it refuses coins outside a race);
    // a null bank is ignored.
    void raceCollect(CoinMan* bank, int n) override;
    // A held jellyfish (its state 3) can be answered; its answer's flag; the
    // kart keeps it or lets it go.
    bool isJellyFishAnswerable(const JellyFish* fish) override;
    bool isJellyFishAnswerRight(const JellyFish* fish) override;
    void answerJellyFish(JellyFish* fish) override;
    void freeJellyFishAway(JellyFish* fish, bool stopCatchEffect) override;
    // The power-ups' configured anchor drag and shield times and the
    // shield's cues.
    fx32 getAnchorDragDuration() override;
    fx32 getAnchorDragEffect() override;
    fx32 getBubbleShieldDuration() override;
    void playBubbleShieldSFX(Car* kart, BubbleShieldSound sound) override;
    // The anchor's drag loop of a kart.
    void playAnchorHitSFX(Car* kart) override;
    void updateAnchorHitSFX(Car* kart) override;
    void stopAnchorHitSFX(Car* kart) override;
};
