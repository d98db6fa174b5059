// The curve slot of a performance-part record.
#include "RacingEngine/Car/Parts/PartCurve.h"

void reloadPartCurve(Curve*& slot, const SResource* res, const char* xName, const char* yName) {
    delete slot;
    slot = new Curve();
    slot->load(res, xName, yName);
}
