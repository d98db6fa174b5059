// Spike collision resolver: never a collision.
#include "RacingEngine/Physics/Contact/SpikeCollision.h"

fx32 SpikeCollisionResolver::sParamScrachDistance = 0;

Boolean SpikeCollisionResolver::resolveCarSpikeCollision(Car&, const Spike&) { return False; }
