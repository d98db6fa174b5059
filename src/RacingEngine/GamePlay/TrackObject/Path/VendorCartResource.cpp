// VendorCartResource: reading the cart's configuration.
#include "RacingEngine/GamePlay/TrackObject/Path/VendorCartResource.h"

#include "General/Debug/Trace.h"
#include "RacingEngine/Common/SR_Read.h"

void VendorCartResource::init(TextureManager* textures) {
    // With no resources loaded, the root is null.
    const SResource* root = SResources::sResource != nullptr ? SResources::sResource->getRoot() : nullptr;
    const SResource* node = srChild(srChild(srChild(root, "tracks"), "trackobjectconfig"), "vendorcart");
    // A missing node is only traced; readBox is still called with it, and the footprint is then
    // left empty.
    if (node == nullptr) TRACE("Vendor cart: no \"vendorcart\" configuration\n");
    readBox(node, textures, "Vendor cart");
}
