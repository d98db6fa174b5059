// Interface cues of the GUI screens ("ui_select", "ui_cancel", ...): played
// on the application's audio device when there is one, else nothing.
#pragma once

namespace XGUI {

void UIPlayCue(const char* name);

}  // namespace XGUI
