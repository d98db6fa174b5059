// WordBuilderAnswerTester: placement, the swept hit of a kart and the
// hand-over of its word part to the race's word game.
#include "ZogKart/GameObjects/GamePlay/TrackObject/WordBuilderAnswerTester.h"

#include "General/Debug/Trace.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Common/SR_Read.h"
#include "RacingEngine/Display/Camera/Camera.h"
#include "RacingEngine/Display/Camera/CameraManager.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/GamePlay/TrackObject/Core/TrackPlacement.h"
#include "RacingEngine/GamePlay/TrackObject/KartContact/SweptHit.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/GadgetManager.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/GadgetRace.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/WordBuilderAnswerGame.h"

namespace {

WordBuilderAnswerTesterRes& emptyResource() {
    // Testers built without a resource share this one; its radius is the default 3.5.
    static WordBuilderAnswerTesterRes none;
    return none;
}

bool backwardsRace() {
    // With no game logic data the race counts as forward.
    return GameLogicData::sm_instance != nullptr && GameLogicData::sm_instance->getRaceSettings().mReverse != 0;
}

}  // namespace

WordBuilderAnswerTester::WordBuilderAnswerTester(WordBuilderAnswerTesterRes* resource)
    : TrackObject(False, 1), mRes(resource != nullptr ? *resource : emptyResource()) {}

Boolean WordBuilderAnswerTester::init(const SResource* entry, TextureManager*) {
    const int32_t type = srInt32(entry, "wordbuildertype");
    // The type is checked before placement, so a bad type refuses without placing the tester.
    if (type < 1 || type > 3) {
        TRACE("Word builder answer tester: type %d is not 1 to 3; placement refused\n", int(type));
        return False;
    }
    if (!TrackPlacement::placeOnSection(*this, entry)) return False;
    mSide = srFx32(entry, "sidedistance");
    mForward = srFx32(entry, "fowarddistance");
    mGroupId = srInt32(entry, "groupid");
    // Stored from zero: type 1 becomes 0 (power-up) and type 3 becomes 2 (shortcut).
    mWordBuilderType = type - 1;
    GadgetRace* race = GadgetRace::current();
    // A race whose manager is not a WordBuilderAnswerGame leaves this null: answers are then not
    // judged, but karts' parts are still cleared.
    mManager = race != nullptr ? dynamic_cast<WordBuilderAnswerGame*>(race->getGadgetManager()) : nullptr;
    reset();
    return True;
}

void WordBuilderAnswerTester::reset() { TrackPlacement::fileInSection(*this); }

void WordBuilderAnswerTester::updateVisibility() {
    const Camera* camera = CameraManager::mCurrentCamera;
    // With no current camera the tester counts as invisible.
    mIsVisible = camera != nullptr ? camera->testSphereInFrustum(mPosition, mRes.mRadius, FarPlane_Medium) : False;
}

// Example: side −2 is left in a forward race; in a backwards race side +2 is left.
bool WordBuilderAnswerTester::isOnTheTrackLeft() const { return backwardsRace() ? mSide > 0 : mSide < 0; }

CollideResult WordBuilderAnswerTester::collide(CollideObject* other) {
    // A disabled tester never hits.
    if (!mEnabled) return CollideResult();
    // The sphere is raised 1.5 above the position, so karts meet it above the road.
    const Vector3Fx centre(mPosition.x, mPosition.y + kCentreHeight, mPosition.z);
    return SweptHit::sectionKartHit(this, other, mTrackSectionIndex, centre, mRes.mRadius);
}

void WordBuilderAnswerTester::onCollide(CollideInfo& info) {
    if (!sIsClass(info.mCollideObject, ECO_Car)) return;
    Car* kart = static_cast<Car*>(info.mCollideObject);
    if (!kart->mWordPart.empty() && mManager != nullptr) mManager->processAnswer(kart, this);
    // Clearing even when nothing was judged means a word part is used up by the first tester the
    // kart passes.
    kart->mWordPart.clear();
}

bool WordBuilderAnswerTester::testNeedRenderAnswer(const Car* kart) const {
    if (!mIsVisible || !mAnswerShown || kart == nullptr) return false;
    const Vector3Fx& at = kart->mBehavior.getPosition();
    // At the tester's own place no direction to it can be formed.
    if (at == mPosition) return false;
    Vector3Fx heading = kart->mBehavior.getPosition() - kart->mBehavior.getPrevPosition();
    // A kart that has not moved this frame uses its facing direction instead.
    if (heading == Vector3Fx(0, 0, 0)) heading = kart->mBehavior.mCarDir;
    const Vector3Fx toTester = mPosition - at;
    // The dot product is summed in 64 bits so products of large fx32 values do not overflow. It is
    // positive when the tester lies less than 90° from the heading. Example: heading (0,0,1) and
    // toTester (0,0,5) give 5.
    return static_cast<int64_t>(heading.x) * toTester.x + static_cast<int64_t>(heading.y) * toTester.y +
               static_cast<int64_t>(heading.z) * toTester.z >
           0;
}
