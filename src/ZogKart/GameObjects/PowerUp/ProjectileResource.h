// ProjectileResource: the shared resource of the power-ups that fly as
// projectiles (life ring, anchor drag).
#pragma once
#include "RacingEngine/Weapon/WeaponCommonRes.h"

class ProjectileResource : public WeaponCommonRes {};
