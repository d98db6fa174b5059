// The device's file-system queries that the game needs beyond stdio: whether
// a path exists, what kind of node it is, making a folder, and opening or
// reading a regular file of bounded size. The one place where the game's
// sources reach the system's file calls.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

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

// What a path names once its symbolic links are followed. A FIFO, a device
// or a socket is never read or written as a file: opening one can wait
// forever for a peer that never comes.
enum class Kind { Absent, Regular, Folder, Fifo, Device, Socket, Unknown };
Kind kindOf(const char* path);
// "a FIFO", "a device", "a socket", "a folder", ... for messages.
const char* kindName(Kind kind);
// Empty when a file may be written at path: nothing is there yet, or a
// regular file. Otherwise why not, e.g. "it is a FIFO, not a regular file".
std::string writeRefusal(const char* path);

// The one way a title's, a player's or a download's file is opened for
// reading: by what it is. The name is opened without waiting for a peer
// (O_NONBLOCK, and O_NOCTTY and close-on-exec), what was opened is looked at
// (fstat) and kept only when it is a regular file of at most most bytes, and
// its reads then block as a file's do. What is no regular file already
// before the open is not opened at all. The descriptor, with the file's length in size;
// -1 with why set otherwise: "it is a FIFO, not a regular file", "it is
// 3221225472 bytes, more than the 35840 it can hold" or the system's reason.
// errno is then the system's code, or 0 when something was there and refused.
int openToRead(const char* path, uint64_t most, uint64_t& size, std::string& why);
// The same file as a stdio stream for reading; null with why and errno set as
// for openToRead.
FILE* fopenToRead(const char* path, uint64_t most, std::string& why);
// Whether a regular file of at most most bytes is there to be read: opened as
// openToRead opens it and closed again. False with why and errno set as
// openToRead sets them.
bool isReadable(const char* path, uint64_t most, std::string& why);
// Any size: for a reader that takes only the start of a file.
constexpr uint64_t kAnySize = UINT64_MAX;

// Reads the whole regular file at path into bytes when it holds at most
// most bytes. False with why set (as for openToRead, or "it grew while it
// was read") and bytes empty otherwise; errno as for openToRead.
bool readRegular(const char* path, uint64_t most, std::vector<unsigned char>& bytes, std::string& why);
// Reads at most most bytes from the start of the regular file at path
// (however long it is). False with why set as for readRegular.
bool readStart(const char* path, uint64_t most, std::string& bytes, std::string& why);

}  // namespace FileSystem
}  // namespace Platform

#pragma GCC visibility pop
