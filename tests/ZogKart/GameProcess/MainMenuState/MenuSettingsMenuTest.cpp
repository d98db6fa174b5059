// The sound settings page on the menu bench: the eleven levels as device
// modifiers and bar widths read back from the screen, the spoken reactions
// of the four buttons, the hint key, leaving, the levels in the saved
// profile, stored levels out of range, and a page without its bar picture
// or bar areas.
#include <string>
#include <vector>

#include "General/Audio/AudioDevice.h"
#include "ZogKart/GameObjects/MenuTemplates/BubbleAnimation.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerStatistic.h"
#include "ZogKart/GameProcess/MainMenuState/Options/MenuSettingsMenu.h"
#include "tests/ZogKart/GameProcess/MainMenuState/OptionPagesFixture.h"

namespace menu_test {
namespace {

using Names = std::vector<std::string>;
using qzk_test::Rgba;
using XGUI::MenuSettingsMenu;

// The cue that opening the page speaks and the hint key speaks again; the tests look for it in the
// started-cue log and ask playing() about it.
const char kSettingsInstruction[] = "h_BN_ChangeMscAndSndEffctsSttn_5";
// Level n as a modifier: n / 10 in 20.12, rounded half away from zero.
const int32_t kModifier[11] = {0, 410, 819, 1229, 1638, 2048, 2458, 2867, 3277, 3686, 4096};
// Level n as a bar: the sum of the first n steps 9, 8, 7, 8, 8, 7, 8, 7, 8, 9.
const int kWidth[11] = {0, 9, 17, 24, 32, 40, 47, 55, 62, 70, 79};

// The menu bench with helpers that store the two levels, open the settings page, read its
// modifiers and bars back, press its buttons and pick the spoken cues out of the sound log.
class SettingsPageTest : public OptionPagesBench {
protected:
    // Stores the levels, then opens the page from the main menu as the options page does.
    void open(int music = 10, int sfx = 10) {
        // The bench is started only once. The first test can reopen the page on each pass, and
        // tests that set extraUiFiles call start() themselves before open().
        if (state == nullptr) start();
        // Both levels are written before the push so that the page reads them on entry. Values out
        // of 0..10 go in unchanged, which the clamping test relies on.
        statistics()->value<int32_t>(PlayerStatistic::MUSIC_VOLUME) = music;
        statistics()->value<int32_t>(PlayerStatistic::SFX_VOLUME) = sfx;
        // The log is cleared so that sounds() and voices() see only what the opening and later
        // presses start.
        Platform::Audio::clearLog();
        state->PushScene(EMMS_SETTINGS, RA_NONE, nullptr, nullptr);
        frame();
    }
    // GetMenuScene still returns the page after it leaves the stack, so the tests can ask the page
    // about its state after B.
    MenuSettingsMenu* page() const { return static_cast<MenuSettingsMenu*>(state->GetMenuScene(EMMS_SETTINGS)); }
    PlayerStatistic* statistics() const { return profile->getRecord<PlayerStatistic>(); }
    static int32_t modifier(EAudioUsage usage) {
        // raw() is the 20.12 fixed-point value, so 4096 means 1.0.
        return AudioDevice::sInstance()->GetGlobalVolumeModifierByAudioUsage(usage).raw();
    }
    // The lit columns of a bar's middle row on the drawn page.
    int litColumns(int y) {
        // The screen is cleared to opaque black so that only pixels drawn in kBarColour count.
        qzk_test::clearScreen(Rgba{0, 0, 0, 255});
        state->Render();
        int lit = 0;
        // The scan runs from 10 pixels left of the bar area to 20 pixels past its right end, so a
        // bar drawn wider than its area would be counted too. It reads the middle row, y + 5.
        for (int x = kBarX - 10; x < kBarX + kBarWidth + 20; ++x)
            if (qzk_test::readPixel(x, y + kBarHeight / 2) == kBarColour) ++lit;
        return lit;
    }
    // A press of a page button by touch, then the frames for its voice to end.
    void tap(int x, int y) {
        touch(x, y);
        release(x, y);
        // The 60 frames let the spoken name end, so that the next tap's log holds only its own
        // cues.
        frames(60);
    }
    static Names voices() {
        Names out;
        for (const std::string& cue : sounds())
            if (cue.rfind("h_BN_", 0) == 0) out.push_back(cue);
        return out;
    }
};

TEST_F(SettingsPageTest, EachLevelSetsTheTableModifierAndDrawsItsBar) {
    for (int level = 0; level <= 10; ++level) {
        SCOPED_TRACE(level);
        // The effects level runs opposite to the music level, so both tables are checked at every
        // index. For example, level 3 expects music 1229 and 24 columns, and effects 2867 and 55
        // columns.
        open(level, 10 - level);
        EXPECT_EQ(page()->GetMusicLevel(), level);
        EXPECT_EQ(modifier(EAU_Music), kModifier[level]);
        EXPECT_EQ(modifier(EAU_SFX), kModifier[10 - level]);
        EXPECT_EQ(modifier(EAU_Voice), 4096);
        EXPECT_EQ(page()->GetMusicBarWidth(), kWidth[level]);
        EXPECT_EQ(litColumns(kMusicBarY), kWidth[level]);
        EXPECT_EQ(litColumns(kSfxBarY), kWidth[10 - level]);
        // B returns to the main menu so that the next pass pushes the page fresh. ASSERT stops the
        // loop if leaving fails.
        press(kB);
        frame();
        ASSERT_EQ(stack(), Names{"MainMenuScene"});
    }
}

TEST_F(SettingsPageTest, EntrySpeaksTheInstructionClicksAndColoursThePlates) {
    open(4, 7);
    EXPECT_EQ(stack(), (Names{"MainMenuScene", "MenuSettingsMenu"}));
    frames(2);
    // After two frames the log holds the entry click, then the instruction, in that order.
    EXPECT_EQ(sounds(), (Names{"ui_select", kSettingsInstruction}));
    EXPECT_EQ(page()->GetSettingType(), MenuSettingsMenu::SETTING_NONE);
    EXPECT_NE(page()->GetBubbles(), nullptr);
    EXPECT_EQ(page()->GetDialog()->GetControl("btn_back")->shortcutKey(), 32);
    const struct {
        const char* name;
        Rgba colour;  // the plates' grey picture (60, 60, 60) tinted
    } plates[] = {{"settings_yf01", Rgba{57, 60, 5, 255}},
                  {"settings_yf02", Rgba{60, 27, 4, 255}},
                  {"settings_yf03", Rgba{53, 6, 26, 255}}};
    qzk_test::clearScreen(Rgba{0, 0, 0, 255});
    state->Render();
    for (int i = 0; i < 3; ++i) {
        // The pixels are read at x 20, 50 and 80, the centres of the 20-pixel plates that the
        // settings page places at x 10, 40 and 70. Each channel may differ by 2.
        const Rgba got = qzk_test::readPixel(20 + 30 * i, 20);
        EXPECT_NEAR(got.r, plates[i].colour.r, 2) << plates[i].name << " " << got;
        EXPECT_NEAR(got.g, plates[i].colour.g, 2) << plates[i].name << " " << got;
        EXPECT_NEAR(got.b, plates[i].colour.b, 2) << plates[i].name << " " << got;
    }
}

// Levels stored out of range (a damaged save) are brought into 0..10.
TEST_F(SettingsPageTest, StoredLevelsOutOfRangeAreClamped) {
    // The stored -4 clamps to 0 and 17 clamps to 10.
    open(-4, 17);
    EXPECT_EQ(page()->GetMusicLevel(), 0);
    EXPECT_EQ(page()->GetSfxLevel(), 10);
    EXPECT_EQ(modifier(EAU_Music), 0);
    EXPECT_EQ(modifier(EAU_SFX), 4096);
    // An effects level of 10 after clamping gives the full 79 columns.
    EXPECT_EQ(litColumns(kSfxBarY), 79);
    // The clamped levels are also written back to the profile.
    EXPECT_EQ(statistics()->value<int32_t>(PlayerStatistic::MUSIC_VOLUME), 0);
    EXPECT_EQ(statistics()->value<int32_t>(PlayerStatistic::SFX_VOLUME), 10);
}

TEST_F(SettingsPageTest, ButtonsSpeakTheNameOnTurningAndOnOrOffAtTheEdges) {
    open(1, 0);
    // Waiting 90 frames lets the instruction end, so it does not appear in the voices of the first
    // step.
    frames(90);  // the instruction ends
    struct Step {
        int x, y;
        int music, sfx;  // the levels after the press
        Names spoken;
    };
    // The steps start from music 1, effects 0. Turning to the other bar speaks its name. Reaching
    // 0 speaks "off", and leaving 0 speaks "on". A press that keeps the same bar and does not
    // cross an edge speaks nothing, and a second decrease at 0 stays silent.
    const Step steps[] = {
        {kDecreaseX, kMusicBarY, 0, 0, {"h_BN_Music_3", "h_BN_Off_3"}},
        {kDecreaseX, kMusicBarY, 0, 0, {}},  // stays 0, no "off" again
        {kIncreaseX, kMusicBarY, 1, 0, {"h_BN_On_3"}},
        {kIncreaseX, kSfxBarY, 1, 1, {"h_BN_SoundEffects_3", "h_BN_On_3"}},
        {kIncreaseX, kSfxBarY, 1, 2, {}},
        {kDecreaseX, kSfxBarY, 1, 1, {}},
        {kIncreaseX, kMusicBarY, 2, 1, {"h_BN_Music_3"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << s.music << "/" << s.sfx);
        Platform::Audio::clearLog();
        tap(s.x, s.y);
        EXPECT_EQ(page()->GetMusicLevel(), s.music);
        EXPECT_EQ(page()->GetSfxLevel(), s.sfx);
        EXPECT_EQ(voices(), s.spoken);
        // Every press clicks exactly once, even when the level does not change.
        EXPECT_EQ(startCount("ui_select"), 1);
        // Each press is saved into the profile statistics at once, not only on leaving.
        EXPECT_EQ(statistics()->value<int32_t>(PlayerStatistic::MUSIC_VOLUME), s.music);
        EXPECT_EQ(statistics()->value<int32_t>(PlayerStatistic::SFX_VOLUME), s.sfx);
        EXPECT_EQ(modifier(EAU_Music), kModifier[s.music]);
        EXPECT_EQ(modifier(EAU_SFX), kModifier[s.sfx]);
    }
}

TEST_F(SettingsPageTest, AtTenAnIncreaseKeepsTenClicksAndSpeaksOnlyTheName) {
    open(10, 10);
    frames(90);
    Platform::Audio::clearLog();
    // The page opens with no bar chosen, so the first press turns to music and speaks its name
    // even though 10 cannot rise.
    tap(kIncreaseX, kMusicBarY);
    EXPECT_EQ(page()->GetMusicLevel(), 10);
    EXPECT_EQ(voices(), Names{"h_BN_Music_3"});
    EXPECT_EQ(startCount("ui_select"), 1);
    Platform::Audio::clearLog();
    // A second increase at 10 is neither a turn nor an edge change, so it speaks nothing but still
    // clicks.
    tap(kIncreaseX, kMusicBarY);
    EXPECT_EQ(voices(), Names{});
    EXPECT_EQ(startCount("ui_select"), 1);
    EXPECT_EQ(litColumns(kMusicBarY), 79);
}

TEST_F(SettingsPageTest, APressCutsTheVoiceBeforeAndTheHintKeyCutsThePressVoice) {
    open(5, 5);
    // frameUntil waits at most the given bound of frames for the instruction to start.
    ASSERT_TRUE(frameUntil([&] { return playing(kSettingsInstruction); }, 3));
    touch(kIncreaseX, kMusicBarY);
    release(kIncreaseX, kMusicBarY);
    frames(2);
    EXPECT_FALSE(playing(kSettingsInstruction));
    EXPECT_TRUE(playing("h_BN_Music_3"));
    press(kHint);
    frames(2);
    EXPECT_FALSE(playing("h_BN_Music_3"));
    EXPECT_TRUE(playing(kSettingsInstruction));
    // Level 6 shows that the press counted as well as cutting the instruction.
    EXPECT_EQ(page()->GetMusicLevel(), 6);
}

// Music at 0 silences music cues; effect cues keep their level.
TEST_F(SettingsPageTest, MusicAtZeroSilencesMusicCuesOnly) {
    open(10, 10);
    // The probe is played at full levels first, to record the volume an effects cue gets.
    AudioDevice::sInstance()->PlaySoundCue("sfx_probe");
    frame();
    const std::vector<Platform::Audio::LogEntry> before = Platform::Audio::events(Platform::Audio::Op::Start);
    uint8_t sfxVolume = 0;
    for (const auto& e : before)
        if (e.path.find("sfx_probe") != std::string::npos) sfxVolume = e.volume;
    ASSERT_GT(sfxVolume, 0);
    // Ten decreases take music from 10 to 0.
    for (int i = 0; i < 10; ++i) tap(kDecreaseX, kMusicBarY);
    ASSERT_EQ(page()->GetMusicLevel(), 0);
    Platform::Audio::clearLog();
    // The cue table gives QLM_bonus1 the music usage and sfx_probe the effects usage.
    AudioDevice::sInstance()->PlaySoundCue("QLM_bonus1");
    AudioDevice::sInstance()->PlaySoundCue("sfx_probe");
    frame();
    int seen = 0;
    for (const auto& e : Platform::Audio::events(Platform::Audio::Op::Start)) {
        if (e.path.find("QLM_bonus1") != std::string::npos) {
            EXPECT_EQ(e.volume, 0);
            ++seen;
        }
        if (e.path.find("sfx_probe") != std::string::npos) {
            EXPECT_EQ(e.volume, sfxVolume);
            ++seen;
        }
    }
    // A count of 2 makes sure both cues really started, so the volume checks above did run.
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(modifier(EAU_Voice), 4096);
}

TEST_F(SettingsPageTest, BLeavesWithCancelSilencesThePageAndTheLevelsAreSaved) {
    open(10, 10);
    frames(90);
    // These taps take music 10 to 9, then turn to effects, 10 to 9. The third press turns back to
    // music, 9 to 8, and speaks the name.
    tap(kDecreaseX, kMusicBarY);
    tap(kDecreaseX, kSfxBarY);
    touch(kDecreaseX, kMusicBarY);  // turning to the music: its name speaks
    release(kDecreaseX, kMusicBarY);
    frame();
    // The spoken sequence must be playing before B, so that the check after B shows B stopped it.
    ASSERT_TRUE(AudioDevice::sInstance()->isSequencePlaying(page()->GetVoiceSequence()));
    Platform::Audio::clearLog();
    press(kB);
    frames(2);
    EXPECT_EQ(stack(), Names{"MainMenuScene"});
    EXPECT_EQ(startCount("ui_cancel"), 1);
    EXPECT_FALSE(AudioDevice::sInstance()->isSequencePlaying(page()->GetVoiceSequence()));
    EXPECT_EQ(page()->GetBubbles(), nullptr);
    EXPECT_EQ(page()->GetBarTexture(), nullptr);
    // The saved profile is reloaded and must hold 8 and 9.
    restartProfile();
    EXPECT_EQ(statistics()->value<int32_t>(PlayerStatistic::MUSIC_VOLUME), 8);
    EXPECT_EQ(statistics()->value<int32_t>(PlayerStatistic::SFX_VOLUME), 9);
}

TEST_F(SettingsPageTest, TheHomeKeyQuestionSilencesThePage) {
    open(5, 5);
    ASSERT_TRUE(frameUntil([&] { return playing(kSettingsInstruction); }, 3));
    press(kHome);
    frames(2);
    EXPECT_FALSE(playing(kSettingsInstruction));
    // The home key puts a PopupMsg above the page, and the page's voice stops.
    EXPECT_EQ(stack(), (Names{"MainMenuScene", "MenuSettingsMenu", "PopupMsg"}));
}

// Without its picture the page draws no bars; without a bar's area, no bar
// there. Both are traced; the levels still apply.
TEST_F(SettingsPageTest, AMissingBarPictureOrAreaDrawsNoBar) {
    // Text written over the bar picture makes its load fail. The captured trace must name the
    // file, no bar is drawn, and the level still sets the modifier.
    extraUiFiles = {{"UITextureOutOfPage/settings_menu/setting_sy06.tga", "not a picture"}};
    start();
    std::string out = qzk_test::captureStdout([&] { open(6, 6); });
    EXPECT_NE(out.find("setting_sy06"), std::string::npos) << out;
    EXPECT_EQ(page()->GetBarTexture(), nullptr);
    EXPECT_EQ(litColumns(kMusicBarY), 0);
    EXPECT_EQ(modifier(EAU_Music), kModifier[6]);
}

TEST_F(SettingsPageTest, APageWithoutTheMusicBarAreaDrawsTheEffectsBarOnly) {
    // The page file holds only the effects bar area. The trace names the missing setting_sy_01,
    // and effects level 4 still draws 32 columns.
    extraUiFiles = {{"Page/menu_settings.xml", "<Page><Image Name=\"setting_sy_02\" Id=\"0\" x=\"" +
                                                   std::to_string(kBarX) + "\" y=\"" + std::to_string(kSfxBarY) +
                                                   "\" Width=\"79\" Height=\"10\" NormalBackground=\"\"/></Page>"}};
    start();
    std::string out = qzk_test::captureStdout([&] { open(3, 4); });
    EXPECT_NE(out.find("setting_sy_01"), std::string::npos) << out;
    EXPECT_EQ(litColumns(kMusicBarY), 0);
    EXPECT_EQ(litColumns(kSfxBarY), 32);
}

}  // namespace
}  // namespace menu_test
