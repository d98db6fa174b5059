// A run's memory of the things already named in a message that is said once
// a run (a damaged member of an archive: archive path and member index), so
// that a loader asking again does not repeat it. Cleared with the other
// controls of the device stand-in (Platform/Control/Reset.h).
#pragma once
#include <cstdint>
#include <string>

// The platform library's interface stays visible when included by code
// built with hidden visibility.
#pragma GCC visibility push(default)

namespace Platform {
namespace NamedOnce {

// True the first time (what, index) is given since the start or the last
// clear; false after that.
bool first(const std::string& what, int32_t index);
// Forgets everything named.
void clear();

}  // namespace NamedOnce
}  // namespace Platform

#pragma GCC visibility pop
