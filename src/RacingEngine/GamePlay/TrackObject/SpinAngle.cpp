// SpinAngle: turning on within one turn.
#include "RacingEngine/GamePlay/TrackObject/SpinAngle.h"

#include <cstdint>

#include "RacingEngine/GamePlay/TrackObject/KartContact/SweptHit.h"

namespace SpinAngle {

fx32 advance(fx32 angle, fx32 dt, fx32 degreesPerSecond) {
    constexpr int64_t kFullTurn = 360 * 4096;
    // The sum is formed in 64 bits, so adding the turn cannot overflow before it is wrapped.
    const int64_t turned = static_cast<int64_t>(angle) + SweptHit::mulSaturated(dt, degreesPerSecond);
    // The double modulo also maps negative angles into range: 10° (40960) turned by -20° gives
    // -40960, and adding 1474560 brings it to 1433600, which is 350°.
    return static_cast<fx32>(((turned % kFullTurn) + kFullTurn) % kFullTurn);
}

}  // namespace SpinAngle
