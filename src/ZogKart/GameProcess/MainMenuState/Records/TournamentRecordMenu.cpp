// The player statistics page: reading the statistics, filling the rows,
// the row voices, the keys and the links.
#include "ZogKart/GameProcess/MainMenuState/Records/TournamentRecordMenu.h"

#include <cstdio>

#include "General/InputSystem/InputManager.h"
#include "General/XGUI/UIButton.h"
#include "General/XGUI/UICue.h"
#include "General/XGUI/UIStatic.h"
#include "ZogKart/GameObjects/MenuTemplates/MenuPageControls.h"
#include "ZogKart/GameObjects/MenuTemplates/TextPlacement.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerStatistic.h"
#include "ZogKart/GameObjects/PlayerProfile/StatisticTypes.h"
#include "ZogKart/GameProcess/MainMenuState/MenuShared/MainMenuSceneID.h"
#include "ZogKart/GameProcess/MainMenuState/MenuShared/RaceChoiceTables.h"
#include "ZogKart/GameProcess/MainMenuState/Records/RecordRows.h"

namespace XGUI {

namespace {

// The screen name passed with every control lookup on this page.
const char kScreenInTournamentRecordMenu[] = "TournamentRecordMenu";
// The key code set as the back button's shortcut in EnterScene.
const int kKeyB = 32;

struct RowTitle {
    const char* text;
    const char* voice;
};
// Row order is total play time, track, character, answer run. InitLabels fills values[0..3] in
// this order, and TouchDown speaks a name for rows 1 and 2 only.
const RowTitle RECORD_TITLE[TournamentRecordMenu::kRowCount] = {
    {"Total Play Time", "h_BN_TotalPlayTime_1"},
    {"Most Played Track", "h_BN_MostPlayedTrack_1"},
    {"Most Played Character", "h_BN_MostPlayedCharacter_1"},
    {"Most CAs In A Row", "h_BN_MostCorrectAnswersInARow_1"}};
struct RowControls {
    const char* title;
    const char* value;
};
const RowControls RECORD_CONTROLS[TournamentRecordMenu::kRowCount] = {
    {"totalplaytime", "totalplaytime_label"},
    {"mostplayedrace", "mostplayedrace_label"},
    {"mostplayedcharacter", "mostplayedcharacter_label"},
    {"mostcasinarow", "mostcasinarow_label"}};

// The page's own driver names; the voices are the kart page's name lines.
struct CharacterName {
    const char* name;
    const char* voice;
};
// Indexed by mMostPlayedDriver whenever that is not -1.
const CharacterName CHARACTER_NAME[race_choice::kDriverCount] = {
    {"Hemlund", race_choice::KartVoice[0]},   {"Dorvs", race_choice::KartVoice[1]},
    {"Tellowarp", race_choice::KartVoice[2]}, {"Duvo", race_choice::KartVoice[3]},
    {"Grivelot", race_choice::KartVoice[4]},  {"Quorinzog", race_choice::KartVoice[5]},
    {"Morva", race_choice::KartVoice[6]}};

// A page that has not loaded gives no focus, which rowOf and OnOK treat as no row and no link.
UIControl* focusOf(const UIDialog* page) { return page != nullptr ? page->GetFocusControl() : nullptr; }

}  // namespace

TournamentRecordMenu::TournamentRecordMenu(GameState* owner) : BaseMenu(owner) { mPageFile = kPageFile; }

TournamentRecordMenu::~TournamentRecordMenu() = default;

// Init reads the statistics on every entry, so coming back from a records page shows current
// values. The OK button is looked up after Init, so it is not yet known while the rows are filled.
void TournamentRecordMenu::EnterScene(RDataStreamShell& params) {
    BaseMenu::EnterScene(params);
    Init();
    mOKButton = FindPageControl(mDialog, "btn_ok", kScreenInTournamentRecordMenu);
    if (UIControl* back = FindPageControl(mDialog, "btn_back", kScreenInTournamentRecordMenu))
        back->shortcutKey() = kKeyB;
}

// The data comes before the labels because InitLabels prints the members that InitData sets.
void TournamentRecordMenu::Init() {
    InitData();
    InitLabels();
}

// A driver never raced with and a track without a finished race are none.
void TournamentRecordMenu::InitData() {
    mTotalPlayTime = 0;
    // -1 marks no driver and no track; the labels show NotAvailable for these.
    mMostPlayedDriver = mMostPlayedTrack = -1;
    mMostCAsInARow = 0;
    const PlayerStatistic* stats = getRecord<PlayerStatistic>();
    if (stats == nullptr) return;
    mTotalPlayTime = stats->value<int32_t>(PlayerStatistic::PLAY_TIME);
    const int driver = stats->value<int32_t>(PlayerStatistic::FAVOURITE_DRIVER);
    const auto& finished = stats->value<AllCharacterInfos>(PlayerStatistic::CHARACTER_FINISHED);
    // A favourite driver counts only when in range and finished with at least once. For example,
    // favourite 3 with finished[3] equal to 0 stays -1.
    if (driver >= 0 && driver < kStatDriverNum && finished.finished[driver] != 0) mMostPlayedDriver = driver;
    const int track = stats->value<int32_t>(PlayerStatistic::MOST_RACED_TRACK);
    const auto& tracks = stats->value<AllTrackInfos>(PlayerStatistic::TRACK_INFOS);
    // The most raced track counts only when in range and its neverRaced flag is 0.
    if (track >= 0 && track < kStatTrackNum && tracks.track[track].neverRaced == 0) mMostPlayedTrack = track;
    mMostCAsInARow = stats->value<int32_t>(PlayerStatistic::LONGEST_CA_RUN);
}

void TournamentRecordMenu::InitLabels() {
    // The value labels are kept only for this call; only the titles are stored, for rowOf and the
    // row voices.
    UIStatic* values[kRowCount] = {};
    for (int row = 0; row < kRowCount; ++row) {
        mTitles[row] = record_rows::FindRowLabel(mDialog, RECORD_CONTROLS[row].title, kScreenInTournamentRecordMenu);
        if (mTitles[row] != nullptr) mTitles[row]->SetText(RECORD_TITLE[row].text);
        record_rows::StyleTitle(mTitles[row]);
        values[row] = record_rows::FindRowLabel(mDialog, RECORD_CONTROLS[row].value, kScreenInTournamentRecordMenu);
        record_rows::StyleValue(values[row]);
    }
    char text[32];
    if (values[0] != nullptr) {
        record_rows::ConvertToTimeStr(mTotalPlayTime, text, sizeof text);
        values[0]->SetText(text);
    }
    if (values[2] != nullptr)
        values[2]->SetText(mMostPlayedDriver >= 0 ? CHARACTER_NAME[mMostPlayedDriver].name : NotAvailable);
    // The track row is filled through fillTrackName because a long name can widen and move its
    // label.
    if (values[1] != nullptr) fillTrackName(values[1]);
    if (values[3] != nullptr) {
        // The longest run of right answers is printed as a plain number; 0 is shown as "0".
        std::snprintf(text, sizeof text, "%d", mMostCAsInARow);
        values[3]->SetText(text);
    }
}

// A name wider than its label widens the label to the name plus 10 and
// moves it left by the overflow less 10, never left of x 10.
void TournamentRecordMenu::fillTrackName(UIStatic* value) {
    // The shown name is the track's entry in TRACK_NAMES, or "None" when mMostPlayedTrack is -1.
    const char* name = mMostPlayedTrack >= 0 ? race_choice::TRACK_NAMES[mMostPlayedTrack] : NotAvailable;
    value->SetText(name);
    text_placement::WidenLeftForText(value, name);
}

void TournamentRecordMenu::TouchDown(UIControl* title, int row) {
    if (row < 0 || row >= kRowCount) return;
    // Every row voice hides OK; Update shows it again once a link picture has the focus.
    if (mOKButton != nullptr) mOKButton->setState(UI_STATE_HIDDEN);
    const char* name = nullptr;
    const char* reverse = nullptr;
    if (row == 1 && mMostPlayedTrack >= 0) {
        // Backwards tracks share the name voice of the forward track with the same remainder, and
        // VoiceReverse follows it. For example, track ETRACK_FIRST_BACKWARDS + k speaks name voice
        // k, then the reverse line.
        name = race_choice::VoiceTrackName[mMostPlayedTrack % ETRACK_FIRST_BACKWARDS];
        if (mMostPlayedTrack >= ETRACK_FIRST_BACKWARDS) reverse = race_choice::VoiceReverse;
    } else if (row == 2 && mMostPlayedDriver >= 0) {
        name = CHARACTER_NAME[mMostPlayedDriver].voice;
    }
    // Rows 0 and 3, and rows with no track or driver, speak only their title; PlayRowVoice drops
    // the null lines.
    mVoiceSequence = record_rows::PlayRowVoice(title, mVoiceSequence, {RECORD_TITLE[row].voice, name, reverse});
}

// Only the four stored title controls map to a row, so focus on a link picture or a button gives
// -1.
int TournamentRecordMenu::rowOf(const UIControl* control) const {
    if (control == nullptr) return -1;
    for (int row = 0; row < kRowCount; ++row)
        if (mTitles[row] == control) return row;
    return -1;
}

bool TournamentRecordMenu::Update(Fixed dt) {
    for (int row = 0; row < kRowCount; ++row)
        if (mTitles[row] != nullptr && mTitles[row]->IsClicked()) TouchDown(mTitles[row], row);
    // Restores the hidden OK button only while "cup_image" or "race_image" has the focus, so OK
    // appears only when it would open a page.
    if (mOKButton != nullptr && !mOKButton->isVisible()) {
        const UIControl* focus = focusOf(mDialog);
        if (focus != nullptr && (focus->IsName("cup_image") || focus->IsName("race_image")))
            mOKButton->setState(UI_STATE_NORMAL);
    }
    return BaseMenu::Update(dt);
}

bool TournamentRecordMenu::InputMsgHandler(const InputMessage& msg) {
    if (msg.type == IMT_KEY_DOWN) {
        UIControl* focus = focusOf(mDialog);
        const int row = rowOf(focus);
        switch (msg.keys) {
            case BUTTON_UP:
                // Up and down wrap through the four rows. For example, up from row 0 gives (0 + 3)
                // % 4 = 3, and down from row 3 gives 0. The move cue plays even when the focus is
                // not on a title.
                if (row >= 0) TouchDown(mTitles[(row + kRowCount - 1) % kRowCount], (row + kRowCount - 1) % kRowCount);
                UIPlayCue("ui_move_1");
                break;
            case BUTTON_DOWN:
                if (row >= 0) TouchDown(mTitles[(row + 1) % kRowCount], (row + 1) % kRowCount);
                UIPlayCue("ui_move_1");
                break;
            // A acts on the focused control, so it opens a records page only while a link picture
            // has the focus.
            case BUTTON_A: OnOK(focus); break;
            case BUTTON_HINT: UIPlayCue("ui_invalid"); break;
            default: break;
        }
    }
    return BaseMenu::InputMsgHandler(msg);
}

void TournamentRecordMenu::EventHandler(unsigned int event, UIControl* control, void*) {
    if (control == nullptr) return;
    // A clicked control is passed straight to OnOK, so clicking a link picture opens its page.
    if (event == kUIEventClicked) {
        OnOK(control);
    } else if (event == kUIEventPressed) {
        // A press on OK acts on the focused control, not on the button itself; a press on any
        // other control only plays the move cue.
        if (control->IsName("btn_ok")) OnOK(focusOf(mDialog));
        else if (control->IsName("btn_back")) OnBack();
        else UIPlayCue("ui_move_1");
    }
}

void TournamentRecordMenu::OnOK(const UIControl* control) {
    GameState* state = mOwner;
    // Only the two link names push a scene; "ui_select" plays for every control, including null.
    if (control != nullptr && state != nullptr) {
        if (control->IsName("cup_image")) state->PushScene(EMMS_CUP_RECORD, RA_NONE, nullptr, nullptr);
        else if (control->IsName("race_image")) state->PushScene(EMMS_RACE_RECORD, RA_NONE, nullptr, nullptr);
    }
    UIPlayCue("ui_select");
}

void TournamentRecordMenu::OnBack() {
    // Pops this scene off the owner's menu stack, then plays the cancel cue.
    PopMenuScene(mOwner);
    UIPlayCue("ui_cancel");
}

}  // namespace XGUI
