// Carrousel: its shared models, the turning rectangle, the kart's spin and
// the drawing of base and rotating model.
#include "ZogKart/GameObjects/GamePlay/TrackObject/Carrousel.h"

#include <GLES/gl.h>

#include <algorithm>

#include "General/Math/FxArith.h"
#include "General/Math/GLFixed.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Common/Angle.h"
#include "RacingEngine/Common/RacingMath.h"
#include "RacingEngine/Common/SR_Read.h"
#include "RacingEngine/Display/Camera/Camera.h"
#include "RacingEngine/Display/Camera/CameraManager.h"
#include "RacingEngine/Display/DisplayList.h"
#include "RacingEngine/Display/DynamicObject.h"
#include "RacingEngine/GamePlay/TrackObject/Core/TrackPlacement.h"
#include "RacingEngine/GamePlay/TrackObject/ObjectCue.h"
#include "RacingEngine/Physics/Shapes/Capsule2D.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "RacingEngine/Track/CarOnTrack.h"

namespace {

// One full turn in fx32 degrees, 1474560.
constexpr fx32 kFullTurn = 360 * 4096;

// The model of file id member, its lists' textures from texturesMember.
void loadModel(const SResource* node, const char* member, const char* texturesMember, TextureManager* textures,
               std::vector<uint8_t>& image, ModelData& model) {
    // When the file fails to load, the model is left untouched. Textures are loaded only when a
    // texture manager is given.
    if (!gLoadModelFile(node->getFileId(MemberName(member)), "Carrousel", image, model)) return;
    const SResource* list = node->getResource(MemberName(texturesMember));
    for (int i = 0; i < model.getNumDisplayLists(); ++i) {
        DisplayList* d = model.getDisplayList(i);
        if (d != nullptr && textures != nullptr) d->loadAllTextures(list, textures, 0);
    }
}

void executeAll(const ModelData& model) {
    for (int i = 0; i < model.getNumDisplayLists(); ++i) {
        DisplayList* list = model.getDisplayList(i);
        if (list != nullptr) list->execute();
    }
}

}  // namespace

void CarrouselResource::init(TextureManager* textures) {
    const SResource* root = SResources::sResource != nullptr ? SResources::sResource->getRoot() : nullptr;
    const SResource* node = srChild(srChild(srChild(root, "tracks"), "trackobjectconfig"), "carrousel");
    // Without the configuration, no setting or model is loaded.
    if (node == nullptr) {
        TRACE("Carrousel: no \"carrousel\" configuration\n");
        return;
    }
    mRotateSpeed = srFx32(node, "rotatespeed");
    loadModel(node, "model", "textures", textures, mModelImage, mModel);
    loadModel(node, "ringpanmodel", "ringpantextures", textures, mRingPanImage, mRingPanModel);
}

void CarrouselResource::release() {
    // Each model is released, then replaced by a fresh ModelData so none of its lists are reused.
    for (auto* m : {&mModel, &mRingPanModel}) {
        m->release();
        *m = ModelData();
    }
    mModelImage.clear();
    // shrink_to_fit also asks to free the file images' storage, not just to empty them.
    mModelImage.shrink_to_fit();
    mRingPanImage.clear();
    mRingPanImage.shrink_to_fit();
}

CarrouselResource& Carrousel::emptyResource() {
    // One shared function-local instance serves every carrousel built without a resource.
    static CarrouselResource empty;
    return empty;
}

Carrousel::Carrousel(CarrouselResource* resource)
    : TrackObject(False, 2), mRes(resource != nullptr ? *resource : emptyResource()) {}

Boolean Carrousel::init(const SResource* entry, TextureManager*) {
    if (!TrackPlacement::placeOnSection(*this, entry)) return False;
    // width and length are full sizes; only halves are kept for the rectangle.
    mHalfWidth = srFx32(entry, "width") / 2;
    mHalfLength = srFx32(entry, "length") / 2;
    mScale[0] = srFx32(entry, "scalex");
    mScale[1] = srFx32(entry, "scaley");
    mScale[2] = srFx32(entry, "scalez");
    buildPolygon();
    // The first rectangle lies on the ground; the drawing is lifted.
    mPosition.y = fxa::add32(mPosition.y, srFx32(entry, "height"));
    return True;
}

void Carrousel::reset() { TrackPlacement::fileInSection(*this); }

fx32 Carrousel::turnAngle(fx32 angle, fx32 step) {
    int64_t a = static_cast<int64_t>(angle) + step;
    // The sum runs in 64 bits, so it cannot overflow. For 359 + 2 degrees (1470464 + 8192 =
    // 1478656): (1478655 % 1474560) + 1 = 4096, that is 1 degree. Exactly 360 stays 360 rather
    // than becoming 0.
    if (a > kFullTurn) a = (a - 1) % kFullTurn + 1;
    // -1 degree (-4096) becomes 1470464 (359 degrees); -360 becomes 0. The result always lies in 0
    // to 360 degrees.
    if (a < 0) a = a % kFullTurn + (a % kFullTurn != 0 ? kFullTurn : 0);
    return static_cast<fx32>(a);
}

