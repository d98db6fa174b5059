// The full constructor of a key frame, through the checking setters.
#include "General/XGUI/XGUIAnimation/UIAnimationFrame.h"

namespace XGUI {

UIAnimationFrame::UIAnimationFrame(Fixed t, const UIPositionSize& ps, Fixed a, Fixed o, Fixed sx, Fixed sy, Fixed ox,
                                   Fixed oy)
    : angle(a), scaleX(sx), scaleY(sy), originX(ox), originY(oy), positionSize(ps) {
    setKeyTime(t);
    setOpacity(o);
}

}  // namespace XGUI
