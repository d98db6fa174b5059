// The missing-name report's controls, for the host and tests only (the game
// records through Platform/MissingName.h).
#pragma once
#include <string>
#include <vector>

// The platform library's interface stays visible when included by code
// built with hidden visibility.
#pragma GCC visibility push(default)

namespace Platform {
namespace MissingNames {

// The names recorded, one "WHAT: NAME" line each, sorted.
std::vector<std::string> lines();
// Writes lines() through the atomic write, one a line (an empty file when
// nothing is missing); false when the file could not be written.
bool write(const std::string& path);
// Forgets every recorded name.
void clear();

}  // namespace MissingNames
}  // namespace Platform

#pragma GCC visibility pop