void Carrousel::buildPolygon() {
    // Angle::degreesToIndex takes the index modulo one turn, so any angle
    // reads inside the table.
    const uint16_t index = Angle::degreesToIndex(mAngle);
    const fx32 s = gSinIdx(index), c = gCosIdx(index);
    // lv is the half-length axis (sin, -cos) and wv the perpendicular half-width axis (cos, sin).
    // At angle 0, lv is (0, 0, -halfLength) and wv is (halfWidth, 0, 0), giving the corners (x+hw,
    // z-hl), (x-hw, z-hl), (x-hw, z+hl) and (x+hw, z+hl).
    const Vector3Fx lv(gMulFx32(mHalfLength, s), 0, gMulFx32(mHalfLength, fxa::neg32(c)));
    const Vector3Fx wv(gMulFx32(mHalfWidth, c), 0, gMulFx32(mHalfWidth, s));
    const fx32 x = mPosition.x, y = mPosition.y, z = mPosition.z;
    // The corners are cleared on every rebuild, so the polygon always holds exactly these four.
    mPolygon.reset();
    mPolygon.insertVertex(Vector3Fx(fxa::add32(fxa::add32(x, lv.x), wv.x), y, fxa::add32(fxa::add32(z, lv.z), wv.z)));
    mPolygon.insertVertex(Vector3Fx(fxa::sub32(fxa::add32(x, lv.x), wv.x), y, fxa::sub32(fxa::add32(z, lv.z), wv.z)));
    mPolygon.insertVertex(Vector3Fx(fxa::sub32(fxa::sub32(x, lv.x), wv.x), y, fxa::sub32(fxa::sub32(z, lv.z), wv.z)));
    mPolygon.insertVertex(Vector3Fx(fxa::add32(fxa::sub32(x, lv.x), wv.x), y, fxa::add32(fxa::sub32(z, lv.z), wv.z)));
}

void Carrousel::update(fx32 dt) {
    // The step is dt times the speed in degrees per second: 0.5 s at 90 (368640) turns 184320,
    // that is 45 degrees.
    mAngle = turnAngle(mAngle, gMulFx32(dt, mRes.mRotateSpeed));
    // The rectangle is rebuilt each frame so that collision follows the turn.
    buildPolygon();
}

CollideResult Carrousel::collide(CollideObject* other) {
    CollideResult r;
    if (other == nullptr || !CollideObject::sIsClass(other, ECO_Car)) return r;
    Car* kart = static_cast<Car*>(other);
    // The invincibility set by onCollide lasts kHitTime, which keeps the same kart from being hit
    // again while it spins.
    if (kart->mInvincibleTime > 0 || kart->getTrackPosition() == nullptr) return r;
    const Capsule2D capsule = getWorldCapsule(kart->getTrackPosition()->mLastCapsule, *kart);
    Vector2Fx push;
    // A result of 0 means no overlap; the push vector is not used.
    if (mPolygon.collideWidth(capsule, push) == 0) return r;
    r.mReceiver = this;
    r.mOther = other;
    r.mHit = True;
    return r;
}

void Carrousel::onCollide(CollideInfo& info) {
    if (info.mCollideObject == nullptr || !CollideObject::sIsClass(info.mCollideObject, ECO_Car)) return;
    Car* kart = static_cast<Car*>(info.mCollideObject);
    // The spin and the invincibility last the same kHitTime.
    kart->mBehavior.beginSpinOnGround(CRD_YAXISCLOCKWISE, 2, CarrouselResource::kHitTime);
    kart->setInvincibleInCollision(CarrouselResource::kHitTime);
    ObjectCue::playAt(gScene, "lifering_hit", kart->mPosition);
}

void Carrousel::updateVisibility() {
    const Camera* camera = CameraManager::mCurrentCamera;
    const fx32 larger = std::max(mHalfWidth, mHalfLength);
    // The radius is 0.75 times the larger half size: half width 8.0 and half length 12.0 give 9.0.
    const fx32 radius = static_cast<fx32>(static_cast<double>(larger) * 0.5 * 1.5);
    mIsVisible = camera != nullptr ? camera->testSphereInFrustum(mPosition, radius, FarPlane_Far) : False;
}

void Carrousel::render() {
    glPushMatrix();
    glTranslatex(toGLFixed(mPosition.x), toGLFixed(mPosition.y), toGLFixed(mPosition.z));
    glScalex(toGLFixed(mScale[0]), toGLFixed(mScale[1]), toGLFixed(mScale[2]));
    // The ring pan is drawn only scaled. The rotation that follows affects the turning model
    // alone.
    executeAll(mRes.mRingPanModel);
    glRotatex(toGLFixed(fxa::neg32(mAngle)), 0, toGLFixed(4096), 0);
    executeAll(mRes.mModel);
    glPopMatrix();
}
