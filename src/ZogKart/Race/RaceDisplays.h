// RaceDisplays: the race modes' heads-up displays, registered with their
// race modes' creation hooks by the game at start-up and withdrawn at
// tear-down (the modes' own defaults show nothing).
#pragma once

class RaceHud;
class TargetWordRace;
class TextureManager;

namespace RaceDisplays {

void Register();
void Withdraw();
// The target-word race's display, initialised over textures, reading the
// race's word game when that game offers what the display reads.
RaceHud* MakeTargetWordHud(TargetWordRace& race, TextureManager* textures);

}  // namespace RaceDisplays
