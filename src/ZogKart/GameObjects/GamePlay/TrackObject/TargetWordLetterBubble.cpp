// The target-word bubble's link to its race's word game.
#include "ZogKart/GameObjects/GamePlay/TrackObject/TargetWordLetterBubble.h"

#include "RacingEngine/Car/Car.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/GadgetManager.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/GadgetRace.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/TargetWordGame.h"

Boolean TargetWordLetterBubble::init(const SResource* entry, TextureManager* textures) {
    // A refused base placement returns here, before any word game is looked up.
    if (!LetterBubble::init(entry, textures)) return False;
    GadgetRace* race = GadgetRace::current();
    // The cast gives null when the race's gadget manager is not a TargetWordGame. In that case
    // this bubble neither reports karts nor asks a game for its letter on reset.
    mManager = race != nullptr ? dynamic_cast<TargetWordGame*>(race->getGadgetManager()) : nullptr;
    return True;
}

void TargetWordLetterBubble::onCollide(CollideInfo& info) {
    // Only a Whole bubble reports, so a kart touching it after it burst is not counted again. The
    // report comes before LetterBubble::onCollide, so the game sees the bubble still whole.
    if (mState == Whole && mManager != nullptr && info.mCollideObject != nullptr &&
        CollideObject::sIsClass(info.mCollideObject, ECO_Car))
        mManager->ProcessAnswer(static_cast<Car*>(info.mCollideObject), mGroupId, this);
    LetterBubble::onCollide(info);
}

void TargetWordLetterBubble::reset() {
    // The base reset runs first so the bubble is whole again before the game picks the letter its
    // group shows.
    LetterBubble::reset();
    if (mManager != nullptr) mManager->ResetBubble(this);
}
