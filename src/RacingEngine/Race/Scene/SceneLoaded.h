// Whether a race scene's load made a race that can run: its track and every
// kart's body were loaded. A load that stops short has traced why (naming
// the file refused) and leaves what it made for the scene's Destroy; its
// caller must not start the race.
#pragma once

class Scene;

bool isRaceLoaded(const Scene& scene);
