// The track records page: the listed tracks, showing a track, paging, the
// row voices, keys and events.
#include "ZogKart/GameProcess/MainMenuState/Records/RaceRecordMenu.h"

#include <cstdio>

#include "General/InputSystem/InputManager.h"
#include "General/XGUI/UIButton.h"
#include "General/XGUI/UICue.h"
#include "General/XGUI/UIImage.h"
#include "General/XGUI/UIStatic.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "ZogKart/GameObjects/MenuTemplates/MenuPageControls.h"
#include "ZogKart/GameObjects/MenuTemplates/TextPlacement.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerStatistic.h"
#include "ZogKart/GameObjects/PlayerProfile/RecordedTime.h"
#include "ZogKart/GameObjects/PlayerProfile/StatisticTypes.h"
#include "ZogKart/GameObjects/PlayerProfile/UnlockManager.h"
#include "ZogKart/GameProcess/MainMenuState/MenuShared/RaceChoiceTables.h"
#include "ZogKart/GameProcess/MainMenuState/Records/RecordRows.h"

namespace XGUI {

namespace {

const char kScreenInRaceRecordMenu[] = "RaceRecordMenu";
const int kFifthCup = 4;

struct RecordName {
    const char* title;
    const char* voice;
    const char* achieved;
};
// Indexed by row. Row 2 has an empty "achieved" string, which TouchDown never uses, because only
// the first two rows speak a driver.
const RecordName RECORD_NAME[RaceRecordMenu::kRowCount] = {
    {"Best Time: ", "h_BN_BestTime_1", "h_BN_AchievedBy_1"},
    {"Best Lap: ", "h_BN_BestLap_1", "h_BN_AchievedBy_1"},
    {"Total Correct Answer: ", "h_BN_TotalCorrectAnswers_1", ""}};
struct RecordControls {
    const char* title;
    const char* value;
    const char* driver;
};
const RecordControls RECORD_CONSTROLS[RaceRecordMenu::kRowCount] = {
    {"best_time", "best_time_label", "best_time_image"},
    {"best_lap", "best_lap_label", "best_lap_image"},
    {"total_correct_answer", "total_correct_answer_label", "total_correct_answer_image"}};

// A driver index outside 0..kDriverCount-1 gives null, so no driver voice is added.
const char* driverVoiceInRaceRecordMenu(int driver) {
    return driver >= 0 && driver < race_choice::kDriverCount ? race_choice::KartVoice[driver] : nullptr;
}

// Null when there is no PlayerStatistic record or the track is outside 0..kStatTrackNum-1.
const TrackRecord* trackInfo(int track) {
    const PlayerStatistic* stats = getRecord<PlayerStatistic>();
    if (stats == nullptr || track < 0 || track >= kStatTrackNum) return nullptr;
    return &stats->value<AllTrackInfos>(PlayerStatistic::TRACK_INFOS).track[track];
}

}  // namespace

RaceRecordMenu::RaceRecordMenu(GameState* owner) : RecordPageMenu(owner) { mPageFile = kPageFile; }

RaceRecordMenu::~RaceRecordMenu() = default;

void RaceRecordMenu::EnterScene(RDataStreamShell& params) {
    BaseMenu::EnterScene(params);
    InitControls();
    UpdateControls();
}

void RaceRecordMenu::InitControls() {
    mLeft = FindPageControl(mDialog, "btn_left", kScreenInRaceRecordMenu);
    mRight = FindPageControl(mDialog, "btn_right", kScreenInRaceRecordMenu);
    mTrackName = record_rows::FindRowLabel(mDialog, "track_name", kScreenInRaceRecordMenu);
    if (mTrackName != nullptr) {
        mTrackName->setFontId(kNameFont);
        mTrackName->setFontColor(UIControl::convertColorFromString(record_rows::kValueColour));
        mTrackName->setBorderColor(UIControl::convertColorFromString(record_rows::kValueOutline));
        // The top from the page file is kept, so each UpdateControls lifts the name from the same
        // starting point.
        mTrackNameTop = mTrackName->GetPosY();
    }
    for (int row = 0; row < kRowCount; ++row) {
        mTitles[row] = record_rows::FindRowLabel(mDialog, RECORD_CONSTROLS[row].title, kScreenInRaceRecordMenu);
        if (mTitles[row] != nullptr) mTitles[row]->SetText(RECORD_NAME[row].title);
        record_rows::StyleTitle(mTitles[row]);
        mValues[row] = record_rows::FindRowLabel(mDialog, RECORD_CONSTROLS[row].value, kScreenInRaceRecordMenu);
        record_rows::StyleValue(mValues[row]);
        mDrivers[row] =
            dynamic_cast<UIImage*>(FindPageControl(mDialog, RECORD_CONSTROLS[row].driver, kScreenInRaceRecordMenu));
    }
    UnlockManager* unlocks = getRecord<UnlockManager>();
    // Every track is listed unless an UnlockManager exists and TournamentCupInfo(kFifthCup)
    // returns 1.
    mAllTracksListed = !(unlocks != nullptr && unlocks->TournamentCupInfo(kFifthCup) == 1);
    // Page count trace: when not all tracks are listed it starts at 12, and each expansion track
    // already raced is left out of mSkipped and adds a page. Two raced tracks give 14 pages.
    mPageCount = mAllTracksListed ? race_choice::kRaceTrackCount : 12;
    for (int i = 0; i < 4; ++i) {
        const TrackRecord* info = trackInfo(kExpansionTracks[i]);
        const bool raced = info != nullptr && info->neverRaced == 0;
        if (!raced || mAllTracksListed) {
            // When all tracks are listed, every expansion track is still stored here, but
            // skipped() ignores the list.
            mSkipped[i] = kExpansionTracks[i];
        } else {
            mSkipped[i] = -1;
            ++mPageCount;
        }
    }
    // mPageIndex is kept between visits, so it is pulled back when the count shrank. An index of
    // 14 with 12 pages becomes 11.
    if (mPageIndex >= mPageCount) mPageIndex = mPageCount - 1;
}

bool RaceRecordMenu::skipped(int track) const {
    if (mAllTracksListed) return false;
    for (int s : mSkipped)
        if (s == track) return true;
    return false;
}

int RaceRecordMenu::step(int track, int direction) const {
    // Moves at least one track, then keeps going past skipped tracks. It stops at track 0 or
    // kRaceTrackCount-1 even if that track is skipped.
    do track += direction;
    while (skipped(track) && track > 0 && track < race_choice::kRaceTrackCount - 1);
    return track;
}

void RaceRecordMenu::UpdateControls() {
    record_rows::ShowArrows(mLeft, mRight, CanLeft(), CanRight());
    const TrackRecord* info = trackInfo(mTrack);
    // A track counts as having a record only when its statistics exist and neverRaced is 0.
    mHasRecord = info != nullptr && info->neverRaced == 0;
    if (mTrackName != nullptr && mTrack >= 0 && mTrack < ETRACK_COUNT) {
        const char* name = EachTrackNames[mTrack];
        // Lifted so that the wrapped lines end at the page-file bottom.
        text_placement::LiftToWrappedBottom(mTrackName, mTrackNameTop, name);
        mTrackName->SetText(name);
    }
    if (!mHasRecord) {
        // Only the two time rows have driver pictures to hide. The values fall back to the
        // invalid-time and invalid-number texts.
        for (UIImage* picture : {mDrivers[0], mDrivers[1]})
            if (picture != nullptr) picture->setState(UI_STATE_HIDDEN);
        if (mValues[0] != nullptr) mValues[0]->SetText(record_rows::INVALIDTIMESTR);
        if (mValues[1] != nullptr) mValues[1]->SetText(record_rows::INVALIDTIMESTR);
        if (mValues[2] != nullptr) mValues[2]->SetText(record_rows::INVALIDNUMBERSTR);
        return;
    }
    record_rows::ShowRecordTime(mValues[0], mDrivers[0], info->bestRaceTime, info->bestRaceDriver);
    record_rows::ShowRecordTime(mValues[1], mDrivers[1], info->bestLapTime, info->bestLapDriver);
    char text[32];
    if (mValues[2] != nullptr) {
        std::snprintf(text, sizeof text, "%d", info->correctAnswers);
        mValues[2]->SetText(text);
    }
    // The drivers are kept for TouchDown's voices. With no record they keep older values, but
    // TouchDown then adds no driver.
    mBestTimeDriver = info->bestRaceDriver;
    mBestLapDriver = info->bestLapDriver;
}

void RaceRecordMenu::OnRight() {
    if (!CanRight()) return;
    // With every track listed the step is plain plus or minus one. Otherwise step() skips tracks,
    // while the page index moves by one page either way.
    mTrack = mAllTracksListed ? mTrack + 1 : step(mTrack, 1);
    ++mPageIndex;
    record_rows::MarkStep(mLeft, mRight, true);
    UpdateControls();
    UIPlayCue("ui_move_1");
}

void RaceRecordMenu::OnLeft() {
    if (!CanLeft()) return;
    mTrack = mAllTracksListed ? mTrack - 1 : step(mTrack, -1);
    --mPageIndex;
    record_rows::MarkStep(mLeft, mRight, false);
    UpdateControls();
    UIPlayCue("ui_move_1");
}

void RaceRecordMenu::TouchDown(UIControl* title, int row) {
    if (row < 0 || row >= kRowCount) return;
    const TrackRecord* info = trackInfo(mTrack);
    // Only the two time rows with a recorded time add "achieved by" and the driver's voice. The
    // answer row speaks its title alone.
    const bool record =
        mHasRecord && info != nullptr && row < 2 && IsRecordedTime(row == 0 ? info->bestRaceTime : info->bestLapTime);
    const char* achieved = record ? RECORD_NAME[row].achieved : nullptr;
    const char* driver = record ? driverVoiceInRaceRecordMenu(row == 0 ? mBestTimeDriver : mBestLapDriver) : nullptr;
    // The previous sequence id is passed in and the new one is kept for the next touch.
    mVoiceSequence = record_rows::PlayRowVoice(title, mVoiceSequence, {RECORD_NAME[row].voice, achieved, driver});
}

}  // namespace XGUI
