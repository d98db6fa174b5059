// Host connection stubs: never connected, every call does nothing.
#include "RacingEngine/Common/Mcs.h"

Boolean gInitMcs() { return False; }
Boolean gIsMcsConnected() { return False; }
void gUpdateMcs() {}
void gExitMcs() {}
void gMcsPrintf(const char*) {}
