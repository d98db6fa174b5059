// SlidingCrateResources: reading the crate's configuration.
#include "RacingEngine/GamePlay/TrackObject/Path/SlidingCrateResources.h"

#include "General/Debug/Trace.h"
#include "RacingEngine/Common/SR_Read.h"

void SlidingCrateResources::init(TextureManager* textures) {
    const SResource* root = SResources::sResource != nullptr ? SResources::sResource->getRoot() : nullptr;
    const SResource* node = srChild(srChild(srChild(root, "tracks"), "trackobjectconfig"), "slidingcrate");
    // Unlike the shark, a missing node is only traced; the height offset and readBox still run
    // with a null node.
    if (node == nullptr) TRACE("Sliding crate: no \"slidingcrate\" configuration\n");
    mHeightOffset = srFx32(node, "heightoffset");
    const SArray<SResource*> crates =
        node != nullptr ? node->getResourceArray(MemberName("slidingcrates")) : SArray<SResource*>();
    if (node != nullptr && crates.getLength() == 0) TRACE("Sliding crate: \"slidingcrates\" holds no crate\n");
    // Only the first element is read. With no node or an empty array, readBox gets null: it
    // rewrites the footprint from a null node and loads no model.
    readBox(crates.getLength() > 0 ? crates[0] : nullptr, textures, "Sliding crate");
}
