// The track-object kinds of the word games, made by the racing engine's
// factory through creators the game registers at start-up (types 23, 27,
// 29 to 36 and 38) and withdraws at tear-down.
#pragma once

namespace WordGameTrackObjects {

void Register();
void Withdraw();

}  // namespace WordGameTrackObjects
