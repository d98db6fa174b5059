// Archive members asked for by name, with the missing-name report.
#include "General/External/waf/WafMember.h"

#include "Platform/MissingName.h"

waf_file* waf_open_asked(waf_archive* arc, const char* name, const char* what) {
    waf_file* file = waf_open(arc, name);
    if (file == nullptr && arc != nullptr) Platform::reportMissing(what, name);
    return file;
}
