// The device's file-system queries that the game needs beyond stdio: whether
// a path exists and making a folder. The one place where the game's sources
// reach the system's file calls.
#pragma once

// The platform library's interface stays visible when included by code
// built with hidden visibility.
#pragma GCC visibility push(default)

namespace Platform {
namespace FileSystem {

// True when path names an existing file or folder.
bool exists(const char* path);
// True when path names an existing folder (a trailing '/' is allowed).
bool isFolder(const char* path);
// Makes the folder path (its parent must exist); true when it exists
// afterwards, whether made now or before.
bool makeFolder(const char* path);

}  // namespace FileSystem
}  // namespace Platform

#pragma GCC visibility pop
