// ObjectCue: the 3D sound of a track object: a cue started at a world
// position, standing still, unless the scene's race is over (or there is
// no audio device).
#pragma once
#include "General/Math/Boolean.h"
#include "RacingEngine/Common/Vector3Fx.h"

class Scene;

namespace ObjectCue {

// Whether the scene's race has set its race-over flag; False without a
// scene or a race.
Boolean raceIsOver(const Scene* scene);

// Starts cue in 3D and places the cue of that name at position with zero
// velocity; nothing once the race is over. True when it was started.
Boolean playAt(const Scene* scene, const char* cue, const Vector3Fx& position);

}  // namespace ObjectCue
