// The cup records page: the cup count, the controls, showing a cup,
// paging, the row voices, keys and events.
#include "ZogKart/GameProcess/MainMenuState/Records/TournamentCupRecordMenu.h"

#include <cstdio>

#include "General/InputSystem/InputManager.h"
#include "General/XGUI/UIButton.h"
#include "General/XGUI/UICue.h"
#include "General/XGUI/UIImage.h"
#include "General/XGUI/UIStatic.h"
#include "ZogKart/GameObjects/MenuTemplates/MenuPageControls.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerStatistic.h"
#include "ZogKart/GameObjects/PlayerProfile/RecordedTime.h"
#include "ZogKart/GameObjects/PlayerProfile/StatisticTypes.h"
#include "ZogKart/GameObjects/PlayerProfile/UnlockManager.h"
#include "ZogKart/GameProcess/MainMenuState/MenuShared/RaceChoiceTables.h"
#include "ZogKart/GameProcess/MainMenuState/Records/RecordRows.h"

namespace XGUI {

namespace {

// The screen name passed with every control lookup on this page.
const char kScreenInTournamentCupRecordMenu[] = "TournamentCupRecordMenu";
const unsigned kWhite = 0xFFFFFFFF;
// The zero-based index of the fifth cup, whose listing depends on its unlock state and best time.
const int kFifthCupInTournamentCupRecordMenu = 4;

// One row's words: the shown title, the title's voice line, and the line played before the
// driver's voice when a record exists.
struct RecordName {
    const char* title;
    const char* voice;
    const char* achieved;
};
// Row 0 is best time and row 1 is best ranking. UpdateControls and TouchDown rely on this same
// order for mValues, mDrivers and the driver they speak.
const RecordName RECORD_NAME[TournamentCupRecordMenu::kRowCount] = {
    {"Best Time: ", "h_BN_BestTime_1", "h_BN_AchievedBy_1"},
    {"Best Ranking: ", "h_BN_BestRanking_3", "h_BN_AchievedBy_1"}};
struct RecordControl {
    const char* title;
    const char* value;
    const char* driver;
};
// The page control names of each row's title, value and driver bubble, in the same row order as
// RECORD_NAME.
const RecordControl RECORD_CONTROL[TournamentCupRecordMenu::kRowCount] = {
    {"best_time", "best_time_label", "best_time_image"}, {"best_ranking", "best_ranking_label", "best_ranking_image"}};

// The cup name pictures, indexed by mCupIndex. InitData keeps that index below mCupCount, which is
// 4 or 5.
const char* const CUP_NAME[race_choice::kCupCount] = {"UITextureOutOfPage/mourmnament_records_cup/tambrel_cup",
                                                      "UITextureOutOfPage/mourmnament_records_cup/dorvby_rocket_cup",
                                                      "UITextureOutOfPage/mourmnament_records_cup/orva_lune_cup",
                                                      "UITextureOutOfPage/mourmnament_records_cup/velmara_cup",
                                                      "UITextureOutOfPage/mourmnament_records_cup/voskal_cup"};
// Trophies by ranking 1 to 3.
const char* const CUP_IMAGES[3] = {"UITextureOutOfPage/mourmnament_records_bcd/tourmnament_records_gamejb1",
                                   "UITextureOutOfPage/mourmnament_records_bcd/tourmnament_records_gamejb2",
                                   "UITextureOutOfPage/mourmnament_records_bcd/tourmnament_records_gamejb3"};

// Gives null for a driver outside the voice table, and PlayRowVoice then skips that line.
const char* driverVoiceInTournamentCupRecordMenu(int driver) {
    return driver >= 0 && driver < race_choice::kDriverCount ? race_choice::KartVoice[driver] : nullptr;
}

}  // namespace

TournamentCupRecordMenu::TournamentCupRecordMenu(GameState* owner) : RecordPageMenu(owner) { mPageFile = kPageFile; }

TournamentCupRecordMenu::~TournamentCupRecordMenu() = default;

// The base call comes first so that mDialog exists for InitControls. InitData runs before
// UpdateControls so the cup index is clamped before it indexes the statistics and CUP_NAME.
// mCupIndex is not reset here, so a cup set through SetCupID or shown earlier stays.
void TournamentCupRecordMenu::EnterScene(RDataStreamShell& params) {
    BaseMenu::EnterScene(params);
    InitData();
    InitControls();
    UpdateControls();
}

// A locked fifth cup that was finished once stays listed.
void TournamentCupRecordMenu::InitData() {
    UnlockManager* unlocks = getRecord<UnlockManager>();
    const PlayerStatistic* stats = getRecord<PlayerStatistic>();
    // With no unlock record the fifth cup counts as unlocked; it is locked only when
    // TournamentCupInfo returns 1.
    const bool locked = unlocks != nullptr && unlocks->TournamentCupInfo(kFifthCupInTournamentCupRecordMenu) == 1;
    // Without statistics the fifth cup counts as never finished.
    const bool finished =
        stats != nullptr &&
        stats->value<CupBestTime>(PlayerStatistic::CUP_BEST).bestTime[kFifthCupInTournamentCupRecordMenu] != 0;
    // For example, a locked, unfinished fifth cup with index 4 remembered gives a count of 4, and
    // the next line clamps the index to 3.
    mCupCount = locked && !finished ? 4 : 5;
    if (mCupIndex >= mCupCount) mCupIndex = mCupCount - 1;
    // Keeps a negative index from SetCupID inside the table.
    if (mCupIndex < 0) mCupIndex = 0;
}

// Any control missing from the page stays null; every later use checks for null first.
void TournamentCupRecordMenu::InitControls() {
    mLeft = FindPageControl(mDialog, "btn_left", kScreenInTournamentCupRecordMenu);
    mRight = FindPageControl(mDialog, "btn_right", kScreenInTournamentCupRecordMenu);
    mCupName = dynamic_cast<UIImage*>(FindPageControl(mDialog, "tambrel_cup", kScreenInTournamentCupRecordMenu));
    for (int row = 0; row < kRowCount; ++row) {
        mTitles[row] = record_rows::FindRowLabel(mDialog, RECORD_CONTROL[row].title, kScreenInTournamentCupRecordMenu);
        if (mTitles[row] != nullptr) mTitles[row]->SetText(RECORD_NAME[row].title);
        record_rows::StyleTitle(mTitles[row]);
        mValues[row] = record_rows::FindRowLabel(mDialog, RECORD_CONTROL[row].value, kScreenInTournamentCupRecordMenu);
        record_rows::StyleValue(mValues[row]);
        mDrivers[row] = dynamic_cast<UIImage*>(
            FindPageControl(mDialog, RECORD_CONTROL[row].driver, kScreenInTournamentCupRecordMenu));
    }
    mTrophy = dynamic_cast<UIImage*>(FindPageControl(mDialog, "cup_image", kScreenInTournamentCupRecordMenu));
}

// A record with a time but a ranking outside 1..3 shows no trophy.
void TournamentCupRecordMenu::UpdateControls() {
    record_rows::ShowArrows(mLeft, mRight, CanLeft(), CanRight());
    const PlayerStatistic* stats = getRecord<PlayerStatistic>();
    // Clears the fields so that a missing statistics record shows as an empty record.
    mBestTime = mBestTimeDriver = mBestRanking = mBestRankingDriver = 0;
    if (stats != nullptr) {
        const CupBestTime& best = stats->value<CupBestTime>(PlayerStatistic::CUP_BEST);
        mBestTime = best.bestTime[mCupIndex];
        mBestTimeDriver = best.bestTimeDriver[mCupIndex];
        mBestRanking = best.bestRank[mCupIndex];
        mBestRankingDriver = best.bestRankDriver[mCupIndex];
    }
    if (mCupName != nullptr) mCupName->SetImage(CUP_NAME[mCupIndex], nullptr, kWhite);
    // The best time alone decides whether a record exists. Without it, both rows show placeholders
    // and the trophy is hidden, even when a ranking is stored.
    if (!IsRecordedTime(mBestTime)) {
        if (mValues[0] != nullptr) mValues[0]->SetText(record_rows::INVALIDTIMESTR);
        if (mValues[1] != nullptr) mValues[1]->SetText(record_rows::INVALIDNUMBERSTR);
        for (UIImage* picture : {mDrivers[0], mDrivers[1], mTrophy})
            if (picture != nullptr) picture->setState(UI_STATE_HIDDEN);
        return;
    }
    char text[32];
    if (mValues[0] != nullptr) {
        record_rows::ConvertToTimeStr(mBestTime, text, sizeof text);
        mValues[0]->SetText(text);
    }
    record_rows::ShowDriver(mDrivers[0], mBestTimeDriver);
    if (mValues[1] != nullptr) {
        // The ranking is printed as a plain number, so a ranking outside 1..3 still shows here
        // without a trophy.
        std::snprintf(text, sizeof text, "%d", mBestRanking);
        mValues[1]->SetText(text);
    }
    record_rows::ShowDriver(mDrivers[1], mBestRankingDriver);
    if (mTrophy != nullptr) {
        // For example, ranking 2 selects CUP_IMAGES[1]; ranking 0 or 4 hides the trophy.
        const bool trophy = mBestRanking >= 1 && mBestRanking <= 3;
        mTrophy->setState(trophy ? UI_STATE_NORMAL : UI_STATE_HIDDEN);
        if (trophy) mTrophy->SetImage(CUP_IMAGES[mBestRanking - 1], nullptr, kWhite);
    }
}

// Does nothing on the last listed cup. InitData runs again after the step, so the fifth cup's
// listing is re-read and the index re-clamped before the page is redrawn.
void TournamentCupRecordMenu::OnRight() {
    if (!CanRight()) return;
    ++mCupIndex;
    record_rows::MarkStep(mLeft, mRight, true);
    InitData();
    UpdateControls();
    UIPlayCue("ui_move_1");
}

void TournamentCupRecordMenu::OnLeft() {
    if (!CanLeft()) return;
    --mCupIndex;
    record_rows::MarkStep(mLeft, mRight, false);
    InitData();
    UpdateControls();
    UIPlayCue("ui_move_1");
}

// The row is checked because the base class passes rows from clicks and wrapped up/down keys.
void TournamentCupRecordMenu::TouchDown(UIControl* title, int row) {
    if (row < 0 || row >= kRowCount) return;
    // Both rows use the best time as the record test, so the ranking row names its driver only
    // when a time is recorded.
    const bool record = IsRecordedTime(mBestTime);
    const char* achieved = record ? RECORD_NAME[row].achieved : nullptr;
    const char* driver =
        record ? driverVoiceInTournamentCupRecordMenu(row == 0 ? mBestTimeDriver : mBestRankingDriver) : nullptr;
    // Storing the returned id lets the next touch stop this sequence.
    mVoiceSequence = record_rows::PlayRowVoice(title, mVoiceSequence, {RECORD_NAME[row].voice, achieved, driver});
}

}  // namespace XGUI
