// What the in-race tutorial overlays share: the running race and its
// heads-up display as the race scene holds them, and the pause menu opened
// over an overlay (so that restarting the race from it removes the overlay
// too).
#pragma once

class GameState;
class HudManager;
class Race;

namespace TutorialOverlayRace {

// The race of the current race scene; null without one.
Race* race();
// That race's heads-up display when it is the game's; null otherwise.
HudManager* hud();
// Hides the race's display, pushes the pause menu over the overlay and marks
// it as opened over a tutorial overlay; false when nothing was pushed.
bool openPauseMenu(GameState* owner);

}  // namespace TutorialOverlayRace
