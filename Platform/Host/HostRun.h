// The desktop host's run: loads the game library and drives it as the
// device's application manager does.
#pragma once
#include "Platform/Host/HostOptions.h"

// Returns the process exit status (0 on success).
int runHost(const HostOptions& options);
