// One line that names an archive which could not be opened and why: missing
// (the system's reason), no regular file (a folder, a FIFO ...), too large,
// unreadable, or not an archive at all; or an archive that opened and holds a
// file that cannot be used. The archive reader itself reports by its result
// only; the code that needs an archive says which one it lacks, or which of
// its files, before it stops or runs on without it.
#pragma once

struct waf_archive;

// Says, as the archive fails to open, why it did not: prints "Archive
// <absolute path> is missing (<reason>)." or "Archive <absolute path> is
// unreadable: <reason>." on standard output, the reason found by opening the
// file once as the reader opens it (e.g. "it is a FIFO, not a regular file").
void ReportWhyArchiveDidNotOpen(const char* path);
// Prints "Archive <absolute path> is damaged: <what>." on standard output,
// what naming the file inside it and why it cannot be used.
void ReportArchiveDamaged(const char* path, const char* what);
// Says, later, what is needed from an archive that is not open: prints
// "Archive <absolute path> is not open: <what> cannot be read." on standard
// output, before a stop on something that only that archive holds.
void ReportNeededFromUnopenedArchive(const char* path, const char* what);
// Names a member of an open archive that cannot be used, in the same words:
// "Archive <absolute path> is damaged: file <index> "<name>" <why>." Each
// member of an archive file is named once in a run, however often a loader
// asks for it.
void ReportArchiveMemberDamaged(waf_archive* arc, const char* name, const char* why);
