// The atomic write of a file that only a regular file may hold (the save,
// the learning logs): a FIFO, a device, a socket or a folder in its place
// would take the bytes, wait for a reader or be destroyed, so it is refused
// unopened, and named.
#pragma once
#include <cstdio>
#include <string>

// The platform library's interface stays visible when included by code
// built with hidden visibility.
#pragma GCC visibility push(default)

namespace Platform {

// Opens path for an atomic write (closed by fcloseAtomic) when what is at
// path, its links followed, is a regular file or nothing yet; the file its
// chain of links ends at is then replaced through a temporary file beside
// it, whatever is put in its place meanwhile, and nothing is ever written
// in place. Null otherwise, with why saying why: what is there ("it is a
// FIFO, not a regular file", errno 0), or the system's reason (errno its
// code).
FILE* fopenAtomicRegular(const std::string& path, const char* mode, std::string& why);

}  // namespace Platform

#pragma GCC visibility pop
