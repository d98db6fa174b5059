// The one registered application object.
#include "General/Base/SysApplication.h"

namespace sys {

namespace {
// Null until registerApplication, and again after the registered object withdraws.
IApplication* gApplication = nullptr;
}

void registerApplication(IApplication* app) { gApplication = app; }

void withdrawApplication(IApplication* app) {
    // A withdrawal from any other object leaves the current registration in place.
    if (gApplication == app) gApplication = nullptr;
}

IApplication* application() { return gApplication; }

}  // namespace sys
