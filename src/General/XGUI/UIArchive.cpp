// The handle of the user-interface archive.
#include "General/XGUI/UIArchive.h"

namespace XGUI {

namespace {
waf_archive* gUIArchive = nullptr;
}

waf_archive* GetUIArchive() { return gUIArchive; }

void SetUIArchive(waf_archive* archive) { gUIArchive = archive; }

}  // namespace XGUI
