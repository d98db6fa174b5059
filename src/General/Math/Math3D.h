// The framework's Fixed geometry types: vectors, quaternion, matrices,
// plane, triangle and the transform record.
#pragma once
#include "General/Math/Math3DMatrix.h"
#include "General/Math/Math3DTransform.h"
#include "General/Math/Math3DVector.h"
