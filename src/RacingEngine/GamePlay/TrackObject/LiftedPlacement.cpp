// LiftedPlacement: the lifted world point of a pick-up object.
#include "RacingEngine/GamePlay/TrackObject/LiftedPlacement.h"

#include "General/Math/FxArith.h"
#include "RacingEngine/Common/SR_Read.h"
#include "RacingEngine/GamePlay/TrackObject/Core/TrackPlacement.h"
#include "RacingEngine/Track/TrackObject.h"

namespace TrackPlacement {

Boolean placeLifted(TrackObject& object, const SResource* entry, fx32 lift, Vector3Fx& at) {
    if (!placeOnSection(object, entry)) return False;
    // placeOnSection left the road point of the section in mPosition.
    const fx32 groundY = object.mPosition.y;
    at = Vector3Fx(srFx32(entry, "worldside"), fxa::add32(srFx32(entry, "worldforward"), lift),
                   srFx32(entry, "worldheight"));
    if (!entry->getBool(MemberName("useheight"))) at.y = fxa::add32(groundY, lift);
    return True;
}

}  // namespace TrackPlacement
