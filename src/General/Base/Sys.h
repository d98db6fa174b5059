// The game's thin layer over the device: the current player, the profile's
// badges and points (bitz), the cheat switch, starting and leaving other
// applications, the content and profile folders, sleeping and the clocks.
// Each call builds the platform objects it needs and keeps no state.
#pragma once
#include <cstdint>

namespace sys {

uint32_t getCurrentPlayerID();
int getBadgeNum();
// Badge 0 is refused (false) without effect.
bool addBadge(uint32_t badge);
bool saveSysPlayerProfile();
bool isCheatEnable();
// The profile's bitz; a negative stored value counts as 0.
int32_t getBitz();
// Adds n to the bitz (a negative stored value counting as 0), never going
// below 0, stores and saves them; n = 0 changes nothing. Always true.
bool addBitz(int32_t n);
// Does nothing.
void setBitz(int32_t n);

// Starts the application name inside the title folder.
void pushApp(const char* name);
void popApp();

// The application clock: total seconds since start or resetTime, the last
// frame step, and the restart of both.
float getTime();
float getElapsedTime();
void resetTime();
// Seconds of the device's millisecond clock.
float getGlobalTime();
void sleep(uint32_t ms);

// Copy the downloaded-content folder / the current player's game-data folder
// into buffer; false (buffer unchanged) when it does not fit with its
// terminator in size bytes.
bool getMicroModsPath(char* buffer, int size);
bool getProfilePath(char* buffer, int size);

// Whether the current player may use downloaded package index + 1.
bool microModIsOwner(int index);

}  // namespace sys
