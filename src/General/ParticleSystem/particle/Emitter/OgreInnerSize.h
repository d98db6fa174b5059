// The inner sizes of the hollow shapes (ring, shell): proportions of the
// outer size strictly between 0 and 1.0 (raw 1 to 4095).
#pragma once
#include "General/Math/FxTypes.h"

namespace Ogre {

// The size every hollow shape starts with: one half.
inline constexpr fx32 kDefaultInnerSize = 2048;

inline bool isInnerSize(fx32 size) { return size > 0 && size < 4096; }

// Stores size in target when it is an inner size; otherwise reports the
// refusal (naming the shape and the parameter) and keeps target.
void setInnerSizeChecked(fx32& target, fx32 size, const char* shape, const char* parameter);

}  // namespace Ogre
