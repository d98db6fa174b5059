// The projection of a world point onto the screen through a race camera.
#include "ZogKart/GameObjects/GamePlay/Gadget/GadgetManager.h"

#include <cmath>
#include <cstdint>

#include "General/Base/ScreenSize.h"
#include "General/Math/FxMtx.h"
#include "RacingEngine/Display/Camera/Camera.h"

namespace {

struct Vector4Fx {
    fx32 v[4];
};

// dst = src x m: each component the sum of four 64-bit products, shifted
// right by 12 once.
void MTX_Transform(const Vector4Fx* src, const MtxFx44* m, Vector4Fx* dst) {
    for (int j = 0; j < 4; ++j) {
        int64_t sum = 0;
        for (int i = 0; i < 4; ++i) sum += static_cast<int64_t>(src->v[i]) * m->m[i][j];
        dst->v[j] = static_cast<fx32>(static_cast<uint32_t>(static_cast<uint64_t>(sum >> 12)));
    }
}

// Whole pixels of a screen coordinate, kept where the fx32 result can hold
// them (a point just in front of the camera projects very far out).
fx32 pixelFx(float pixels) {
    constexpr float kLimit = 500000.0f;
    if (!(pixels > -kLimit)) pixels = -kLimit;
    if (!(pixels < kLimit)) pixels = kLimit;
    return static_cast<int32_t>(pixels) * 4096;
}

const Vector2Fx kOffScreen(-4096, -4096);

}  // namespace

Vector2Fx transformWorldPosToScreen(Camera* camera, const Vector3Fx& worldPos) {
    if (camera == nullptr) return kOffScreen;
    MtxFx44 view;
    MTX_Identity44_(&view);
    MTX_Copy43To44_(&camera->view, &view);
    MtxFx44 projection;
    MTX_PerspectiveW(camera->sine, camera->cosine, camera->aspect, camera->nearDist, camera->farDist, 4096,
                     &projection);
    const Vector4Fx world{{worldPos.x, worldPos.y, worldPos.z, 4096}};
    Vector4Fx eye, clip;
    MTX_Transform(&world, &view, &eye);
    MTX_Transform(&eye, &projection, &clip);
    // Behind the camera the division would mirror the point onto the screen,
    // and in the camera's plane it would divide by zero.
    if (clip.v[3] <= 0) return kOffScreen;
    const float w = clip.v[3] / 4096.0f;
    const float ndcX = (clip.v[0] / 4096.0f) / w;
    const float ndcY = (clip.v[1] / 4096.0f) / w;
    return Vector2Fx(pixelFx((ndcX + 1.0f) * 0.5f * kScreenWidth), pixelFx((1.0f - ndcY) * 0.5f * kScreenHeight));
}
