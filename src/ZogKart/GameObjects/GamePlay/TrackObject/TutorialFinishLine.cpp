// TutorialFinishLine: placement, the player's kart in its section and the
// tutorial race's notice.
#include "ZogKart/GameObjects/GamePlay/TrackObject/TutorialFinishLine.h"

#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Common/SR_Read.h"
#include "RacingEngine/GamePlay/TrackObject/Core/TrackPlacement.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/GadgetRace.h"

Boolean TutorialFinishLine::init(const SResource* entry, TextureManager*) {
    // A refused placement leaves the distances unread.
    if (!TrackPlacement::placeOnSection(*this, entry)) return False;
    mSideDistance = srFx32(entry, "sidedistance");
    mForwardDistance = srFx32(entry, "fowarddistance");
    return True;
}

void TutorialFinishLine::reset() { TrackPlacement::fileInSection(*this); }

CollideResult TutorialFinishLine::collide(CollideObject* other) {
    CollideResult r;
    if (other == nullptr || !sIsClass(other, ECO_Car)) return r;
    const Car* kart = static_cast<const Car*>(other);
    // Only the player's kart standing in the line's own section counts. Setting mHit lets
    // onCollide run in every frame it stays there.
    if (kart->mType != Car::TYPE_PLAYER || kart->getTrackSectionIndex() != mTrackSectionIndex) return r;
    r.mReceiver = this;
    r.mOther = other;
    r.mHit = True;
    return r;
}

void TutorialFinishLine::onCollide(CollideInfo&) {
    GadgetRace* race = GadgetRace::current();
    // Without a registered race, or in a race that is not a tutorial, the hit has no effect.
    if (race != nullptr && GadgetRace::isTutorialRace(race->getRaceType())) race->notifyTutorialFinish();
}
