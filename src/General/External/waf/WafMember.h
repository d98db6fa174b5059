// Opening an archive member that a loader was asked for by name: a member
// that an open archive lacks goes into the device's missing-name report.
#pragma once
#include "General/External/waf/wafexp.h"

// waf_open, and when arc is open but has no member name, the name is
// reported as missing under what ("picture", "page file" ...). A lookup that
// only probes calls waf_open itself.
waf_file* waf_open_asked(waf_archive* arc, const char* name, const char* what);
