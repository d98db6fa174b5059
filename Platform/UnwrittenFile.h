// The device layer's record of the game's own files that could not be
// written (the player's save): the game reports such a file after saying
// why, so that the run ends with a failure status as it does for the host's
// own outputs. The host and tests read the record through
// Platform/Control/UnwrittenFiles.h.
#pragma once

// The platform library's interface stays visible when included by code
// built with hidden visibility.
#pragma GCC visibility push(default)

namespace Platform {

// Records that the file at path was not written; each path is kept once,
// null or empty ones are ignored.
void reportUnwritten(const char* path);

}  // namespace Platform

#pragma GCC visibility pop
