// Test bench of the garage round's play objects: the curriculum world (profile,
// curriculum file, curriculum manager, audio device on the virtual clock with
// the play objects' cues), a headless GL context, and a user-interface
// archive holding a small play-field page and, unless a test leaves it out,
// the three-animation jellyfish sprite.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "General/Math/Fixed.h"
#include "General/XGUI/UIContainer.h"
#include "General/XGUI/UIDialog.h"
#include "General/XGUI/UIImageButton.h"
#include "Platform/OpenGLConfig.h"
#include "tests/General/XGUI/PageFixture.h"
#include "tests/Support/Rgba.h"
#include "tests/Support/Services.h"
#include "tests/ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumEnv.h"

namespace playfield {

// The colour of each jellyfish animation's one frame (swim, shield, swim away).
inline constexpr qzk_test::Rgba kSwimColour{200, 40, 40, 255};
inline constexpr qzk_test::Rgba kShieldColour{40, 200, 40, 255};
inline constexpr qzk_test::Rgba kAwayColour{40, 40, 200, 255};
// The jellyfish sprite's frame size.
inline constexpr int kJellySize = 20;
// Each nut button's size on the test page; nuts lie at y kNutY.
inline constexpr int kNutWidth = 40;
inline constexpr int kNutHeight = 36;
inline constexpr int kNutY = 190;
// The sound files the play objects' cues play.
inline const char* kBeltSound = "conveyorbelt.wav";
inline const char* kWrenchSound = "sfx_wrench.wav";
inline const char* kMoveSound = "jellyfish_move.wav";
inline const char* kAwaySound = "jellfish_away.wav";

// The test page: "LugNuts" (shadow and nut of five slots), "belt1", "belt2",
// "LugNutSpaces" (rim picture and five letters) and "wrench".
std::string playFieldPage();

class PlayFieldTest : public curriculum_test::CurriculumEnv {
protected:
    void SetUp() override;
    void TearDown() override;

    // Packs the archive: the page (body replaced by page when given) and,
    // with sprite, the jellyfish sprite; then loads the page. The sprite is
    // generated and each distinct archive content packed once per test
    // program; every test opens its own copy.
    void openPage(bool sprite = true, const std::string& page = "");
    // The curriculum of the garage from a document of the fixtures, at level,
    // on a fresh profile.
    Curriculum& garage(const std::map<std::pair<int, int>, std::string>& bodies, int level = 1);
    // Loads a filtered-word list of these words, the filter made (a filter
    // made before replaced) through life and deleted when it stops.
    void filterWords(const std::vector<std::string>& words, qzk_test::Services& life);
    void filterWords(const std::vector<std::string>& words) { filterWords(words, services); }

    XGUI::UIContainer* lugNuts() const;
    XGUI::UIContainer* spaces() const;
    XGUI::UIControl* control(const char* name) const { return dialog->GetControl(name); }
    // Moves the virtual clock, then updates the audio device.
    void tick(fx32 dt);
    // Sets the touch screen to a touch at (x, y) or lifted, as the frame's
    // input update does.
    static void touch(int x, int y, bool down);
    // How often the sound file was started since the log was cleared.
    static int startedCount(const std::string& file);

    // One headless context for the whole test program: each test resets the
    // GL state it uses and frees its textures.
    static VeskOpenGLConfig& gl();
    qzk_test::Services modules;
    std::optional<pagefix::UIArchiveFixture> ui;
    std::unique_ptr<XGUI::UIDialog> dialog;
};

}  // namespace playfield
