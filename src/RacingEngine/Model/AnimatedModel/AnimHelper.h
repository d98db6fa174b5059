// anim::AnimHelper: posing entry points beside Animation: animateSingle
// poses an instance through the action's interpolation; morph is a
// placeholder that does nothing. ApplyMtx turns a vector by a matrix's
// rotation part.
#pragma once
#include "General/Math/Boolean.h"
#include "General/Math/FxMtx.h"
#include "General/Math/FxTypes.h"
#include "RacingEngine/Common/Vector3Fx.h"

namespace anim {

class ActionTemplate;
class SkeletonInstance;
struct AnimInfo;

class AnimHelper {
public:
    // action->interpolate(instance, info, flag); dt is not used.
    static void animateSingle(SkeletonInstance* instance, const ActionTemplate* action, const AnimInfo* info, fx32 dt,
                              Boolean flag);
    static void morph() {}
};

// v times m's upper 3 x 3 (v as a row), each sum of three products shifted
// right by 12.
Vector3Fx ApplyMtx(const MtxFx44& m, const Vector3Fx& v);

}  // namespace anim
