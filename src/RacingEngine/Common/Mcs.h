// Stubs of the host connection, which this system never opens.
#pragma once
#include "General/Math/Boolean.h"

Boolean gInitMcs();
Boolean gIsMcsConnected();
void gUpdateMcs();
void gExitMcs();
void gMcsPrintf(const char* text);
