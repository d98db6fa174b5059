// The whole-picture source rectangle of a loaded control picture, whatever
// kind of picture it is.
#pragma once
#include "General/XGUI/UIImageData.h"
#include "General/XGUI/UITypes.h"

namespace XGUI {

// (0, 0, width, height) of the picture in pixels; all zero for a picture
// whose size is not known here (no picture).
UIRect UIPictureRect(const UIImageData& picture);

}  // namespace XGUI
