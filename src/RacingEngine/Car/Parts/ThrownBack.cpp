// ThrownBack: noting a throw, and clearing it by distance.
#include "RacingEngine/Car/Parts/ThrownBack.h"

#include <cstdint>

void ThrownBack::note(const void* obstacle, const Vector3Fx& position) {
    mObstacle = obstacle;
    mAt = position;
}

void ThrownBack::follow(const Vector3Fx& position) {
    if (mObstacle == nullptr) return;
    const int64_t dx = int64_t(position.x) - mAt.x, dz = int64_t(position.z) - mAt.z;
    if (dx * dx + dz * dz > int64_t(kClearDistance) * kClearDistance) mObstacle = nullptr;
}
