// Looking up the launch quiz's page controls by name: a control that is
// missing (or not of the wanted kind) is traced the first time its name is
// asked for and comes back null, and the part that uses it stays inert.
#pragma once

class LightBubble;

namespace XGUI {
class UIControl;
class UIDialog;
}  // namespace XGUI

namespace StagingLight {

// True the first time a name is given in this program run.
bool FirstReport(const char* kind, const char* name);
// Every name counts as not yet given again (tests that count the reports).
void ForgetReports();
XGUI::UIControl* FindQuizControl(const XGUI::UIDialog* page, const char* name);

// The control of that name when it is a T, else null (traced once).
template <class T>
T* FindQuizControlAs(const XGUI::UIDialog* page, const char* name);

// The light bubble of a slot on the page's "circleN", "lightN" and "charN"
// (N = slot + 1), their texts cleared and the letter hidden until shown.
LightBubble* MakeLightBubble(const XGUI::UIDialog* page, int slot);

}  // namespace StagingLight
