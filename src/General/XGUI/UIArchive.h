// The user-interface archive ("Data/ui.waf") as the GUI reads it: the
// game's start-up opens it and hands its handle here; pictures and pages
// are read from it.
#pragma once

struct waf_archive;

namespace XGUI {

// Where the title keeps it, from the title folder.
inline constexpr char kUIArchivePath[] = "Data/ui.waf";

// The archive the GUI reads from; null until one is set.
waf_archive* GetUIArchive();
// Set by whoever opens the archive (null when it is closed); not owned.
void SetUIArchive(waf_archive* archive);

}  // namespace XGUI
