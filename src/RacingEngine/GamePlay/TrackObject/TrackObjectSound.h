// The sound a track object makes where it stands: a 3D cue placed at the
// object's position, standing still. Nothing plays without an audio device.
#pragma once
#include "RacingEngine/Common/Vector3Fx.h"

namespace TrackObjectSound {

void playAt(const char* cue, const Vector3Fx& position);

}  // namespace TrackObjectSound
