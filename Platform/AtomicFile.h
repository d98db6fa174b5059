// The device's atomic file write: a file opened with fopenAtomic is written to
// a temporary file beside its target and only replaces the target when
// fcloseAtomic has flushed, synced and renamed it. An interrupted write
// (crash, power loss, a failed flush) leaves the old file as it was. A
// symbolic link is followed: the file it names is replaced and the link
// stays. A device or a FIFO is written in place (there is no old content to
// keep, and replacing it would remove the node).
#pragma once
#include <cstdio>
#include <string>

extern "C" {

// Opens path for writing through a temporary file in the same folder.
// Modes with "w" start empty; modes with "a" or "r+" start from a copy of the
// existing file ("r+" needs it to exist). Null on failure (errno is set).
FILE* fopenAtomic(const char* path, const char* mode);

// Finishes a file opened by fopenAtomic: flush, fsync, close, rename over the
// target and sync the folder. 0 on success; EOF on any failure, in which case
// the temporary file is removed and the target keeps its old content. A
// handle that fopenAtomic did not return is closed with fclose and EOF is
// returned.
int fcloseAtomic(FILE* file);

}

namespace Platform {

// Where a write to path lands: the file that path's chain of symbolic links
// ends at (path itself when it is no link, or does not exist yet). Empty,
// with errno ELOOP, for a chain too long to follow.
std::string atomicWriteTarget(const std::string& path);

}  // namespace Platform
