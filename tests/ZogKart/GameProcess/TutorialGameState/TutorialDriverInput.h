// The scripted pupil of the driving school for the host recorder
// (tests/General/Caspore/HostRecorder.h): after the script's frames it
// presses what each of the lesson's steps asks for, read from the lesson the
// game runs in this program. Nothing before the exercises (the lesson takes
// no buttons then); A, steered by the lane driver (tests/RacingEngine/Car/
// LaneDriver.h, against the lane on the reversed tutorial track), while
// moving forward and steering; A let go once the finish line is reached,
// the brake held in the stopping exercise, nothing during the praise. On
// the end page, once its closing line is over and the race button has the
// focus, A (down, then up) takes the way to a race; the recording ends a
// few frames after that.
#pragma once
#include <string>

#include "Platform/Host/HostRun.h"

namespace tutorialdrive {

// What the pupil saw, for the recording's checks.
struct LessonReport {
    int lastStep = -1;       // the lesson's last step seen
    long moveFrame = -1;     // the frame the moving exercise began
    long stopFrame = -1;     // the frame the stopping exercise began
    long steerFrame = -1;    // the frame the steering exercise began
    long finishFrame = -1;   // the frame the lesson was finished
    long endPageFrame = -1;  // the frame the end page came up
    long raceFrame = -1;     // the frame of A on the end page's race button
    double widest = 0;       // the furthest the kart went off its lane's middle
    int laps = -1;           // the kart's lap count at the lesson's end

    // As text (a "name value" line each) and back.
    std::string text() const;
    static LessonReport parse(const std::string& text);
};

class TutorialDriverInput : public HostFrameInput {
public:
    // Frames up to startFrame belong to the script.
    explicit TutorialDriverInput(long startFrame);
    bool eventsBefore(long frame, std::vector<ScriptEvent>& events) override;
    const LessonReport& report() const { return mReport; }

private:
    void press(uint32_t mask, std::vector<ScriptEvent>& events);
    // The end page's A; false once the recording is over.
    bool onEndPage(long frame, std::vector<ScriptEvent>& events);

    long mStartFrame;
    uint32_t mHeld = 0;
    LessonReport mReport;
};

}  // namespace tutorialdrive
