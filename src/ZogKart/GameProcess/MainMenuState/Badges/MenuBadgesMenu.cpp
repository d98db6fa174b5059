// The badge list: building the star pages from the badge record, the labels
// and voices of the focused badge, the hint and first-visit voices, paging,
// the back button and the bubbles.
#include "ZogKart/GameProcess/MainMenuState/Badges/MenuBadgesMenu.h"

#include <cstdio>
#include <string>

#include "General/Audio/AudioDevice.h"
#include "General/InputSystem/InputManager.h"
#include "General/XGUI/UIContainer.h"
#include "General/XGUI/UICue.h"
#include "General/XGUI/UIImageButton.h"
#include "General/XGUI/UIStatic.h"
#include "ZogKart/GameObjects/Badges/BadgeInfoTable.h"
#include "ZogKart/GameObjects/MenuTemplates/BubbleAnimation.h"
#include "ZogKart/GameObjects/MenuTemplates/MenuPageControls.h"
#include "ZogKart/GameObjects/PlayerProfile/BadgeRecord.h"
#include "ZogKart/GameObjects/PlayerProfile/PageVisitRec.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"
#include "ZogKart/GameProcess/MainMenuState/Badges/BadgeVoiceData.h"

namespace XGUI {

namespace {

const char kScreen[] = "MenuBadgesMenu";
// These are the shortcut values given to the left arrow, the right arrow and the back button
// through setHotKey.
const int kKeyLeft = 4, kKeyRight = 8, kKeyB = 32;
const unsigned kWhite = 0xFFFFFFFF;
const unsigned kLabelColour = 0xFF10FFFF, kLabelBorder = 0xFF8B1A64;
const unsigned kBadgeNameFont = 22, kConditionFont = 28;

// A missing control is skipped, so pages that lack an arrow or the back button still load.
void setHotKey(UIControl* control, int key) {
    if (control != nullptr) control->shortcutKey() = key;
}

// A label of the page with its font and colours, or null (traced).
UIStatic* takeLabel(const UIDialog* page, const char* name, unsigned font) {
    // The dynamic_cast gives null when the found control is not a UIStatic, so callers must allow
    // for a null label.
    auto* label = dynamic_cast<UIStatic*>(FindPageControl(page, name, kScreen));
    if (label == nullptr) return nullptr;
    label->setFontId(font);
    label->setFontColor(kLabelColour);
    label->setBorderColor(kLabelBorder);
    return label;
}

}  // namespace

// The badges stay in identity order until Init sorts them from the badge record.
MenuBadgesMenu::MenuBadgesMenu(GameState* owner) : MenuListMenu(owner) {
    mPageFile = kPageFile;
    for (int i = 0; i < kBadgeNum; ++i) mSortedBadges[i] = i;
}

MenuBadgesMenu::~MenuBadgesMenu() { delete mBubbles; }

int MenuBadgesMenu::speak(const char* cue) {
    // Without an audio device the id is 0. hintPlaying and stopBadgeVoice treat 0 as no sequence.
    if (!AudioDevice::sExists()) return 0;
    return AudioDevice::sInstance()->playAsSequence(cue);
}

bool MenuBadgesMenu::hintPlaying() const {
    // The hint counts as playing only while its sequence id is live on the device. After that,
    // input and events pass through again.
    return mHintVoice != 0 && AudioDevice::sExists() && AudioDevice::sInstance()->isSequencePlaying(mHintVoice);
}

void MenuBadgesMenu::stopBadgeVoice() {
    if (mBadgeVoice != 0 && AudioDevice::sExists()) AudioDevice::sInstance()->stopPlaySequence(mBadgeVoice);
}

void MenuBadgesMenu::StopAllPossibleVoices() { stopBadgeVoice(); }

void MenuBadgesMenu::EnterScene(RDataStreamShell& params) {
    BaseMenu::EnterScene(params);
    // Any bubbles left from an earlier entry are freed before new ones start.
    delete mBubbles;
    mBubbles = new BubbleAnimation;
    mBubbles->StartAnimation();
    Init();
    setHotKey(mDialog->GetControl("btn_back"), kKeyB);
    PageVisitRec* visits = getRecord<PageVisitRec>();
    // When the visit record answers true for the badges page, the badge voice stops and the
    // introduction plays as the hint voice. That blocks input until it ends.
    if (visits != nullptr && visits->visit(PageVisitRec::VISIT_BADGES)) {
        stopBadgeVoice();
        mHintVoice = speak(BadgeVoiceData::FirstEnterVoice);
    }
}

void MenuBadgesMenu::Init() {
    mPageCount = kPageNum;
    InitSpace();
    for (int i = 0; i < kPageNum; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "Layer%d", i + 1);
        // The containers Layer1 to Layer5 fill mPages[0] to mPages[4]. A missing one stays null,
        // and fillStars skips its stars.
        mPages[i] = dynamic_cast<UIContainer*>(FindPageControl(mDialog, name, kScreen));
    }
    InitOriginalLeftTop();
    // Without a badge record, the identity order from the constructor stays.
    if (BadgeRecord* badges = getRecord<BadgeRecord>()) badges->sort(mSortedBadges);
    mLeftArrow = FindPageControl(mDialog, "btn_left1", kScreen);
    mRightArrow = FindPageControl(mDialog, "btn_right1", kScreen);
    mCurPage = 0;
    setHotKey(mLeftArrow, kKeyLeft);
    setHotKey(mRightArrow, kKeyRight);
    // fillStars needs both the sorted order and the pages found above.
    fillStars();
    mBadgeName = takeLabel(mDialog, "badge_name", kBadgeNameFont);
    mBadgeNameBg = FindPageControl(mDialog, "badge_name_bg", kScreen);
    mConditionName = takeLabel(mDialog, "condition_name", kConditionFont);
    // No interface cue plays on entry; only the focused badge's voice plays.
    UpdateText(false);
    setHotKey(mDialog->GetControl("btn_back"), kKeyB);
}

