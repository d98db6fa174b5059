// The record of the game's files that could not be written, for the host
// and tests only (the game records through Platform/UnwrittenFile.h).
#pragma once
#include <string>
#include <vector>

// The platform library's interface stays visible when included by code
// built with hidden visibility.
#pragma GCC visibility push(default)

namespace Platform {
namespace UnwrittenFiles {

// The paths reported since the last clear, in the order first reported.
std::vector<std::string> paths();
// Forgets every reported path.
void clear();

}  // namespace UnwrittenFiles
}  // namespace Platform

#pragma GCC visibility pop
