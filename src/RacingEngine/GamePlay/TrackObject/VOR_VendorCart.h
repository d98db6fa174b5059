// VOR_VendorCart: the vendor cart (class 32), a path follower, and its
// kind's shared resource.
#pragma once
#include "RacingEngine/GamePlay/TrackObject/TOCommonRes.h"
#include "RacingEngine/GamePlay/TrackObject/VOR_AIPathTrackObject.h"

class VendorCartResource : public TOCommonRes {};

class VOR_VendorCart : public VOR_AIPathTrackObject {
public:
    explicit VOR_VendorCart(VendorCartResource* resource) : mRes(resource) {}
    ECollideObjectType getClass() const override { return ECO_VendorCart; }

    VendorCartResource* mRes;  // null when made without a texture manager
};
