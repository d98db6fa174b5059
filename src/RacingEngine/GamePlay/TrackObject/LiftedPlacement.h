// LiftedPlacement: where the pick-up objects (bubbles, coins, coin boxes)
// stand: their section, then the entry's world point ("worldside",
// "worldforward", "worldheight") lifted by the kind's height; unless
// "useheight" is set, the height is the road's at "sidedistance",
// "fowarddistance" of the section plus the lift.
#pragma once
#include "General/Math/Boolean.h"
#include "General/Math/FxTypes.h"
#include "RacingEngine/Common/Vector3Fx.h"

class SResource;
class TrackObject;

namespace TrackPlacement {

// The section checks of placeOnSection, then the lifted point into at.
// False (nothing written to at) when the placement is refused.
Boolean placeLifted(TrackObject& object, const SResource* entry, fx32 lift, Vector3Fx& at);

}  // namespace TrackPlacement
