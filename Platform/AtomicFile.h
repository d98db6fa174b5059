// The device's atomic file write: a file opened with fopenAtomic is written to
// a temporary file beside its target and only replaces the target when
// fcloseAtomic has flushed, synced and renamed it. An interrupted write
// (crash, power loss, a failed flush) leaves the old file as it was. A
// symbolic link is followed: the file it names is replaced and the link
// stays. Anything else than a regular file or a folder (a pipe, a terminal,
// a FIFO, a character device) is written in place, as the kernel resolves
// the path: there is no old content to keep, and replacing it would remove
// the node. What is written in place is decided on what is found there
// when it is opened: a regular file put there meanwhile is replaced all the
// same, never emptied, and a block device (a disk) is never opened. Nothing
// is waited for: a FIFO that no program reads is not written. A path that is the
// process's own standard output or error is written through that stream,
// after what was printed there (AtomicFileTarget.h).
#pragma once
#include <cstdio>
#include <string>

#include "Platform/AtomicFileTarget.h"

extern "C" {

// Opens path for writing through a temporary file in the same folder.
// Modes with "w" start empty; modes with "a" or "r+" start from a copy of the
// existing file ("r+" needs it to exist). Null on failure (errno is set).
// A target written in place is opened close-on-exec, as the temporary file
// is, and never as the controlling terminal; nothing is waited for: a FIFO
// that no program reads fails at once with EPIPE (whyNotWritten). A block
// device fails with ENOTSUP, without being opened, a standard stream open
// for reading only with EBADF.
FILE* fopenAtomic(const char* path, const char* mode);

// Finishes a file opened by fopenAtomic: flush, fsync, close, rename over the
// target and sync the folder. 0 on success; EOF on any failure, in which case
// the temporary file is removed and the target keeps its old content. A
// handle that fopenAtomic did not return is closed with fclose and EOF is
// returned.
int fcloseAtomic(FILE* file);
}

// The platform library's interface stays visible when included by code
// built with hidden visibility.
#pragma GCC visibility push(default)

namespace Platform {

// The replace step of fopenAtomic alone, for the writes that decide the
// target themselves (AtomicFileRegular.h): target, which is no link, is
// written through a temporary file beside it that fcloseAtomic renames over
// it; nothing is ever written in place.
FILE* fopenAtomicReplacing(const std::string& target, const char* mode);

// Why a write through fopenAtomic failed with error, for a message: "no
// program reads it" for a FIFO or pipe without a reader (EPIPE), otherwise
// the system's reason.
std::string whyNotWritten(int error);

}  // namespace Platform

#pragma GCC visibility pop
