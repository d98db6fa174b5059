// Quaternion: matrix conversions and interpolation with wrapping products.
#include "RacingEngine/Common/Quaternion.h"

#include "RacingEngine/Common/QuaternionAlgorithms.h"

// Each function instantiates the shared algorithm with FX_MulFunc, so on overflow its products
// wrap where QuaternionFx's saturate.
void ToMatrix(MtxFx33& m, const Quaternion& q) { quaternion_detail::toMatrix<Quaternion, FX_MulFunc>(m, q); }

void FromMatrix(Quaternion& q, const MtxFx33& m) { quaternion_detail::fromMatrix<Quaternion, FX_MulFunc>(q, m); }

void Slerp(Quaternion& out, const Quaternion& p, const Quaternion& q, fx32 t) {
    quaternion_detail::slerp<Quaternion, FX_MulFunc>(out, p, q, t);
}
