// The sample title's driving-school scripts for the desktop host: the quit
// script (data/sample/tutorial-quit-script.txt), whose menu part up to the
// play mode page's A leads into the lesson, and the lesson's script
// (data/sample/tutorial-script.txt): that menu part and the pupil's presses
// through the lesson and its end page, recorded by TutorialScriptTest.cpp.
#pragma once
#include <string>
#include <vector>

#include "Platform/Host/InputScript.h"

namespace tutorialscripts {

constexpr long kStartFrame = 924;  // the release of A on the play mode page's driving school

std::string quitScriptPath();
std::string lessonScriptPath();
// The quit script's events up to kStartFrame.
std::vector<ScriptEvent> menuPart();
std::vector<ScriptEvent> lessonScript();
// The lesson's script as stored: a comment on what it is, then the events.
std::string scriptText(const std::vector<ScriptEvent>& events);

}  // namespace tutorialscripts
