// The chase-camera fixture.
#include "tests/RacingEngine/Display/ChaseCamera/ChaseCameraFixture.h"

#include <sstream>

#include "RacingEngine/Display/Camera/CameraManager.h"
#include "RacingEngine/GamePlay/GameLogicData.h"

namespace chasecam {

namespace {

// Builds one fx32 element; the value text goes in unparsed, so "0.5" and "50" are left for the
// tree loader to read.
std::string fx(const char* name, const std::string& value) {
    return "<fx32 name=\"" + std::string(name) + "\">" + value + "</fx32>";
}

// Splits the words on whitespace into one item element each; an empty or all-blank string gives no
// items, so the array comes out empty.
std::string items(const std::string& words) {
    std::istringstream in(words);
    std::string w, out;
    while (in >> w) out += "<item>" + w + "</item>";
    return out;
}

std::string array(const char* name, const char* type, const std::string& words) {
    return "<array name=\"" + std::string(name) + "\" type=\"" + type + "\">" + items(words) + "</array>";
}

// One position curve resource: the ispercenttime flag, then time, x, y and z arrays taken word by
// word from the source, emitted as given, so keeping their counts equal is up to the caller.
std::string curve(const char* name, const CurveSource& c) {
    return "<resource name=\"" + std::string(name) + "\"><bool8 name=\"ispercenttime\">" +
           (c.percent ? "true" : "false") + "</bool8>" + array("time", "fx32", c.time) + array("x", "fx32", c.x) +
           array("y", "fx32", c.y) + array("z", "fx32", c.z) + "</resource>";
}

// A shake preset of six channels: each interval is fixed at 50, while the values, times and flags
// come from the caller.
std::string shake(const char* name, const char* values, const char* times, const char* flags) {
    return "<resource name=\"" + std::string(name) + "\">" + array("value", "fx32", values) +
           array("interval", "fx32", "50 50 50 50 50 50") + array("times", "int32", times) +
           array("flags", "bool8", flags) + "</resource>";
}

// A start-line resource: its curve is always named "curve", the delay and duration are the source
// strings, and the smooth follow speed is fixed at 3.0.
std::string startLine(const char* name, const CurveSource& c, const std::string& delay, const std::string& duration) {
    return "<resource name=\"" + std::string(name) + "\">" + curve("curve", c) + fx("delay", delay) +
           fx("duration", duration) + fx("smoothfollowspeed", "3.0") + "</resource>";
}

}  // namespace

// The common parameters come first, then the section, start-line and race-end parameters; several
// values here are mirrored by constants in the fixture header.
std::string CameraSource::camera() const {
    std::string common = "<resource name=\"commonparam\">";
    common += fx("defaultaimheight", "0.5") + fx("defaultaimlength", "1.0");
    common += "<array name=\"leaguecurve\" type=\"resource\"><resource>" + array("fovchangecurvex", "fx32", "0 20") +
              array("fovchangecurvey", "fx32", "50 60") + array("pitchchangecurvex", "fx32", "0 20") +
              array("pitchchangecurvey", "fx32", "10 20") + array("far_fovchangecurvex", "fx32", "0 20") +
              array("far_fovchangecurvey", "fx32", "40 50") + array("far_pitchchangecurvex", "fx32", "0 20") +
              array("far_pitchchangecurvey", "fx32", "5 15") + "</resource></array>";
    // These match kCameraDistance (4.0), kCameraFov (50), kLookDistance (2.0), kCameraHeight (1.5)
    // and kFallDelay (0.5); change both together, and note that the race-end test expects the 5.0
    // follow speed.
    common += fx("followspeed", "5.0") + fx("cameradistance", "4.0") + fx("camerafov", "50") +
              fx("lookatpositiondistance", "2.0") + fx("cameraheight", "1.5") + fx("delaytimefallouttrack", "0.5");
    common += fx("boostfov", "10") + fx("boostforthspeed", "20") + fx("boostbackspeed", "20");
    common += fx("boostpitchangle", "5") + fx("boostpitchangleforth", "10") + fx("boostpitchangleback", "10");
    common += fx("boostradius", "1") + fx("boostradiusforth", "2") + fx("boostradiusback", "2");
    common += shake("boostshaking", "0.25 0 0 0 0 0", "4 0 0 0 0 0", "true false false false false false");
    common += shake("gloryshaking", "0 0.5 0 0 0 0", "0 6 0 0 0 0", "false true false false false false");
    common += "</resource>";
    std::string s = "<resource name=\"camera\">" + common + fx("smoothbetweensection", "0.5");
    s += fx("crashyawanglespeed", "30") + fx("crashbegindelay", "0.5");
    s += "<resource name=\"sectionparam\">" + fx("duration", "1.0") + fx("downslopepitchangle", "10") +
         fx("downslopepitchrotatespeed", "20") + fx("radius", "2") + fx("radiusspeed", "4") +
         fx("radiusbackspeed", "4") + fx("pitchrotatebackspeed", "20") + "</resource>";
    // With the default source, left is delay 0 and duration 2.0 and right is delay 0.5 and
    // duration 3.0, which are the durations the side tests expect.
    s += startLine("startlineparamleft", startLeft, startLeftDelay, startLeftDuration);
    s += startLine("startlineparamright", startRight, startRightDelay, startRightDuration);
    // Both race-end curves share a single delay and duration.
    s += "<resource name=\"endraceparam\">" + curve("leftcurve", endLeft) + curve("rightcurve", endRight) +
         fx("delay", endDelay) + fx("duration", endDuration) + fx("smoothfollowspeed", "2.0") + "</resource>";
    s += fx("falldownjpitchtarget", "20") + fx("falldownpitchspeed", "10");
    return s + "</resource>";
}

// Near and far radius curves; they do not depend on any CameraSource field.
std::string CameraSource::behavior() {
    return array("radiuschangecurvex", "fx32", "40 60") + array("radiuschangecurvey", "fx32", "3 5") +
           array("far_radiuschangecurvex", "fx32", "40 60") + array("far_radiuschangecurvey", "fx32", "6 8");
}

// Makes raceCamera the current camera so the chase camera writes into it, and clears the static
// changed flag, which would otherwise carry over from the previous test.
void ChaseCameraTest::SetUp() {
    KartTest::SetUp();
    CameraManager::mCurrentCamera = &raceCamera;
    CameraBehavior::changed = false;
}

// Releases the race only if startRace got far enough to set raceStarted, and clears the current
// camera pointer before raceCamera is destroyed.
void ChaseCameraTest::TearDown() {
    if (raceStarted) mrace.release();
    CameraManager::mCurrentCamera = nullptr;
    factory.reset();
    KartTest::TearDown();
}

trackgen::Options ChaseCameraTest::narrowRoad() {
    trackgen::Options o = trk::straight(4);
    o.halfWidth = 2.0;
    o.segmentsPerSide = 1;
    o.borders = true;
    return o;
}

bool ChaseCameraTest::startRace(const trackgen::Options& trackOptions, const CameraSource& source, int cpuKarts) {
    // Stored before loadRaceTree so that the tree is loaded with these camera resources.
    fullCarExtra = source.camera();
    fullBehaviorExtra = CameraSource::behavior();
    factory = std::make_unique<racekit::TestKartFactory>(std::vector<double>{0, 0, 0, 0, 0, 0});
    const int ids[5] = {1, 2, 3, 4, 5};
    if (!loadRaceTree(ids)) return false;
    GameLogicData::sm_instance->getRaceSettings().mLapNum = 3;
    GameLogicData::sm_instance->getRaceSettings().mCpuCarNum = static_cast<uint8_t>(cpuKarts);
    loadTrack(trackOptions);
    scene.mRace = &mrace;
    if (!mrace.init(&scene, nullptr)) return false;
    // Captures stdout so that loading and grid trace stays out of the test output.
    qzk_test::captureStdout([this] {
        mrace.loadCars(CarDriverInfo::DriverType(0), nullptr);
        mrace.NotifyRaceReadyStageBegin();  // the karts on the grid
    });
    // Set before the final check, so TearDown still releases the race when the kart count or the
    // camera check fails.
    raceStarted = true;
    // True only when the race holds the player plus cpuKarts karts and the player's kart has a
    // camera behaviour.
    return mrace.getCarNum() == cpuKarts + 1 && player().mCameraBehavior != nullptr;
}

}  // namespace chasecam
