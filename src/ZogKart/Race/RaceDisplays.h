// RaceDisplays: the race modes' heads-up displays, registered with their
// race modes' creation hooks by the game at start-up and withdrawn at
// tear-down (the modes' own defaults show nothing).
#pragma once

class JellyFishRace;
class RaceHud;
class TargetWordRace;
class WordBuilderRace;
class TextureManager;

namespace RaceDisplays {

void Register();
void Withdraw();
// The target-word race's display, initialised over textures, reading the
// race's word game when that game offers what the display reads.
RaceHud* MakeTargetWordHud(TargetWordRace& race, TextureManager* textures);
// The word-builder race's display: the shared heads-up display (rainbow,
// power-up roulette), initialised over textures.
RaceHud* MakeWordBuilderHud(WordBuilderRace& race, TextureManager* textures);
// The jellyfish race's display, initialised over textures.
RaceHud* MakeJellyFishHud(JellyFishRace& race, TextureManager* textures);

}  // namespace RaceDisplays
