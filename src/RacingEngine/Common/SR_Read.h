// Reads of a resource member that may be absent: a null resource reads as
// the getters' defaults (null child, 0), so set-up code can walk optional
// branches of the tree without a check at every step.
#pragma once
#include <cstdint>

#include "General/Math/FxTypes.h"
#include "RacingEngine/Common/SR_Resources.h"

inline const SResource* srChild(const SResource* r, const char* name) {
    return r != nullptr ? r->getResource(MemberName(name)) : nullptr;
}

inline fx32 srFx32(const SResource* r, const char* name) { return r != nullptr ? r->getFx32(MemberName(name)) : 0; }

inline int32_t srInt32(const SResource* r, const char* name) {
    return r != nullptr ? r->getInt32(MemberName(name)) : 0;
}