// Sorted position p goes to the pages in order: child 1 upwards of page 0,
// then page 1, and so on.
void MenuBadgesMenu::fillStars() {
    const BadgeRecord* record = getRecord<BadgeRecord>();
    int position = 0;
    for (int page = 0; page < kPageNum; ++page) {
        // The position advances even for a missing star, so later stars keep their slots; page 1's
        // first child is position 8. The page counts 8+7+7+8+7 add up to the 37 badges.
        for (int child = 1; child <= BADGE_NUM_IN_PAGE[page]; ++child, ++position) {
            UIContainer* grid = mPages[page];
            auto* star = grid != nullptr ? dynamic_cast<UIImageButton*>(grid->GetControl(child)) : nullptr;
            if (star == nullptr) continue;
            const int badge = mSortedBadges[position];
            const bool earned = record != nullptr && record->isBadgeIssued(static_cast<BadgeID>(badge));
            char normal[64];
            // The badge number fills the two-digit slot, so badge 5 gives badgesd05.tga.
            std::snprintf(normal, sizeof normal, kEarnedNormal, badge);
            star->DisableFallDown();
            star->SetNormalImage(earned ? normal : kLockedNormal, nullptr, kWhite);
            star->SetFocusImage(earned ? kEarnedFocus : kLockedFocus, nullptr, kWhite);
            star->SetPressedImage(earned ? kEarnedFocus : kLockedFocus, nullptr, kWhite);
        }
    }
}

int MenuBadgesMenu::BadgeOfControl(const UIControl* control) const {
    if (control == nullptr) return -1;
    const GUIControlID id = control->GetID();
    // Only a star passes this check: parentId is the page, and subId is the child from 1 to that
    // page's count. The arrows and the back button give -1.
    if (id.parentId < 0 || id.parentId >= kPageNum || id.subId < 1 || id.subId > BADGE_NUM_IN_PAGE[id.parentId])
        return -1;
    int position = id.subId - 1;
    // This is the inverse of fillStars: parentId 2 and subId 3 give 2 + 8 + 7 = position 17.
    for (int page = 0; page < id.parentId; ++page) position += BADGE_NUM_IN_PAGE[page];
    return mSortedBadges[position];
}

