// The device's working folder: the one place where the process's current
// folder is read and changed. Paths of any length are handled.
#pragma once
#include <string>

// The platform library's interface stays visible when included by code
// built with hidden visibility.
#pragma GCC visibility push(default)

namespace Platform {
namespace WorkingPath {

// The current folder, or "" when it cannot be read.
std::string current();
// Makes path the current folder; false (nothing changed) on failure.
bool change(const std::string& path);

}  // namespace WorkingPath
}  // namespace Platform

#pragma GCC visibility pop
