// A small title folder made with the project's tools (archives by qzk_waf,
// the resource tree by qzk_rdfc, pictures written as TGA files, a font by
// qzk_fontgen, tones by libsndfile) and a fixture that runs the game manager
// in it on the virtual clock with a real headless GL context.
#pragma once
#include <filesystem>
#include <string>

#include "ZogKart/GameProcess/AppGameManager.h"
#include "tests/Support/GLTestSupport.h"
#include "tests/Support/Services.h"
#include "tests/Support/TestSupport.h"

namespace titlefix {

// Colours of the fixture's pictures (opaque).
constexpr qzk_test::Rgba kSplashColour{200, 40, 30, 255};
constexpr qzk_test::Rgba kOtherSplashColour{30, 40, 200, 255};
constexpr qzk_test::Rgba kTipColour{20, 210, 60, 255};
// The loading animation's one frame (16 x 16) and where it is drawn.
constexpr qzk_test::Rgba kAnimColour{230, 20, 220, 255};
constexpr int kAnimX = 254, kAnimY = 216;
// Block 0's tip: picture "tip0" (16 x 8) at (20, 30), spoken cue "tipvoice" (0.5 s).
constexpr int kTipX = 20, kTipY = 30, kTipWidth = 16, kTipHeight = 8;

struct TitleOptions {
    bool loadingConfig = true;
    bool particleScript = true;
    // A long spoken tip in block 1 (cue "longvoice", 30 s).
    bool longVoice = true;
    // Block 0 with its one tip; without, block 0 is its splash alone.
    bool firstBlockTip = true;
    // The settings of kart and track prices ("KartUnlock", "TrackUnlock").
    std::string kartUnlock = "# every kart open\n";
    std::string trackUnlock = "# every track open\n";
    // The resource tree's car and track tables: 7 player cars and 17
    // tracks, each entry's resource holding its index as "id".
    bool engineTables = false;
};

// Writes the title below root; false when a tool failed.
bool buildTitle(const std::filesystem::path& root, const TitleOptions& options = {});
// The nine-block "LoadingConfig" text of the fixture.
std::string loadingConfigText(bool firstBlockTip = true);

// Runs in a fresh title folder as the working directory and the title path,
// with the player's data folder below it and the device's services reset.
class TitleTest : public qzk_test::GLContextTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Builds the title (options as given) and starts the game manager.
    void start(const TitleOptions& options = {});
    // Tears down the running manager (if started) and deletes it.
    void stop();
    // Moves the virtual clock by dt and runs one frame step.
    void frame(fx32 dt);
    std::filesystem::path profileFolder() const { return dir / "Profiles" / "1"; }
    // The title's start and exit records of the device's learning log:
    // "TitleStart" and "TitleExit <reason>", in order.
    static std::vector<std::string> titleLog();

    std::filesystem::path dir;
    AppGameManager* gm = nullptr;
    qzk_test::Services title;  // the game manager between start() and stop()

private:
    qzk_test::TempFolder folder_;
    std::filesystem::path oldCwd_;
};

}  // namespace titlefix
