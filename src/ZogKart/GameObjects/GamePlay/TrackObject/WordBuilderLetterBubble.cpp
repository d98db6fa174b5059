// The word-builder bubble's word part and its report to the race.
#include "ZogKart/GameObjects/GamePlay/TrackObject/WordBuilderLetterBubble.h"

#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Display/Camera/CameraManager.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/GadgetHud.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/GadgetManager.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/GadgetRace.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/WordPartGame.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/WordPartHud.h"

// The base placement must succeed first; mManager is set only when the current race's gadget
// manager is a WordPartGame, and otherwise stays null so the answer-display and last-group calls
// below are skipped.
Boolean WordBuilderLetterBubble::init(const SResource* entry, TextureManager* textures) {
    if (!LetterBubble::init(entry, textures)) return False;
    GadgetRace* race = GadgetRace::current();
    mManager = race != nullptr ? dynamic_cast<WordPartGame*>(race->getGadgetManager()) : nullptr;
    return True;
}

void WordBuilderLetterBubble::setWord(const std::string& part) {
    mWordPart = part;
    mText = part;
}

void WordBuilderLetterBubble::onCollide(CollideInfo& info) {
    // Only a whole bubble hit by a car hands over its part; in any other state, or for any other
    // object, the hit goes straight to the base handler.
    if (mState == Whole && info.mCollideObject != nullptr && CollideObject::sIsClass(info.mCollideObject, ECO_Car)) {
        Car* kart = static_cast<Car*>(info.mCollideObject);
        // Every kart, computer-driven ones too, takes the part, replacing whatever part it held
        // before.
        kart->mWordPart = mWordPart;
        if (kart->mType == Car::TYPE_PLAYER) {
            if (mManager != nullptr) mManager->showHudForAnswer(mGroupId, true);
            GadgetRace* race = GadgetRace::current();
            if (WordPartHud* hud = race != nullptr ? dynamic_cast<WordPartHud*>(race->getGadgetHud()) : nullptr)
                hud->startWordCollectEffect(transformWorldPosToScreen(CameraManager::mCurrentCamera, mBasePosition));
            if (mManager != nullptr) mManager->setLastCollectedGroup(mGroupId);
            if (race != nullptr) race->startTutorial(mWordPart, true);
        }
    }
    // The base handler runs for every collision, after the part has been handed over.
    LetterBubble::onCollide(info);
}
