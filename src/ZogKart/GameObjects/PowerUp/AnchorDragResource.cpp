// AnchorDragResource: the settings and the five anchor models.
#include "ZogKart/GameObjects/PowerUp/AnchorDragResource.h"

#include "ZogKart/GameObjects/PowerUp/PowerUpSettings.h"

namespace {
// The file-id members of the models, in Model order.
constexpr const char* kModelKeys[AnchorDragResource::MODEL_COUNT] = {"model", "modelhemlund", "modelgrivelot",
                                                                     "modelmorva", "modeltellowarp"};
}  // namespace

void AnchorDragResource::init(TextureManager* textures) {
    WeaponCommonRes::init(textures);
    // The call gives the flight time; the drag's length and speed factor go class-wide, shared by
    // every kart.
    mFlightTime = PowerUpSettings::readAnchorDrag();
    const SResource* anchor = record("anchordrag");
    // Every model slot is tried in Model order, matched to kModelKeys by index; a slot that fails
    // to load makes getModel return null.
    for (int i = 0; i < MODEL_COUNT; ++i) LoadModel(anchor, kModelKeys[i], "Anchor drag", textures, mModels[i]);
}

void AnchorDragResource::release() {
    for (ProjectileModel& model : mModels) model.release();
}

const ModelData* AnchorDragResource::GetModel(CarDriverInfo::DriverType type) const {
    // Driver types are compared as plain numbers; odd types and any value other than 0, 2, 4 or 6
    // get the default anchor.
    switch (static_cast<int>(type)) {
        case 0: return getModel(MODEL_HEMLUND);
        case 2: return getModel(MODEL_TELLOWARP);
        case 4: return getModel(MODEL_GRIVELOT);
        case 6: return getModel(MODEL_MORVA);
        default: return getModel(MODEL_DEFAULT);
    }
}
