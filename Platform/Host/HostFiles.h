// The host's own files: the output files it is asked to write, checked
// before a run so that a long play does not end with nothing written, and
// the players' folder, cleared of writes left unfinished by a killed run
// and checked for being writable.
#pragma once
#include <string>

// Whether a file can be written at path: it is no folder and its folder
// takes a new file, or it is a pipe, a terminal, a character device or a
// FIFO that may be written in place, or the host's own output or error
// stream opened for writing; a symbolic link to a regular file is checked as
// the file it names. A block device is refused. On failure, error says why,
// naming what, the path and where it leads.
bool canWriteFile(const std::string& path, const char* what, std::string& error);

// Makes the players' folder of the current player and says (on the error
// stream) when it cannot be made or written now; the game runs on either
// way, and keeps its save only if it can write there when it saves.
void preparePlayersFolder(const std::string& folder);

// Removes the temporary files of writes that never finished below the
// players' root folder, each named on the output.
void removeUnfinishedWrites(const std::string& root);
