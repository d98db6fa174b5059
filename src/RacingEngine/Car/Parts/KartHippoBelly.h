// KartHippoBelly: a hippo belly as the kart hopping over it sees it: the
// chain's first hop point in the race's driving direction and the belly's
// tuning (jump height, jump speed, rotate speed). The bellies live in a
// module above the karts (RacingEngine/GamePlay/TrackObject/KartContact)
// and name themselves in the hippo-jump message they post to the kart.
#pragma once

class HippoBellyResources;
class HippoBellyUnitAdvanced;

class KartHippoBelly {
public:
    virtual ~KartHippoBelly() = default;

    // The first point in the race's driving direction.
    virtual const HippoBellyUnitAdvanced* GetValidFirstUnit() const = 0;
    // The belly's shared tuning values.
    virtual const HippoBellyResources* getHippoResource() const = 0;
};
