// The driving-school scripts, read from the sample title's sources.
#include "tests/ZogKart/GameProcess/TutorialGameState/TutorialScripts.h"

#include <gtest/gtest.h>

#include "tests/Support/TestSupport.h"

namespace tutorialscripts {

namespace {

// Reads one script file into events. A failed load becomes a non-fatal test failure naming the
// file and the loader's error, and the caller goes on with whatever events came back.
std::vector<ScriptEvent> load(const std::string& path) {
    std::vector<ScriptEvent> events;
    std::string error;
    EXPECT_TRUE(loadInputScript(path, events, error)) << path << ": " << error;
    return events;
}

}  // namespace

// Both script paths are built from the source directory, so the tests read the files under
// data/sample rather than copies.
std::string quitScriptPath() { return qzk_test::sourceDir() + "/data/sample/tutorial-quit-script.txt"; }

std::string lessonScriptPath() { return qzk_test::sourceDir() + "/data/sample/tutorial-script.txt"; }

std::vector<ScriptEvent> menuPart() {
    std::vector<ScriptEvent> out;
    // Keeps events up to and including kStartFrame, so the A release at that frame belongs to the
    // menu part and later quit-script events are dropped.
    for (const ScriptEvent& e : load(quitScriptPath()))
        if (e.frame <= kStartFrame) out.push_back(e);
    return out;
}

std::vector<ScriptEvent> lessonScript() { return load(lessonScriptPath()); }

std::string scriptText(const std::vector<ScriptEvent>& events) {
    // The stored script is this fixed header followed by formatInputScript's text for the events.
    // The header's last line names the button mask values that the event lines use.
    return "# The driving school from the main menu page for the desktop host\n"
           "# (qzk_host --input): the splash plays untouched, A on the play button,\n"
           "# right twice to the driving school and A (tutorial-quit-script.txt's\n"
           "# first lines); then what the lesson's pupil of\n"
           "# tests/ZogKart/GameProcess/TutorialGameState/TutorialScriptTest.cpp pressed\n"
           "# in the host's frames: nothing while the lesson speaks its welcome and\n"
           "# instruction, A and the arrows of a lane driver to the finish line, A let\n"
           "# go, the left shoulder held until the kart stands, A and the arrows\n"
           "# round the rest of the lap; on the end page, after its closing line, A\n"
           "# on the race button (to the kart page of a quick race). The test checks\n"
           "# it (QZK_TUTORIAL_SCRIPT_OUT=FILE writes it to FILE).\n"
           "# FRAME button MASK (1 up, 2 down, 4 right, 8 left, 16 A, 32 B, 64 L, 0 releases)\n" +
           formatInputScript(events);
}

}  // namespace tutorialscripts
