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

// Element index of an fx32 array member, or the value of an fx32 member for
// every index, read with SResource::getFx32(name, index). An element the
// array does not hold is not read (the getter stops the program on it):
// then, as for a missing member or one of another type, the result is False,
// out is left as it was and count holds the array's length (0 when there is
// no array).
inline Boolean srFx32Element(const SResource* r, const char* name, int index, fx32& out, int32_t& count) {
    count = 0;
    if (r == nullptr) return False;
    const MemberName member(name);
    if (!r->isFx32(member)) {
        count = r->getFx32Array(member).getLength();
        if (index < 0 || index >= count) return False;
    }
    out = r->getFx32(member, index);
    return True;
}
