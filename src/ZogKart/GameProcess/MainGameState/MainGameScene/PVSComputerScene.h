// The visibility computation's argument: which set to compute, -1 for none.
// Start-up sets it to -1.
#pragma once

extern int _PVSCalcArgument;
