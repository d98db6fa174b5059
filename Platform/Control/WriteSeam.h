// The atomic write's seam, for tests only: a call made after a write has
// decided where its path lands and before it opens anything for it, so that
// a test can change what is there in between, as another process could, and
// see the flags the write opens the path with; and a call that shows what a
// write in place opens for writing, once it has looked at it.
#pragma once
#include <functional>
#include <string>

// The platform library's interface stays visible when included by code
// built with hidden visibility.
#pragma GCC visibility push(default)

namespace Platform {
namespace WriteSeam {

// path: what the write decided on (the file it replaces, or the name it
// opens in place); flags: the open(2) flags of that open in place (a first
// try adds O_NONBLOCK), or -1 when the file is replaced, which opens a
// temporary file beside it instead.
using Call = std::function<void(const std::string& path, int flags)>;

// Sets the call made at the seam; an empty one (the start) makes none.
void set(Call call);

// Made by the atomic write at the seam.
void reach(const std::string& path, int flags);

// type: the file type (S_IFIFO, S_IFCHR, ...) of the node at path that a
// write in place is about to open for writing.
using OpenCall = std::function<void(const std::string& path, unsigned type)>;

// Sets the call made before a write in place opens its node; an empty one
// (the start) makes none.
void setOpens(OpenCall call);

// Made by the atomic write before it opens a node for writing in place.
void opens(const std::string& path, unsigned type);

}  // namespace WriteSeam
}  // namespace Platform

#pragma GCC visibility pop
