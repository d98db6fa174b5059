// The music packs page: the pack table, the pictures by state, selection and
// its voices, the popups and their answers, the entry voices and the keys.
#include "ZogKart/GameProcess/MainMenuState/MicroMods/MenuMicroModsMenu.h"

#include <cstdio>
#include <string>

#include "General/Audio/AudioDevice.h"
#include "General/InputSystem/InputManager.h"
#include "General/XGUI/UIButton.h"
#include "General/XGUI/UICue.h"
#include "General/XGUI/UIImage.h"
#include "General/XGUI/UIImageButton.h"
#include "ZogKart/GameObjects/Badges/BadgeID.h"
#include "ZogKart/GameObjects/MenuTemplates/BubbleAnimation.h"
#include "ZogKart/GameObjects/MenuTemplates/MenuPageControls.h"
#include "ZogKart/GameObjects/PlayerProfile/BadgeRecord.h"
#include "ZogKart/GameObjects/PlayerProfile/MicromodState.h"
#include "ZogKart/GameObjects/PlayerProfile/PageVisitRec.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"
#include "ZogKart/GameObjects/PlayerProfile/UnlockManager.h"

namespace XGUI {

// Static, so the once-per-run download check is shared by every instance of the page and survives
// leaving it.
bool MenuMicroModsMenu::sCheckNewDownload = true;

namespace {

const char kScreen[] = "MenuMicroModsMenu";
const unsigned kWhite = 0xFFFFFFFF;
// Pack states as the popups read them: 0 not downloaded, 1 present and off, 2 in use.
const int kStateNum = 3;

// Indexed by the selected pack; InitControls shows entry 0 until a pack is selected.
const char* const HINT_TEXT_NAME[3] = {"micro_mods_n1.tga", "UITextureOutOfPage/micromods/micro_mods_n3",
                                       "UITextureOutOfPage/micromods/micro_mods_n2"};
// By pack x 3 + state: the normal picture, and the focused and pressed one.
const char* const MICROMODSNORMALIMAGE[9] = {
    "UITextureOutOfPage/micromods/micro_mods_ppa1_04.tga", "UITextureOutOfPage/micromods/micro_mods_ppa1_02.tga",
    "UITextureOutOfPage/micromods/micro_mods_pp0402.tga",  "UITextureOutOfPage/micromods/micro_mods_ppb1_04.tga",
    "UITextureOutOfPage/micromods/micro_mods_ppb1_02.tga", "UITextureOutOfPage/micromods/micro_mods_pp0302.tga",
    "UITextureOutOfPage/micromods/micro_mods_ppc1_04.tga", "UITextureOutOfPage/micromods/micro_mods_ppc1_02.tga",
    "UITextureOutOfPage/micromods/micro_mods_pp0202.tga"};
// Uses the same pack x 3 + state index as the normal table; UpdateControls uses it for both the
// focused and the pressed picture.
const char* const MICROMODSSELIMAGE[9] = {
    "UITextureOutOfPage/micromods/micro_mods_ppa1_03.tga", "UITextureOutOfPage/micromods/micro_mods_ppa1_01.tga",
    "UITextureOutOfPage/micromods/micro_mods_pp0401.tga",  "UITextureOutOfPage/micromods/micro_mods_ppb1_03.tga",
    "UITextureOutOfPage/micromods/micro_mods_ppb1_01.tga", "UITextureOutOfPage/micromods/micro_mods_pp0301.tga",
    "UITextureOutOfPage/micromods/micro_mods_ppc1_03.tga", "UITextureOutOfPage/micromods/micro_mods_ppc1_01.tga",
    "UITextureOutOfPage/micromods/micro_mods_pp0201.tga"};

const char VoiceFirstVisit[] = "h_BN_MicromodsArSpclBnssFrYrGm_3";
const char VoiceHint[] = "h_BN_MicromodsArSpclBnssFrYrGm_3";
const char VoiceNewDownload[] = "h_BN_YouveGotNewMicromods_5";
const char VoiceNotDownloaded[] = "h_BN_YouDntHvThsMcrmdYtAskPrnt_3";
const char VoiceOn[] = "h_BN_On_3";
const char VoiceOff[] = "h_BN_Off_3";

const char kNotDownloadedText[] =
    "You don't have this\n Micromod yet.\n\n Ask a parent to help you\n connect to your computer\n to get this "
    "Micromod.";
// Filled with the selected pack's title into a 256-byte buffer, so snprintf cuts a longer result
// short.
const char kUseQuestion[] = "The MDL will change the\n background music for\n %s, \n\n Are you sure to use it?";
const char kInUseQuestion[] = "This MDL is in use.\nAre you sure to disable it?";

// Null when no audio device exists; every caller here checks before using it.
AudioDevice* audio() { return AudioDevice::sExists() ? AudioDevice::sInstance() : nullptr; }

}  // namespace

MenuMicroModsMenu::MenuMicroModsMenu(GameState* owner) : BaseMenu(owner) { mPageFile = kPageFile; }

// ExitScene nulls mBubbles after deleting it, so this delete acts only on bubbles left by an entry
// that had no exit.
MenuMicroModsMenu::~MenuMicroModsMenu() { delete mBubbles; }

// Matches by pointer first and by control name second, so a pack button is recognised even where
// FindPageControl left its slot null; null or any other control gives -1.
int MenuMicroModsMenu::packOf(const UIControl* control) const {
    if (control == nullptr) return -1;
    for (int i = 0; i < kPackNum; ++i)
        if (control == mButtons[i] || control->IsName(MUSICBUTTONNAME[i])) return i;
    return -1;
}

// mVoice 0 means no sequence was started; only the latest sequence from speak counts.
bool MenuMicroModsMenu::voicePlaying() const {
    return mVoice != 0 && audio() != nullptr && audio()->isSequencePlaying(mVoice);
}

// Each call replaces mVoice, so voicePlaying follows only the newest sequence and input is blocked
// until it ends.
void MenuMicroModsMenu::speak(std::initializer_list<const char*> cues) {
    if (audio() != nullptr) mVoice = audio()->playAsSequence(cues);
}

// Plays a single cue that is not stored in mVoice, so a pack name never blocks input; an index
// outside 0..2 plays nothing.
void MenuMicroModsMenu::speakPack(int pack) {
    if (pack >= 0 && pack < kPackNum && audio() != nullptr) audio()->PlaySoundCue(VoiceMMName[pack]);
}

// Which pack name is playing is not tracked, so all three are stopped.
void MenuMicroModsMenu::stopPackVoices() {
    if (audio() == nullptr) return;
    for (const char* voice : VoiceMMName) audio()->StopSoundCue(voice, Fixed());
}

void MenuMicroModsMenu::InitControls() {
    // A missing or differently typed control leaves the pointer null and the steps that use it are
    // skipped; the hint starts on pack 0's picture.
    mHint = dynamic_cast<UIImage*>(FindPageControl(mDialog, "modsn1", kScreen));
    if (mHint != nullptr) mHint->SetImage(HINT_TEXT_NAME[0], nullptr, kWhite);
    for (int i = 0; i < kPackNum; ++i)
        mButtons[i] = dynamic_cast<UIImageButton*>(FindPageControl(mDialog, MUSICBUTTONNAME[i], kScreen));
}

// A state outside 0..2 (a damaged save) leaves the button's pictures as they are.
void MenuMicroModsMenu::UpdateControls() {
    if (mUnlock == nullptr) return;
    for (int i = 0; i < kPackNum; ++i) {
        const int state = mUnlock->GetMusicUnlockInfo(i).state;
        if (mButtons[i] == nullptr || state < 0 || state >= kStateNum) continue;
        // Pack 1 in state 2 gives index 1 x 3 + 2 = 5, the sixth entry of each table.
        const int index = i * kStateNum + state;
        mButtons[i]->SetNormalImage(MICROMODSNORMALIMAGE[index], nullptr, kWhite);
        mButtons[i]->SetFocusImage(MICROMODSSELIMAGE[index], nullptr, kWhite);
        mButtons[i]->SetPressedImage(MICROMODSSELIMAGE[index], nullptr, kWhite);
    }
}

// The focused pack is the selection before the hint step, so entry speaks
// the pack's name once, by the visit rule below.
void MenuMicroModsMenu::EnterScene(RDataStreamShell& params) {
    BaseMenu::EnterScene(params);
    // Bubbles from an earlier entry are deleted before new ones start.
    delete mBubbles;
    mBubbles = new BubbleAnimation;
    mBubbles->StartAnimation();
    mUnlock = getRecord<UnlockManager>();
    InitControls();
    UpdateControls();
    UIControl* focus = mDialog != nullptr ? mDialog->GetFocusControl() : nullptr;
    mSelected = packOf(focus);
    SetHintText(focus);
    PageVisitRec* visits = getRecord<PageVisitRec>();
    // A true visit() answer plays the introduction; the download check then waits for a later
    // entry, since sCheckNewDownload stays set.
    if (visits != nullptr && visits->visit(PageVisitRec::VISIT_MICROMODS)) {
        speak({VoiceFirstVisit});
    } else if (sCheckNewDownload) {
        const MicromodState* packs = getRecord<MicromodState>();
        if (packs != nullptr && packs->isNewDownloadExist() != 0) speak({VoiceNewDownload});
        else speakPack(mSelected);
        // Cleared on either branch, so every later entry speaks the pack name instead of the
        // download news.
        sCheckNewDownload = false;
    } else {
        speakPack(mSelected);
    }
}

void MenuMicroModsMenu::ResumeScene() { UpdateControls(); }

bool MenuMicroModsMenu::SetHintText(const UIControl* control) {
    if (control == nullptr) return false;
    // previous lets the name be spoken only when the selection really changes; pressing the same
    // pack twice is silent.
    const int previous = mSelected;
    mSelected = packOf(control);
    // A control that is not a pack button still clears the selection to -1, so the next pack
    // chosen always counts as a change.
    if (mSelected < 0) return false;
    if (mHint != nullptr) mHint->SetImage(HINT_TEXT_NAME[mSelected], nullptr, kWhite);
    if (mSelected != previous) {
        stopPackVoices();
        speakPack(mSelected);
    }
    return true;
}

void MenuMicroModsMenu::OnOK(const UIControl* control) {
    // The control only has to be a pack button; the popup is for mSelected, not for the control
    // itself.
    if (packOf(control) < 0) return;
    UIPlayCue("ui_select");
    updateMicroMod();
}

// With no pack selected the tables are not read and nothing opens.
void MenuMicroModsMenu::updateMicroMod() {
    if (mSelected < 0 || mSelected >= kPackNum || mUnlock == nullptr) return;
    const int state = mUnlock->GetMusicUnlockInfo(mSelected).state;
    // A damaged state opens no popup, as in UpdateControls.
    if (state < 0 || state >= kStateNum) return;
    auto* popup = new PopupMsg(mOwner);
    using Me = MenuMicroModsMenu;
    // State 0: an OK notice whose voice starts on show and stops on close.
    if (state == 0) {
        popup->mShowEvent.add(new EventDelegate<Me, PopupMsgEventArgs>(this, &Me::OnNotDownloadedShow));
        popup->mCloseEvent.add(new EventDelegate<Me, PopupMsg::CloseEventArgs>(this, &Me::OnNotDownloadedClose));
        popup->Show(kNotDownloadedText, PopupMsg::PT_OK, RA_UPDATE_RENDER, PopupMsg::MHA_LEFT);
    } else if (state == 2) {
        popup->mShowEvent.add(new EventDelegate<Me, PopupMsgEventArgs>(this, &Me::OnInUseShow));
        popup->mYesEvent.add(new EventDelegate<Me, PopupMsgEventArgs>(this, &Me::onDisableMicroMode));
        popup->Show(kInUseQuestion, PopupMsg::PT_YES_NO, RA_UPDATE_RENDER, PopupMsg::MHA_LEFT);
    } else {
        char text[256];
        std::snprintf(text, sizeof text, kUseQuestion, UnlockManager::kMusicInfo[mSelected].title);
        popup->mShowEvent.add(new EventDelegate<Me, PopupMsgEventArgs>(this, &Me::OnDownloadedShow));
        popup->mYesEvent.add(new EventDelegate<Me, PopupMsgEventArgs>(this, &Me::onEnableMicroMod));
        popup->Show(text, PopupMsg::PT_YES_NO, RA_UPDATE_RENDER, PopupMsg::MHA_LEFT);
    }
}

void MenuMicroModsMenu::OnNotDownloadedShow(PopupMsgEventArgs&) {
    if (audio() != nullptr) audio()->PlaySoundCue(VoiceNotDownloaded);
}

void MenuMicroModsMenu::OnNotDownloadedClose(PopupMsg::CloseEventArgs&) {
    if (audio() != nullptr) audio()->StopSoundCue(VoiceNotDownloaded, Fixed());
}

void MenuMicroModsMenu::onEnableMicroMod(PopupMsgEventArgs&) {
    // Reads mSelected when the answer comes, so it acts on the pack selected at that moment.
    if (mSelected < 0 || mSelected >= kPackNum || mUnlock == nullptr) return;
    mUnlock->UnlockMusic(mSelected, true);
    UpdateControls();
    CheckMicroModInUseBadge();
    // Plays the name, then On, as one sequence, so input waits until both cues finish.
    speak({VoiceMMName[mSelected], VoiceOn});
}

void MenuMicroModsMenu::onDisableMicroMode(PopupMsgEventArgs&) {
    if (mSelected < 0 || mSelected >= kPackNum || mUnlock == nullptr) return;
    mUnlock->UnlockMusic(mSelected, false);
    UpdateControls();
    // Plays the name, then Off, as one sequence, blocking input as enabling does.
    speak({VoiceMMName[mSelected], VoiceOff});
}

void MenuMicroModsMenu::CheckMicroModInUseBadge() {
    BadgeRecord* badges = getRecord<BadgeRecord>();
    // The badge is issued only once; later enables find it already issued.
    if (badges != nullptr && !badges->isBadgeIssued(BADGE_USED_MICROMOD)) badges->issueBadge(BADGE_USED_MICROMOD);
}

UIControl* MenuMicroModsMenu::neighbour(int direction) const {
    UIControl* focus = mDialog != nullptr ? mDialog->GetFocusControl() : nullptr;
    if (focus == nullptr) return nullptr;
    // The focused control's navigation ID in that direction names the neighbour; direction is
    // UI_NAV_LEFT or UI_NAV_RIGHT here.
    return mDialog->GetControl(focus->GetNavigationID(static_cast<UI_NAVIGATION_DIR>(direction)));
}

bool MenuMicroModsMenu::InputMsgHandler(const InputMessage& msg) {
    // While a sequence plays the message is consumed and BaseMenu never sees it.
    if (voicePlaying()) return true;
    if (msg.type == IMT_KEY_DOWN) {
        switch (msg.keys) {
            case BUTTON_A: OnOK(mDialog != nullptr ? mDialog->GetFocusControl() : nullptr); break;
            case BUTTON_RIGHT:
            case BUTTON_LEFT:
                // With no neighbour the selection stays; a neighbour that is not a pack clears it.
                // The move cue plays in every case.
                SetHintText(neighbour(msg.keys == BUTTON_RIGHT ? UI_NAV_RIGHT : UI_NAV_LEFT));
                UIPlayCue("ui_move_1");
                break;
            case BUTTON_B: OnBack(); break;
            case BUTTON_HINT: speak({VoiceHint}); break;
            default: break;
        }
    }
    // Every message that was not swallowed also goes to BaseMenu, including keys handled above.
    return BaseMenu::InputMsgHandler(msg);
}

void MenuMicroModsMenu::EventHandler(unsigned int event, UIControl* control, void*) {
    // Events are dropped while a sequence plays, as keys are.
    if (voicePlaying() || control == nullptr) return;
    if (event == kUIEventClicked) {
        // A click acts on the clicked control without calling SetHintText first.
        OnOK(control);
    } else if (event == kUIEventPressed) {
        // The move cue plays only when a pack button was pressed.
        if (SetHintText(control)) UIPlayCue("ui_move_1");
        // These buttons act on the focused control, which OnOK accepts only if it is a pack.
        if (control->IsName("btn_ok") || control->IsName("hintButton"))
            OnOK(mDialog != nullptr ? mDialog->GetFocusControl() : nullptr);
        else if (control->IsName("btn_back")) OnBack();
    }
}

bool MenuMicroModsMenu::CanPopupQuery() { return !voicePlaying(); }

void MenuMicroModsMenu::OnBack() {
    PopMenuScene(mOwner);
    UIPlayCue("ui_cancel");
}

bool MenuMicroModsMenu::Update(Fixed dt) {
    BaseMenu::Update(dt);
    if (mBubbles != nullptr) mBubbles->Update(dt);
    return true;
}

void MenuMicroModsMenu::Render() {
    if (mDialog == nullptr) return;
    mDialog->OnRender(0);
    // Bubbles are drawn after the page, over it.
    if (mBubbles != nullptr) mBubbles->RenderOnPage(mDialog);
}

void MenuMicroModsMenu::ExitScene() {
    // Control pointers are cleared here and found again by InitControls on the next entry.
    mHint = nullptr;
    for (UIImageButton*& button : mButtons) button = nullptr;
    delete mBubbles;
    mBubbles = nullptr;
    // Stops the pack-name cues started by speakPack.
    stopPackVoices();
    BaseMenu::ExitScene();
}

}  // namespace XGUI
