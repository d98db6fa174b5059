// The cup race's end page: rows with points, the announcement, the best
// race time celebration and the way on to the standings.
#include "ZogKart/GameProcess/MainGameState/MainGameScene/TournamentRaceEndScreen.h"

#include <cstdio>

#include "General/Audio/AudioDevice.h"
#include "General/InputSystem/InputManager.h"
#include "General/XGUI/UIButton.h"
#include "General/XGUI/UIImage.h"
#include "General/XGUI/UIStatic.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/UISparkAnimation.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerStatistic.h"
#include "ZogKart/GameProcess/MainGameState/SharedPages/MainGameSceneID.h"

namespace XGUI {

namespace {

// Lap count handed to RaceResultRows::Read when the table is built.
constexpr int kRecordedLaps = 3;

AudioDevice* deviceInTournamentRaceEndScreen() { return AudioDevice::sExists() ? AudioDevice::sInstance() : nullptr; }

}  // namespace

TournamentRaceEndScreen::TournamentRaceEndScreen(GameState* owner) : BaseMenu(kPageFile, owner) {}

TournamentRaceEndScreen::~TournamentRaceEndScreen() = default;

void TournamentRaceEndScreen::SetPlayerIcon(int row, int driverType) {
    // Rows outside 0..kRowNum-1 are ignored.
    if (row >= 0 && row < kRowNum) RaceResultRows::SetPlayerIcon(mPictures[row], driverType);
}

void TournamentRaceEndScreen::StartSparkPlayerIcon(int row) {
    // Blinks the row's "container%i" control; a new spark replaces the one from an earlier call.
    mIconSpark =
        std::make_unique<UISparkAnimation>(RaceResultRows::RowControlAs<UIControl>(mDialog, "container%i", row));
    // Per the header constants: 10 s long at a 0.5 s blink.
    mIconSpark->StartSpark(Fixed::fromRaw(kIconSparkTime), Fixed::fromRaw(kSparkBlink));
}

void TournamentRaceEndScreen::buildRows() {
    // One buffer serves both the points number and the time text of each row.
    char text[16];
    for (int row = 0; row < kRowNum; ++row) {
        if (auto* rank = RaceResultRows::RowControlAs<UIStatic>(mDialog, "rank%i", row)) {
            rank->setFontId(kRankFont);
            rank->SetText(RaceResultRows::RANK[row]);
        }
        if (auto* points = RaceResultRows::RowControlAs<UIStatic>(mDialog, "point%i", row)) {
            points->setFontId(kRowFont);
            // Row 0 shows "15", row 5 shows "3".
            std::snprintf(text, sizeof text, "%i", RACEPOINT[row]);
            points->SetText(text);
        }
        // Kept so the time loop below and CheckBestRaceTimeRecord reach the labels without another
        // lookup.
        mTimeLabels[row] = RaceResultRows::RowControlAs<UIStatic>(mDialog, "time%i", row);
        if (mTimeLabels[row] != nullptr) mTimeLabels[row]->setFontId(kRowFont);
        mPictures[row] = RaceResultRows::RowControlAs<UIImage>(mDialog, "bubble%i", row);
        // Outside a jellyfish race the label stays null, and ShowFishCount below is handed that
        // null.
        mFishLabels[row] =
            mIsJellyFish != 0 ? RaceResultRows::RowControlAs<UIStatic>(mDialog, "fishNum%i", row) : nullptr;
        if (mFishLabels[row] != nullptr) mFishLabels[row]->setFontId(kRowFont);
    }
    const RaceResultRows::Table table = RaceResultRows::Read(kRecordedLaps);
    for (int row = 0; row < kRowNum; ++row) {
        if (UIStatic* time = mTimeLabels[row]) {
            ConvertToTimeStr(table.times[row], text);
            time->SetText(text);
            time->setBorderWidth(Fixed::fromRaw(4096));
        }
        const Car* car = table.cars[row];
        // A row without a car keeps its time but gets no fish count or picture.
        if (car == nullptr) continue;
        RaceResultRows::ShowFishCount(mFishLabels[row], car);
        SetPlayerIcon(row, int(car->getDriverType()));
    }
    // mPlayerRow indexes VO_RANK and the rows from here on, so it has to lie in 0..kRowNum-1.
    mPlayerRow = table.playerRow;
    mPlayerTime = table.playerTime;
}

void TournamentRaceEndScreen::EnterScene(RDataStreamShell& params) {
    // Chosen before BaseMenu::EnterScene runs, since each visit may be of the other race kind.
    mPageFile = mIsJellyFish != 0 ? kJellyFishPageFile : kPageFile;
    BaseMenu::EnterScene(params);
    mLeft = false;
    buildRows();
    if (AudioDevice* audio = deviceInTournamentRaceEndScreen()) audio->PlaySoundCue(VO_RANK[mPlayerRow]);
    // Drops a record spark left from an earlier visit; only STATE_RECORD uses it, and
    // CheckBestRaceTimeRecord creates it anew.
    mRecordSpark.reset();
    // Always created here, because Update calls mIconSpark in STATE_ANNOUNCE without a null check.
    StartSparkPlayerIcon(mPlayerRow);
    mState = STATE_ANNOUNCE;
}

bool TournamentRaceEndScreen::CheckBestRaceTimeRecord() {
    // The player's blink stops even when no record follows, so outside jellyfish races the icon
    // blink ends here.
    mIconSpark->stop();
    PlayerStatistic* stats = getRecord<PlayerStatistic>();
    // -1 when there is no game logic data, which the range check below turns into no record.
    const int track =
        GameLogicData::sm_instance != nullptr ? GameLogicData::sm_instance->getRaceSettings().mTrackId : -1;
    if (stats == nullptr || track < 0 || track >= kStatTrackNum) return false;
    TrackRecord& info = stats->value<AllTrackInfos>(PlayerStatistic::TRACK_INFOS).track[track];
    if (info.newBestRace == 0) return false;
    mRecordSpark = std::make_unique<UISparkAnimation>(mTimeLabels[mPlayerRow]);
    // Cleared so the same record is not celebrated again on a later visit.
    info.newBestRace = 0;
    return true;
}

bool TournamentRaceEndScreen::Update(Fixed dt) {
    AudioDevice* audio = deviceInTournamentRaceEndScreen();
    if (mState == STATE_ANNOUNCE) {
        // Without a device the rank cue counts as finished, so the page leaves STATE_ANNOUNCE on
        // its first update.
        if (audio == nullptr || !audio->IsSoundCuePlaying(VO_RANK[mPlayerRow])) {
            // Jellyfish races never check the record, so their icon keeps blinking.
            if (mIsJellyFish != 0) {
                mState = STATE_READY;
            } else if (CheckBestRaceTimeRecord()) {
                mState = STATE_RECORD;
                // 5 s at a 0.5 s blink, while the siren, two lines and the cheer play as one
                // sequence.
                mRecordSpark->StartSpark(Fixed::fromRaw(RECORD_SPARK_TIME), Fixed::fromRaw(kSparkBlink));
                if (audio != nullptr)
                    audio->playAsSequence({VO_BEST_TIME_RECORD[0], VO_BEST_TIME_RECORD[1], VO_BEST_TIME_RECORD[2],
                                           VO_BEST_TIME_RECORD[3]});
            } else {
                mState = STATE_READY;
            }
        }
        mIconSpark->Update(dt);
    } else if (mState == STATE_RECORD) {
        // The finish is tested before this frame's Update, so READY comes the frame after the
        // spark reports it.
        if (mRecordSpark->IsSparkJustFinish()) mState = STATE_READY;
        mRecordSpark->Update(dt);
    } else if (mIconSpark != nullptr) {
        // A jellyfish race's blink runs on to its end.
        mIconSpark->Update(dt);
    }
    BaseMenu::Update(dt);
    return true;
}

void TournamentRaceEndScreen::OnOK() {
    // mLeft is reset only in EnterScene, so a second A or button press on this visit does nothing.
    if (mLeft) return;
    mLeft = true;
    if (AudioDevice* audio = deviceInTournamentRaceEndScreen()) {
        audio->StopSoundCue(VO_RANK[mPlayerRow], Fixed());
        // All four record cues are stopped whether or not the record sequence ever played.
        for (const char* cue : VO_BEST_TIME_RECORD) audio->StopSoundCue(cue, Fixed());
    }
    if (mOwner != nullptr) mOwner->PushScene(EMGS_TOURNAMENT_TOTAL_END, RA_NONE, nullptr, nullptr);
}

bool TournamentRaceEndScreen::InputMsgHandler(const InputMessage& msg) {
    // An A outside STATE_READY is not acted on but still reaches BaseMenu.
    if (msg.type == IMT_KEY_DOWN && msg.keys == BUTTON_A && mState == STATE_READY) OnOK();
    return BaseMenu::InputMsgHandler(msg);
}

void TournamentRaceEndScreen::EventHandler(unsigned int event, UIControl* control, void*) {
    if (event == kUIEventPressed && control != nullptr && control->IsName(kOkButton) && mState == STATE_READY) OnOK();
}

void TournamentRaceEndScreen::ExitScene() {
    BaseMenu::ExitScene();
    for (int row = 0; row < kRowNum; ++row) {
        // Cached labels and pictures are cleared with the page; buildRows fills them again on the
        // next entry.
        mTimeLabels[row] = nullptr;
        mPictures[row] = nullptr;
        mFishLabels[row] = nullptr;
    }
    mIconSpark.reset();
    mRecordSpark.reset();
}

}  // namespace XGUI
