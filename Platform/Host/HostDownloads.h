// The device's list of downloaded content packs, read from the downloaded
// content folder: each sub-folder holding a file "package" whose first line
// is the package's name (no longer than the title's longest) is one download, listed in name order for the
// player. Other sub-folders are reported and skipped, and so is a folder
// name that holds something else than a folder.
#pragma once
#include <cstddef>
#include <string>

#include "Platform/LTM.h"

// The downloads found, a name being at most longestName characters long (the
// longest the title matches); problems are written to err, one line each.
int readDownloads(const std::string& folder, LTM::tPlayerID player, size_t longestName, std::string& err);
