// GameKartServices: the caught jellyfish, answered through the jellyfish
// themselves (apart from the profile's records, whose statistics types
// share a name with the racing engine's track).
#include "ZogKart/GameObjects/GamePlay/TrackObject/JellyFish.h"
#include "ZogKart/GameProcess/GameKartServices.h"

bool GameKartServices::isJellyFishAnswerable(const JellyFish* fish) {
    return fish != nullptr && fish->getState() == JellyFish::Held;
}

bool GameKartServices::isJellyFishAnswerRight(const JellyFish* fish) {
    return fish != nullptr && fish->getAnswer().mRight;
}

void GameKartServices::answerJellyFish(JellyFish* fish) {
    if (fish != nullptr) fish->answer();
}

void GameKartServices::freeJellyFishAway(JellyFish* fish, bool stopCatchEffect) {
    if (fish != nullptr) fish->freeAway(stopCatchEffect);
}