// A focused control that is no star (the back button, the arrows) leaves
// the labels and the voice as they are.
void MenuBadgesMenu::UpdateText(bool sound) {
    const int badge = BadgeOfControl(mDialog != nullptr ? mDialog->GetFocusControl() : nullptr);
    if (badge < 0) return;
    const BadgeInfo info = badgeInfoRow(static_cast<BadgeID>(badge));
    if (mConditionName != nullptr) mConditionName->SetText(info.condition);
    if (mBadgeName != nullptr) mBadgeName->SetText(info.title);
    // The previous badge voice is stopped so that two voices never overlap.
    stopBadgeVoice();
    const BadgeRecord* record = getRecord<BadgeRecord>();
    if (record != nullptr && record->isBadgeIssued(static_cast<BadgeID>(badge))) {
        mBadgeVoice = speak(BadgeVoiceData::titleVoice(badge).c_str());
        // An earned badge gets the select cue, and one still to earn gets the cancel cue.
        if (sound) UIPlayCue("ui_select");
    } else {
        mBadgeVoice = speak(BadgeVoiceData::conditionVoice(badge).c_str());
        if (sound) UIPlayCue("ui_cancel");
    }
}

void MenuBadgesMenu::ProcessAfterTurn() {
    // The focus goes to the first star of the current page after a turn.
    UIContainer* page = mPages != nullptr ? mPages[mCurPage] : nullptr;
    UIControl* first = page != nullptr ? page->GetControl(1) : nullptr;
    if (first != nullptr) mDialog->RequestFocus(first);
    UpdateText(true);
}

// Only a press of the back button leaves: its click that follows must not
// pop a second page.
void MenuBadgesMenu::EventHandler(unsigned int event, UIControl* control, void* data) {
    // While the hint speaks, events are ignored entirely, including the base list handling.
    if (hintPlaying()) return;
    MenuListMenu::EventHandler(event, control, data);
    if (control == nullptr) return;
    if (control->IsName("btn_back")) {
        if (event == kUIEventPressed) OnBack();
    } else if (control == mLeftArrow) {
        // Pressing one arrow puts the other back to normal, so both do not show as pressed.
        if (mRightArrow != nullptr) mRightArrow->setState(UI_STATE_NORMAL);
    } else if (control == mRightArrow) {
        if (mLeftArrow != nullptr) mLeftArrow->setState(UI_STATE_NORMAL);
    } else if (event == kUIEventPressed) {
        UpdateText(true);
    }
}

bool MenuBadgesMenu::InputMsgHandler(const InputMessage& msg) {
    // Answering true swallows the message while the hint speaks.
    if (hintPlaying()) return true;
    if (msg.type == IMT_KEY_DOWN && msg.keys == BUTTON_HINT) {
        stopBadgeVoice();
        mHintVoice = speak(BadgeVoiceData::HintVoice);
    }
    return MenuListMenu::InputMsgHandler(msg);
}

void MenuBadgesMenu::OnBack() {
    PopMenuScene(mOwner);
    UIPlayCue("ui_cancel");
}

// A popup is refused while the hint speaks. Otherwise the badge voice stops first.
bool MenuBadgesMenu::CanPopupQuery() {
    if (hintPlaying()) return false;
    stopBadgeVoice();
    return true;
}

bool MenuBadgesMenu::Update(Fixed dt) {
    MenuListMenu::Update(dt);
    if (mBubbles != nullptr) mBubbles->Update(dt);
    return true;
}

void MenuBadgesMenu::Render() {
    if (mDialog == nullptr) return;
    mDialog->OnRender(0);
    if (mBubbles != nullptr) mBubbles->RenderOnPage(mDialog);
}

void MenuBadgesMenu::ExitScene() {
    delete mBubbles;
    mBubbles = nullptr;
    // The label pointers are cleared so that none outlives the page they came from.
    mBadgeName = nullptr;
    mBadgeNameBg = nullptr;
    mConditionName = nullptr;
    BaseMenu::ExitScene();
    ReleaseSpace();
    stopBadgeVoice();
}

}  // namespace XGUI
