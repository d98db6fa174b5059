// The device layer's missing-name report: loaders call reportMissing when a
// name they were asked for (an archive member, a picture, a cue, a page
// control ...) is not found. Lookups that only probe (an optional file, a
// fallback extension) do not call it. The host and tests read the report
// through Platform/Control/MissingNames.h.
#pragma once

// The platform library's interface stays visible when included by code
// built with hidden visibility.
#pragma GCC visibility push(default)

namespace Platform {

// Records that name, asked for by what ("cue", "page control" ...), was not
// found. Each pair of what and name is kept once; null or empty names are
// ignored.
void reportMissing(const char* what, const char* name);

// While one lives, reportMissing records nothing on this thread: the lookups
// inside are tries (a fallback extension, an optional file) whose caller
// reports, if at all, the name it was itself asked for.
class QuietLookups {
public:
    QuietLookups();
    ~QuietLookups();
    QuietLookups(const QuietLookups&) = delete;
    QuietLookups& operator=(const QuietLookups&) = delete;
};

}  // namespace Platform

#pragma GCC visibility pop
