// Tidying after the atomic file write (AtomicFile.h): the temporary files
// that writes killed before their close left beside their targets.
#pragma once
#include <string>
#include <vector>

// The platform library's interface stays visible when included by code
// built with hidden visibility.
#pragma GCC visibility push(default)

// Removes the temporary files of unfinished atomic writes in folder and its
// subfolders ("NAME.tmpXXXXXX", XXXXXX six letters or digits, as
// fopenAtomic names them beside their target): no write is pending when a
// title starts, so each is a leftover. Returns the paths removed.
std::vector<std::string> removeStaleAtomicTemps(const std::string& folder);

#pragma GCC visibility pop
