// The logging helpers that the game's flows call; they reach the game
// manager's learning-log object.
#pragma once

// Reports the game badge (ids counting from 0) as the device achievement
// badge + 1. Nothing happens while no logging object exists.
void LogAchievement(int badge);
