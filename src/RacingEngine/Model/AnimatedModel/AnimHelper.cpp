// anim::AnimHelper and ApplyMtx.
#include "RacingEngine/Model/AnimatedModel/AnimHelper.h"

#include <cstdint>

#include "RacingEngine/Model/AnimatedModel/ActionTemplate.h"

namespace anim {

void AnimHelper::animateSingle(SkeletonInstance* instance, const ActionTemplate* action, const AnimInfo* info, fx32,
                               Boolean flag) {
    // dt is unused; the interpolation reads the frames and fraction already stored in info.
    action->interpolate(instance, info, flag);
}

Vector3Fx ApplyMtx(const MtxFx44& m, const Vector3Fx& v) {
    fx32 out[3];
    for (int c = 0; c < 3; ++c) {
        const int64_t sum = int64_t(v.x) * m.m[0][c] + int64_t(v.y) * m.m[1][c] + int64_t(v.z) * m.m[2][c];
        // Each product of two 4096-scaled values carries 24 fraction bits, so the 64-bit sum
        // shifted right by 12 is back at 4096 per unit; e.g. 4096 x 4096 >> 12 = 4096.
        out[c] = fx32(sum >> 12);
    }
    return Vector3Fx(out[0], out[1], out[2]);
}

}  // namespace anim
