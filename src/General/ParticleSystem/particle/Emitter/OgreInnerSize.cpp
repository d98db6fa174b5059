// Refused inner sizes are reported.
#include "General/ParticleSystem/particle/Emitter/OgreInnerSize.h"

#include "General/Debug/Trace.h"

namespace Ogre {

// For example, a size of 4096 (1.0) is refused and target keeps its value; the report prints that
// value raw beside the refused one.
void setInnerSizeChecked(fx32& target, fx32 size, const char* shape, const char* parameter) {
    if (isInnerSize(size)) {
        target = size;
        return;
    }
    TRACE("%s: %s %d (raw) is not between 0 and 1.0; it stays %d.\n", shape, parameter, static_cast<int>(size),
          static_cast<int>(target));
}

}  // namespace Ogre
