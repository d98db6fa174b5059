// One line that names an archive which could not be opened and why: missing
// (the system's reason), a folder, unreadable, or not an archive at all. The
// archive reader itself reports by its result only; the code that needs an
// archive says which one it lacks before it stops or runs on without it.
#pragma once

// Prints "Archive <absolute path> is missing (<reason>)." or "Archive
// <absolute path> is unreadable: <reason>." on standard output.
void ReportArchiveNotOpened(const char* path);
