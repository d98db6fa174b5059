// The scripted player of a race for the host recorder: from a given frame
// on, A stays held; while the main game state shows the launch quiz, its
// questions are tapped a second after each comes up (the first ones on
// their right bubble, the rest on a wrong one) and, once it waits for the
// launch, A goes up and down again (the quiz launches on a fresh press);
// otherwise the lane driver (tests/RacingEngine/Car/LaneDriver.h) steers the
// player's kart, against its lane on a reversed track. At the race's end the
// buttons are released and the recording ends.
#pragma once
#include <string>
#include <vector>

#include "Platform/Host/HostRun.h"

namespace StagingLight {
class StagingLightLauncherGadget;
}

namespace racedrive {

// What the driver saw, for the recording's checks.
struct DriveReport {
    bool quizShown = false;
    int quizRightAnswers = -1;  // the quiz's count of right answers
    int laps = -1;              // the player's lap count at the end
    bool raceOver = false;
    long releaseFrame = -1;  // the frame of the release at the end
    double widest = 0;       // the furthest the kart went off its lane's middle
    int track = -1;

    // As text (one "name value" a line) and back.
    std::string text() const;
    static DriveReport parse(const std::string& text);
};

class RaceDriverInput : public HostFrameInput {
public:
    // Frames up to startFrame belong to the script (whose A at startFrame
    // stays held); rightAnswers of the quiz's questions are answered right.
    RaceDriverInput(long startFrame, int rightAnswers);
    bool eventsBefore(long frame, std::vector<ScriptEvent>& events) override;
    const DriveReport& report() const { return mReport; }

private:
    void answerQuiz(const StagingLight::StagingLightLauncherGadget& quiz, long frame, std::vector<ScriptEvent>& events);
    void press(uint32_t mask, std::vector<ScriptEvent>& events);

    long mStartFrame;
    int mRightAnswers;
    uint32_t mHeld;  // the buttons held
    DriveReport mReport;
    // The quiz's taps.
    int mShown = -1;
    long mTapAt = -1;
    long mLiftAt = -1;
    long mLetGoAt = -1;
    ScriptEvent mTouch;
};

}  // namespace racedrive
