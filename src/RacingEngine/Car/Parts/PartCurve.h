// The curve slot of a performance-part record: the old curve is freed and a
// new one loaded from a pair of fx32 arrays of the part's resource.
#pragma once
#include "RacingEngine/Common/SR_Curve.h"

class SResource;

void reloadPartCurve(Curve*& slot, const SResource* res, const char* xName, const char* yName);
