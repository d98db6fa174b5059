// GameKartServices: the game's answers to what the karts ask of it. The
// tutorial marks go to the player's tutorial record, power-up uses to its
// statistics and badge records, collected coins to its coin bank; the word-game objects,
// the anchor drag goes to its power-up; the other
// power-up sounds and race modes answer with the defaults until they exist.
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
    // The anchor drag's length, speed factor and loop sound.
    fx32 getAnchorDragDuration() override;
    fx32 getAnchorDragEffect() override;
    void playAnchorHitSFX(Car* kart) override;
    void updateAnchorHitSFX(Car* kart) override;
    void stopAnchorHitSFX(Car* kart) override;
};
