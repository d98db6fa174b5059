// GameKartServices: the tutorial, statistics, badge and coin records of the
// game manager's profile, and the power-ups' settings, shield cues and
// anchor loop.
#include "ZogKart/GameProcess/GameKartServices.h"

#include <cstdio>

#include "ZogKart/GameObjects/PlayerProfile/BadgeRecord.h"
#include "ZogKart/GameObjects/PlayerProfile/CoinMan.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerStatistic.h"
#include "ZogKart/GameObjects/PlayerProfile/TutorialRecord.h"
#include "ZogKart/GameObjects/PowerUp/AnchorDrag.h"
#include "ZogKart/GameObjects/PowerUp/BubbleShield.h"

void GameKartServices::setTutorialPlayed(TutorialID id) {
    TutorialRecord* record = getRecord<TutorialRecord>();
    // Without a tutorial record nothing is marked. Only the two jellyfish tutorials have marks;
    // any other id is ignored.
    if (record == nullptr) return;
    switch (id) {
        case TUTORIAL_JELLYFISH_RIGHT: record->setPlayed(TutorialRecord::tiJellyFishCA); break;
        case TUTORIAL_JELLYFISH_WRONG_LET_GO: record->setPlayed(TutorialRecord::tiJellyFishWA); break;
    }
}

void GameKartServices::countPowerUpUse() {
    constexpr int32_t kBadgeUses = 20;
    PlayerStatistic* statistic = getRecord<PlayerStatistic>();
    if (statistic == nullptr) return;
    int32_t& used = statistic->value<int32_t>(PlayerStatistic::POWERUP_USED);
    // The count stops at INT32_MAX instead of overflowing.
    if (used < INT32_MAX) ++used;
    BadgeRecord* badges = getRecord<BadgeRecord>();
    // The badge needs at least 20 uses, a badge record, and no earlier issue. The 19th to 20th use
    // issues it; later uses find it already issued.
    if (used < kBadgeUses || badges == nullptr || badges->isBadgeIssued(BADGE_POWERUP_USED20)) return;
    // The message is printed just before the badge is issued, using the badge's own title.
    std::printf("You earned achievement: %s!\n", badges->getBadgeInfo(BADGE_POWERUP_USED20).title.c_str());
    badges->issueBadge(BADGE_POWERUP_USED20);
}

// The coin bank is looked up through getRecord each time it is asked for.
CoinMan* GameKartServices::getCoinMan() { return getRecord<CoinMan>(); }

void GameKartServices::raceCollect(CoinMan* bank, int n) {
    if (bank != nullptr) bank->raceCollect(n);
}

fx32 GameKartServices::getAnchorDragDuration() { return AnchorDrag::AnchorDragDuration; }

fx32 GameKartServices::getAnchorDragEffect() { return AnchorDrag::AnchorDragEffect; }

fx32 GameKartServices::getBubbleShieldDuration() { return BubbleShield::BubbleShieldDuration; }

void GameKartServices::playBubbleShieldSFX(Car* kart, BubbleShieldSound sound) {
    // The engine's sound value is cast to the shield's own sound type before playing.
    BubbleShield::playSFX(kart, BubbleShield::BubbleShieldSound(sound));
}

// The anchor's drag loop is started, updated and stopped through AnchorDrag's static calls for the
// given kart.
void GameKartServices::playAnchorHitSFX(Car* kart) { AnchorDrag::PlayAnchorHitSFX(kart); }

void GameKartServices::updateAnchorHitSFX(Car* kart) { AnchorDrag::UpdateAnchorHitSFX(kart); }

void GameKartServices::stopAnchorHitSFX(Car* kart) { AnchorDrag::StopAnchorHitSFX(kart); }
