// GameKartServices: the tutorial record of the game manager's profile.
#include "ZogKart/GameProcess/GameKartServices.h"

#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"
#include "ZogKart/GameObjects/PlayerProfile/TutorialRecord.h"

void GameKartServices::setTutorialPlayed(TutorialID id) {
    TutorialRecord* record = getRecord<TutorialRecord>();
    if (record == nullptr) return;
    switch (id) {
        case TUTORIAL_JELLYFISH_RIGHT: record->setPlayed(TutorialRecord::TUTORIAL_JELLYFISH_KEEP); break;
        case TUTORIAL_JELLYFISH_WRONG_LET_GO: record->setPlayed(TutorialRecord::TUTORIAL_JELLYFISH_REJECT); break;
    }
}
