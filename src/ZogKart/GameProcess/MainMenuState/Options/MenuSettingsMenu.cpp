// The sound settings page: entry, the four volume buttons with their spoken
// reactions, the levels applied to the audio device and the statistics, the
// bars drawn over the page, and leaving.
#include "ZogKart/GameProcess/MainMenuState/Options/MenuSettingsMenu.h"

#include <GLES/gl.h>

#include "General/Audio/AudioDevice.h"
#include "General/Audio/PlaySequence.h"
#include "General/Debug/Trace.h"
#include "General/InputSystem/InputManager.h"
#include "General/RenderSystem/Draw2D/AnimatedModel2DRender.h"
#include "General/RenderSystem/GL/GLTexture.h"
#include "General/RenderSystem/GL/GLTextureManager.h"
#include "General/XGUI/UIArchive.h"
#include "General/XGUI/UIButton.h"
#include "General/XGUI/UICue.h"
#include "General/XGUI/UIImage.h"
#include "ZogKart/GameObjects/MenuTemplates/BubbleAnimation.h"
#include "ZogKart/GameObjects/MenuTemplates/MenuPageControls.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerStatistic.h"
#include "ZogKart/GameObjects/PlayerProfile/VolumeOption.h"

namespace XGUI {

namespace {

// The screen name passed to control lookups and traces.
const char kScreenInMenuSettingsMenu[] = "MenuSettingsMenu";
// The key given to "btn_back" as its shortcut on entry.
const int kKeyBInMenuSettingsMenu = 32;

// The width in pixels that each level adds to a bar.
const int WIDTHSCALE[10] = {9, 8, 7, 8, 8, 7, 8, 7, 8, 9};
const char TEXTURENAME[] = "UITextureOutOfPage/settings_menu/setting_sy06.tga";
// VoiceHint names the same cue as this entry line, so the hint key repeats the instruction.
const char VoiceChangeMusicAndSFX[] = "h_BN_ChangeMscAndSndEffctsSttn_5";
const char VoiceHint[] = "h_BN_ChangeMscAndSndEffctsSttn_5";
const char VoiceMusic[] = "h_BN_Music_3";
const char VoiceSFX[] = "h_BN_SoundEffects_3";
const char VoiceOn[] = "h_BN_On_3";
const char VoiceOff[] = "h_BN_Off_3";

// The plates recoloured on entry, with their colours (RRGGBBAA).
const struct {
    const char* name;
    const char* colour;
} kPlates[] = {{"settings_yf01", "F2FF17FF"}, {"settings_yf02", "FE7512FF"}, {"settings_yf03", "E2186EFF"}};

// Sums the first level entries of WIDTHSCALE, with the level clamped first since it bounds the
// loop; level 3 gives 9+8+7 = 24, and level 10 gives the full 79.
int barWidth(int level) {
    int width = 0;
    for (int i = 0; i < clampVolumeOption(level); ++i) width += WIDTHSCALE[i];
    return width;
}

// Null when there is no audio device, and every caller checks for that.
AudioDevice* audioInMenuSettingsMenu() { return AudioDevice::sExists() ? AudioDevice::sInstance() : nullptr; }

// A 16.16 value of whole pixels, and of a fraction n / d.
GLfixed pixels(int v) { return static_cast<GLfixed>(v) * 65536; }
// The 64-bit product keeps large numerators from overflowing; width 40 of an 80-pixel area gives
// 32768, half of 65536, and a zero or negative d gives 0.
GLfixed ratio(int n, int d) { return d > 0 ? static_cast<GLfixed>((static_cast<int64_t>(n) * 65536) / d) : 0; }

}  // namespace

// Both bars start at 79 pixels, the width of the default level 10.
MenuSettingsMenu::MenuSettingsMenu(GameState* owner)
    : BaseMenu(owner), mSfxWidth(barWidth(kMaxLevel)), mMusicWidth(barWidth(kMaxLevel)) {
    mPageFile = kPageFile;
}

MenuSettingsMenu::~MenuSettingsMenu() {
    delete mBubbles;
    // The texture is released only while its manager still exists.
    if (mBarTexture != nullptr && GLTextureManager::exists()) GLTextureManager::instance()->ReleaseTexture(mBarTexture);
}

// mVoice is 0 when nothing was started, so there is nothing to stop.
void MenuSettingsMenu::stopVoice() {
    if (mVoice != 0 && audioInMenuSettingsMenu() != nullptr) audioInMenuSettingsMenu()->stopPlaySequence(mVoice);
}

void MenuSettingsMenu::EnterScene(RDataStreamShell& params) {
    BaseMenu::EnterScene(params);
    delete mBubbles;
    mBubbles = new BubbleAnimation;
    mBubbles->StartAnimation();
    mMusicBar = FindPageControl(mDialog, "setting_sy_01", kScreenInMenuSettingsMenu);
    mSfxBar = FindPageControl(mDialog, "setting_sy_02", kScreenInMenuSettingsMenu);
    // The picture is loaded only when it is not held already; ExitScene releases it and nulls the
    // pointer, so it is loaded again on the next entry.
    if (mBarTexture == nullptr)
        mBarTexture = GLTextureManager::instance()->LoadTextureNoExpand(GetUIArchive(), TEXTURENAME, nullptr);
    if (mBarTexture == nullptr)
        trace(__FILE__, __LINE__, false, false, "%s: no bar picture %s\n", kScreenInMenuSettingsMenu, TEXTURENAME);
    // A plate that is missing or is not an image is skipped.
    for (const auto& plate : kPlates)
        if (auto* image = dynamic_cast<UIImage*>(FindPageControl(mDialog, plate.name, kScreenInMenuSettingsMenu)))
            image->SetImageColor(plate.colour);
    if (UIControl* back = FindPageControl(mDialog, "btn_back", kScreenInMenuSettingsMenu))
        back->shortcutKey() = kKeyBInMenuSettingsMenu;
    // The sequence id is kept so stopVoice can cut the instruction when a button is pressed.
    if (audioInMenuSettingsMenu() != nullptr)
        mVoice = audioInMenuSettingsMenu()->playAsSequence(VoiceChangeMusicAndSFX);
    // Reset so that the first press of any button speaks that setting's name.
    mSettingType = SETTING_NONE;
    // Without statistics, the levels from the last visit stay, which is 10 the first time.
    if (const PlayerStatistic* statistics = getRecord<PlayerStatistic>()) {
        mMusicLevel = clampVolumeOption(statistics->value<int32_t>(PlayerStatistic::MUSIC_VOLUME));
        mSfxLevel = clampVolumeOption(statistics->value<int32_t>(PlayerStatistic::SFX_VOLUME));
    }
    // Applies the levels to the device and plays the "ui_select" click even though nothing was
    // pressed.
    UpdateVolumn();
}

PlaySequence* MenuSettingsMenu::UpdateSettingType(SettingType type) {
    // The sequence starts empty. For example, pressing "music_increase" twice speaks "Music" only
    // on the first press, because the type is unchanged on the second.
    auto* sequence = new PlaySequence(Fixed());
    if (type != mSettingType) {
        mSettingType = type;
        sequence->mPlayNodes.emplace_back(type == SETTING_MUSIC ? VoiceMusic : VoiceSFX, Fixed(), true, false);
    }
    // Without a device the sequence is freed and null is returned, which makes changeLevel skip
    // its on and off cues.
    if (audioInMenuSettingsMenu() == nullptr) {
        delete sequence;
        return nullptr;
    }
    mVoice = audioInMenuSettingsMenu()->addPlaySequence(sequence);
    return sequence;
}

// The "on" cue follows a rise from 0, the "off" cue a fall from 1.
void MenuSettingsMenu::changeLevel(int& level, SettingType type, int step) {
    // The previous line is cut, so presses in quick succession do not pile up voices.
    stopVoice();
    PlaySequence* sequence = UpdateSettingType(type);
    // These checks read the level before the step, so each cue is appended after the setting's
    // name in the same sequence.
    if (sequence != nullptr && step > 0 && level == 0) sequence->mPlayNodes.emplace_back(VoiceOn, Fixed(), true, false);
    if (sequence != nullptr && step < 0 && level == 1)
        sequence->mPlayNodes.emplace_back(VoiceOff, Fixed(), true, false);
    // At the limits the level stays put, 10 + 1 stays 10, but the name, the click and the
    // statistics update still happen.
    level = clampVolumeOption(level + step);
    UpdateVolumn();
}

void MenuSettingsMenu::UpdateVolumn() {
    mMusicWidth = barWidth(mMusicLevel);
    mSfxWidth = barWidth(mSfxLevel);
    if (audioInMenuSettingsMenu() != nullptr) {
        // The device's music and sound-effect modifiers follow the levels at once, not only when
        // the page is left.
        audioInMenuSettingsMenu()->SetGlobalVolumeModifierByAudioUsage(EAU_Music, optionVolume(mMusicLevel));
        audioInMenuSettingsMenu()->SetGlobalVolumeModifierByAudioUsage(EAU_SFX, optionVolume(mSfxLevel));
    }
    UIPlayCue("ui_select");
    // The levels are written back so that the next entry reads them.
    if (PlayerStatistic* statistics = getRecord<PlayerStatistic>()) {
        statistics->value<int32_t>(PlayerStatistic::MUSIC_VOLUME) = mMusicLevel;
        statistics->value<int32_t>(PlayerStatistic::SFX_VOLUME) = mSfxLevel;
    }
}

void MenuSettingsMenu::EventHandler(unsigned int event, UIControl* control, void*) {
    // Only presses are handled; other events and a null control are ignored.
    if (event != kUIEventPressed || control == nullptr) return;
    if (control->IsName("sfx_increase")) changeLevel(mSfxLevel, SETTING_SFX, 1);
    else if (control->IsName("music_increase")) changeLevel(mMusicLevel, SETTING_MUSIC, 1);
    else if (control->IsName("music_decrease")) changeLevel(mMusicLevel, SETTING_MUSIC, -1);
    else if (control->IsName("sfx_decrease")) changeLevel(mSfxLevel, SETTING_SFX, -1);
    else if (control->IsName("btn_back")) OnBack();
}

bool MenuSettingsMenu::InputMsgHandler(const InputMessage& msg) {
    // The hint key cuts the page's voice and starts the instruction again, and the message still
    // goes on to the base handler.
    if (msg.type == IMT_KEY_DOWN && msg.keys == BUTTON_HINT) {
        stopVoice();
        if (audioInMenuSettingsMenu() != nullptr) mVoice = audioInMenuSettingsMenu()->playAsSequence(VoiceHint);
    }
    return BaseMenu::InputMsgHandler(msg);
}

bool MenuSettingsMenu::CanPopupQuery() {
    // Any voice is stopped before the query; the answer is always yes.
    stopVoice();
    return true;
}

void MenuSettingsMenu::OnBack() {
    stopVoice();
    PopMenuScene(mOwner);
    UIPlayCue("ui_cancel");
}

bool MenuSettingsMenu::Update(Fixed dt) {
    // The base result is ignored, so this always reports true.
    BaseMenu::Update(dt);
    if (mBubbles != nullptr) mBubbles->Update(dt);
    return true;
}

void MenuSettingsMenu::Render() {
    if (mDialog == nullptr) return;
    mDialog->OnRender(0);
    mDialog->BeginRender();
    RenderVolumn();
    if (mBubbles != nullptr) mBubbles->Render();
    mDialog->EndRender();
}

// Without the picture or a bar's area nothing is drawn for that bar.
void MenuSettingsMenu::RenderVolumn() {
    // Level 0 draws nothing for that bar, since its width would be zero.
    if (mBarTexture == nullptr) return;
    if (mMusicLevel != 0) drawBar(mMusicBar, mMusicWidth);
    if (mSfxLevel != 0) drawBar(mSfxBar, mSfxWidth);
}

// The bar's picture is revealed from the left over width pixels of the area.
void MenuSettingsMenu::drawBar(const UIControl* bar, int width) const {
    if (bar == nullptr) return;
    const int x = bar->GetPosX(), y = bar->GetPosY(), h = bar->GetHeight();
    // Corners in 16.16 fixed point: top-left, top-right, bottom-right, bottom-left, spanning width
    // pixels from the area's left edge.
    const GLfixed xy[8] = {pixels(x),         pixels(y),     pixels(x + width), pixels(y),
                           pixels(x + width), pixels(y + h), pixels(x),         pixels(y + h)};
    // The picture is cut at the same fraction as the area. A 40-pixel bar in an 80-pixel area
    // shows the left half of the picture, unstretched.
    const GLfixed u = ratio(width, bar->GetWidth());
    const GLfixed uv[8] = {0, 0, u, 0, u, 65536, 0, 65536};
    // White leaves the picture's own colours unchanged.
    glColor4x(65536, 65536, 65536, 65536);
    AnimatedModel2DRender* batch = AnimatedModel2DRender::instance();
    batch->begin();
    batch->swapTexture(mBarTexture->glName(), 1, Fixed());
    batch->writeQuad(xy, uv);
    batch->end(1);
}

void MenuSettingsMenu::ExitScene() {
    delete mBubbles;
    mBubbles = nullptr;
    // The bar controls belong to the page and are nulled before BaseMenu::ExitScene, so no stale
    // pointer remains.
    mMusicBar = nullptr;
    mSfxBar = nullptr;
    BaseMenu::ExitScene();
    // Releasing the texture and nulling it makes the next EnterScene load it afresh.
    if (mBarTexture != nullptr) GLTextureManager::instance()->ReleaseTexture(mBarTexture);
    mBarTexture = nullptr;
}

}  // namespace XGUI
