// BillboardObject: reading a sprite record, its visibility and its queueing.
#include "RacingEngine/Display/BillboardObject.h"

#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Display/BillboardService.h"
#include "RacingEngine/Display/Camera/Camera.h"
#include "RacingEngine/Display/TextureManager.h"

// A texture already held is replaced only when a new one is created, so on the default object a
// missing or invalid id leaves it null and render then skips the sprite.
void BillboardObject::init(const SResource* res, TextureManager* textures) {
    position = {res->getFx32(MemberName("x")), res->getFx32(MemberName("y")), res->getFx32(MemberName("z"))};
    width = res->getFx32(MemberName("width"));
    height = res->getFx32(MemberName("height"));
    uv = {res->getFx32(MemberName("uv_start_x")), res->getFx32(MemberName("uv_start_y")),
          res->getFx32(MemberName("uv_end_x")), res->getFx32(MemberName("uv_end_y"))};
    const FileId id = res->getFileId(MemberName("texture"));
    if (id.isValid() && textures != nullptr) texture = textures->createTexture(id, nullptr, 0);
}

void BillboardObject::update(long, Camera* camera) {
    // Recomputed on every update from the current camera, which must be non-null; 5 * 4096 is a
    // radius of 5.0 in 20.12.
    visible = camera->testSphereInFrustum(Vector3Fx(position), 5 * 4096, FarPlane_Far);
}

void BillboardObject::render(Boolean) {
    BillboardService* service = GetSceneBillboardService();
    // Only queues the sprite: it is drawn when the service's Render runs, so this object must stay
    // alive until then.
    if (texture != nullptr && visible && service != nullptr) service->RenderAsBillboard(*this);
}

// The id is the key the service groups queued sprites by.
uint32_t BillboardObject::GetTextureId() const { return texture != nullptr ? texture->glName() : 0; }
