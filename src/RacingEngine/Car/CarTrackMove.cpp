// Car: the behaviour's move of the kart's track position, with lap counting.
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Track/CarOnTrack.h"

void Car::updateOnTrack(fx32 distance, Angle& heading, Boolean newFrame) {
    if (mTrackPosition == nullptr) return;
    mTrackPosition->updateCarOnTrack(distance, heading, newFrame, True);
}
