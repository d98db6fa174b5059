// WordBuilderGateRes: the configuration and the track's gate model.
#include "ZogKart/GameObjects/GamePlay/TrackObject/WordBuilderGateRes.h"

#include "General/Debug/Trace.h"
#include "RacingEngine/Common/SR_Read.h"
#include "RacingEngine/Display/DisplayList.h"
#include "RacingEngine/Display/DynamicObject.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Race/Scene/Scene.h"

namespace {

constexpr const char* kWhat = "Word builder gate";

// The id of the current race's track, or -1 when there is no scene or race; -1 falls to the
// default record in modelRecordName.
int currentTrackId() {
    const Race* race = gScene != nullptr ? gScene->getRace() : nullptr;
    return race != nullptr ? race->mTrackId : -1;
}

}  // namespace

// Tracks 5, 6, 13 and 14 have model records of their own; every other id, -1 included, uses the
// default record.
const char* WordBuilderGateRes::modelRecordName(int trackId) {
    switch (trackId) {
        case 5: return "voskalshoalsgate";
        case 6: return "tarnuworldgate";
        case 13: return "reversevoskalshoalsgate";
        case 14: return "reversetarnuworldgate";
        default: return "brinemossgate";
    }
}

void WordBuilderGateRes::init(TextureManager* textures) {
    const SResource* root = SResources::sResource != nullptr ? SResources::sResource->getRoot() : nullptr;
    // The configuration lives at tracks / trackobjectconfig / wordbuildergate; if it is missing,
    // init returns early and the numbers and model are left as they were.
    const SResource* config = srChild(srChild(srChild(root, "tracks"), "trackobjectconfig"), "wordbuildergate");
    if (config == nullptr) {
        TRACE("Word builder gate: no \"wordbuildergate\" configuration\n");
        return;
    }
    mThickness = srFx32(config, "thickness");
    mOpenCloseSpeed = srFx32(config, "openclosespeed");
    mOpeningTime = srFx32(config, "openingtime");
    mOpenedTime = srFx32(config, "openedtime");
    mMinDistanceToClose = srFx32(config, "mindistancetoclose");
    // Without a texture manager only the five numbers are read and no model is loaded, so the gate
    // has nothing to draw.
    if (textures == nullptr) return;
    const char* name = modelRecordName(currentTrackId());
    const SResource* record = srChild(config, name);
    if (record == nullptr) {
        TRACE("Word builder gate: no \"%s\" model record\n", name);
        return;
    }
    // If the model file cannot be loaded, its textures are not loaded either.
    if (!gLoadModelFile(record->getFileId(MemberName("model")), kWhat, mModelBlob, mGateModel)) return;
    const SResource* textureList = record->getResource(MemberName("textures"));
    // Each display list that exists loads its textures from the record's "textures" member; null
    // lists are skipped.
    for (int i = 0; i < mGateModel.getNumDisplayLists(); ++i)
        if (DisplayList* list = mGateModel.getDisplayList(i)) list->loadAllTextures(textureList, textures, 0);
}

// The model is released and then replaced with a default ModelData, so a later init, or the
// destructor's call to release, starts from an empty model; the blob that gLoadModelFile filled is
// cleared last.
void WordBuilderGateRes::release() {
    mGateModel.release();
    mGateModel = ModelData();
    mModelBlob.clear();
}
