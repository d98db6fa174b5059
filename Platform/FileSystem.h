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
// forever for a peer that never comes. Absent only when the system says
// nothing is there: no such name (ENOENT), a file where a folder of the
// path should be (ENOTDIR) or a name longer than a path can be
// (ENAMETOOLONG). Any other failure to look (permission refused on a folder
// on the way, an I/O error, a loop of links) is Unseen: something may be
// there; why, when given, is then the system's reason.
enum class Kind { Absent, Regular, Folder, Fifo, Device, Socket, Unknown, Unseen };
Kind kindOf(const char* path, std::string* why = nullptr);
// "a FIFO", "a device", "a socket", "a folder", ... for messages.
const char* kindName(Kind kind);
// Empty when a file may be written at path: nothing is there yet, or a
// regular file. Otherwise why not, e.g. "it is a FIFO, not a regular file".
std::string writeRefusal(const char* path);

// How an open or a read for reading ended: the file was read (or opened),
// nothing is there (no such name, or a file where a folder of the path
// should be), something there was refused for what it is (a FIFO, a
// folder, too large, changed while read), or the system failed (permission
// refused, an I/O error, ...).
enum class Outcome { Read, Missing, Refused, Failed };
struct ReadResult {
    Outcome outcome = Outcome::Read;
    // Why, for a message: "it is a FIFO, not a regular file", "it is
    // 3221225472 bytes, more than the 35840 it can hold" or the system's
    // reason; empty when read.
    std::string why;
    int error = 0;  // the system's code when Missing or Failed, else 0
};

// The one way a title's, a player's or a download's file is opened for
// reading: by what it is. The name is opened without waiting for a peer
// (O_NONBLOCK, and O_NOCTTY and close-on-exec), what was opened is looked at
// (fstat) and kept only when it is a regular file of at most most bytes, and
// its reads then block as a file's do. What is no regular file already
// before the open is not opened at all. The descriptor, with the file's
// length in size; -1 otherwise, with result saying why.
int openToRead(const char* path, uint64_t most, uint64_t& size, ReadResult& result);
// The same file as a stdio stream for reading; null with result set as for
// openToRead.
FILE* fopenToRead(const char* path, uint64_t most, ReadResult& result);
// Whether a regular file of at most most bytes is there to be read: opened as
// openToRead opens it and closed again. False with result set as openToRead
// sets it.
bool isReadable(const char* path, uint64_t most, ReadResult& result);
// Any size: for a reader that takes only the start of a file.
constexpr uint64_t kAnySize = UINT64_MAX;

// Reads the whole regular file at path into bytes when it holds at most
// most bytes. False with result set (as for openToRead, or Refused with "it
// grew while it was read") and bytes empty otherwise.
bool readRegular(const char* path, uint64_t most, std::vector<unsigned char>& bytes, ReadResult& result);
// Reads at most most bytes from the start of the regular file at path
// (however long it is). False with result set as for readRegular.
bool readStart(const char* path, uint64_t most, std::string& bytes, ReadResult& result);

// Closes fd, keeping errno as it was.
void closeKeepingErrno(int fd);
// Makes the open descriptor fd's reads and writes block again (clears
// O_NONBLOCK); false with errno set when the system refuses.
bool clearNonBlocking(int fd);

}  // namespace FileSystem
}  // namespace Platform

#pragma GCC visibility pop
