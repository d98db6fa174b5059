// The six power-ups, made by the racing engine's weapon factory through
// creators the game registers by type at start-up and withdraws at
// tear-down, with the kart looks they put on karts.
#pragma once

namespace PowerUps {

void Register();
void Withdraw();

}  // namespace PowerUps
