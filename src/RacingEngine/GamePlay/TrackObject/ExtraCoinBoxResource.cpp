// ExtraCoinBoxResource: the configuration, the model and the frames.
#include "RacingEngine/GamePlay/TrackObject/ExtraCoinBoxResource.h"

#include "General/Debug/Trace.h"
#include "RacingEngine/Common/SR_Read.h"
#include "RacingEngine/Display/DisplayList.h"
#include "RacingEngine/Display/DynamicObject.h"
#include "RacingEngine/GamePlay/TrackObject/Core/ObjectTextures.h"

namespace {
// The kind name given to the model loader and the frame loader for their traces.
constexpr const char* kWhatInExtraCoinBoxResource = "Coin box";
}  // namespace

void ExtraCoinBoxResource::init(TextureManager* textures) {
    const SResource* root = SResources::sResource != nullptr ? SResources::sResource->getRoot() : nullptr;
    // A null root or any missing level ends the chain at null and at the trace below.
    const SResource* config = srChild(srChild(srChild(root, "tracks"), "trackobjectconfig"), "coinchest");
    if (config == nullptr) {
        TRACE("Coin box: no \"coinchest\" configuration\n");
        return;
    }
    // Recorded only when a configuration is found; release() gives the frames back through it.
    mTextures = textures;
    mRadius = srFx32(config, "radius");
    mRotateSpeed = srFx32(config, "rotatespeed");
    mRespawnTime = srFx32(config, "respawntime");
    mHeight = srFx32(config, "height");
    if (textures != nullptr &&
        gLoadModelFile(config->getFileId(MemberName("model")), kWhatInExtraCoinBoxResource, mModelBlob, mModel)) {
        const SResource* textureList = config->getResource(MemberName("textures"));
        for (int i = 0; i < mModel.getNumDisplayLists(); ++i)
            if (DisplayList* list = mModel.getDisplayList(i)) list->loadAllTextures(textureList, textures, 0);
    }
    // Runs even when no model was read, and with the manager as given, null included.
    ObjectTextures::loadFrames(textures, config, "collectvfx", kWhatInExtraCoinBoxResource, mCollectFrames);
    mCollectFrameTime = srFx32(config, "collecteffectintervaltime");
    // The sprite's size on both axes while the box opens.
    mEffectRadius = srFx32(config, "effectradius");
}

void ExtraCoinBoxResource::release() {
    // The model is released and replaced by an empty one before the bytes in mModelBlob are
    // dropped.
    mModel.release();
    mModel = ModelData();
    mModelBlob.clear();
    ObjectTextures::releaseFrames(mTextures, mCollectFrames);
}
