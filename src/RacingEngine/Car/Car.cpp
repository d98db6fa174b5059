// Car: the kart's collide-object operations and its common parameters.
#include "RacingEngine/Car/Car.h"

#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Physics/Collision/CollisionProcessor.h"
#include "RacingEngine/Physics/Collision/CollisionResolver.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/Layout/TrackSection.h"

Car::Car() : CollideObject(True, 1) {}

int Car::getTrackSectionIndex() const {
    const TrackSection* s = mTrackPosition->mLane.mSection;
    return s != nullptr ? s->mId : -1;
}

void Car::reset() {
    CollisionProcessor* processor = CollisionProcessor::sGetInstance();
    if (mSubSpaceIndex != -1) processor->deleteObject(this);
    processor->addObject(mTrackPosition->mLane.mSection, this);
}

void Car::sInitCommonParameters() {
    const SResource* behavior = nullptr;
    if (SResources::sResource != nullptr && SResources::sResource->getRoot() != nullptr) {
        const SResource* cars = SResources::sResource->getRoot()->getResource(MemberName("cars"));
        const SResource* common = cars != nullptr ? cars->getResource(MemberName("common")) : nullptr;
        behavior = common != nullptr ? common->getResource(MemberName("behavior")) : nullptr;
    }
    CollisionResolver::sInitCommonParameters(behavior);
}
