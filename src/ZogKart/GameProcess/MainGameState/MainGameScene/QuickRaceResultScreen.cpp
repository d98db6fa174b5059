// The quick-race result table: its rows, the announcement, the best race
// time celebration and the way on to the race-end options.
#include "ZogKart/GameProcess/MainGameState/MainGameScene/QuickRaceResultScreen.h"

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

// Yields null when no audio device exists, so every use in this page checks the result before
// calling it.
AudioDevice* deviceInQuickRaceResultScreen() { return AudioDevice::sExists() ? AudioDevice::sInstance() : nullptr; }

}  // namespace

// The device is taken here and taken again on each EnterScene, and null stays a valid value
// throughout.
QuickRaceResultScreen::QuickRaceResultScreen(GameState* owner)
    : BaseMenu(kPageFile, owner), mAudio(deviceInQuickRaceResultScreen()) {}

QuickRaceResultScreen::~QuickRaceResultScreen() = default;

// A row outside 0 to kRowNum - 1 is ignored.
void QuickRaceResultScreen::SetPlayerIcon(int row, int driverType) {
    if (row >= 0 && row < kRowNum) RaceResultRows::SetPlayerIcon(mPictures[row], driverType);
}

// Replaces any earlier icon spark. The whole "container%i" row blinks, for kIconSparkTime (5 s) at
// kSparkBlink (0.5 s) intervals.
void QuickRaceResultScreen::StartSparkPlayerIcon(int row) {
    mIconSpark =
        std::make_unique<UISparkAnimation>(RaceResultRows::RowControlAs<UIControl>(mDialog, "container%i", row));
    mIconSpark->StartSpark(Fixed::fromRaw(kIconSparkTime), Fixed::fromRaw(kSparkBlink));
}

// The first pass binds each row's controls by name pattern. The fish labels are looked up only on
// the jellyfish page and stay null otherwise. The second pass fills the rows from the table that
// RaceResultRows::Read builds for the current lap count, which is 0 without logic data.
void QuickRaceResultScreen::buildRows() {
    for (int row = 0; row < kRowNum; ++row) {
        if (auto* rank = RaceResultRows::RowControlAs<UIStatic>(mDialog, "rank%i", row)) {
            rank->setFontId(kRankFont);
            rank->SetText(RaceResultRows::RANK[row]);
        }
        mTimeLabels[row] = RaceResultRows::RowControlAs<UIStatic>(mDialog, "time%i", row);
        mPictures[row] = RaceResultRows::RowControlAs<UIImage>(mDialog, "bubble%i", row);
        mFishLabels[row] =
            mIsJellyFish != 0 ? RaceResultRows::RowControlAs<UIStatic>(mDialog, "fishNum%i", row) : nullptr;
        if (mFishLabels[row] != nullptr) mFishLabels[row]->setFontId(kFishFont);
    }
    const GameLogicData* logic = GameLogicData::sm_instance;
    const RaceResultRows::Table table = RaceResultRows::Read(logic != nullptr ? logic->getRaceSettings().mLapNum : 0);
    // The time text for one row is formatted into this buffer and then copied in by SetText.
    char text[16];
    for (int row = 0; row < kRowNum; ++row) {
        const Car* car = table.cars[row];
        if (UIStatic* time = mTimeLabels[row]) {
            ConvertToTimeStr(table.times[row], text);
            time->SetText(text);
            time->setFontId(kRankFont);
        }
        // A row without a car keeps its time text but gets no fish count or picture.
        if (car == nullptr) continue;
        RaceResultRows::ShowFishCount(mFishLabels[row], car);
        SetPlayerIcon(row, int(car->getDriverType()));
    }
    mPlayerRow = table.playerRow;
    mPlayerTime = table.playerTime;
}

void QuickRaceResultScreen::EnterScene(RDataStreamShell& params) {
    // The page file must be chosen before BaseMenu::EnterScene, which loads it.
    mPageFile = mIsJellyFish != 0 ? kJellyFishPageFile : kPageFile;
    BaseMenu::EnterScene(params);
    mAudio = deviceInQuickRaceResultScreen();
    // Clears the record spark from an earlier visit, and mLeft is reset so OK can act once again.
    mRecordSpark.reset();
    mLeft = false;
    buildRows();
    // mPlayerRow comes from buildRows and selects the place cue, so row 2 plays the third-place
    // line. With no device the sequence id is 0.
    mVoiceSequence = mAudio != nullptr ? mAudio->playAsSequence(VO_RANK[mPlayerRow]) : 0;
    StartSparkPlayerIcon(mPlayerRow);
    mState = STATE_ANNOUNCE;
}

// Returns false without statistics or when the track id falls outside 0 to kStatTrackNum - 1. On a
// record it stops the row spark, puts a new spark on the player's time label and clears
// newBestRace. Clearing the flag means a later visit does not celebrate the same record again.
bool QuickRaceResultScreen::CheckBestRaceTimeRecord() {
    PlayerStatistic* stats = getRecord<PlayerStatistic>();
    const int track =
        GameLogicData::sm_instance != nullptr ? GameLogicData::sm_instance->getRaceSettings().mTrackId : -1;
    if (stats == nullptr || track < 0 || track >= kStatTrackNum) return false;
    TrackRecord& info = stats->value<AllTrackInfos>(PlayerStatistic::TRACK_INFOS).track[track];
    if (info.newBestRace == 0) return false;
    mIconSpark->stop();
    mRecordSpark = std::make_unique<UISparkAnimation>(mTimeLabels[mPlayerRow]);
    info.newBestRace = 0;
    return true;
}

bool QuickRaceResultScreen::Update(Fixed dt) {
    const bool voicePlaying = mAudio != nullptr && mAudio->isSequencePlaying(mVoiceSequence);
    if (mState == STATE_ANNOUNCE) {
        // The announcement ends only when the row spark has just finished and the rank voice has
        // also stopped. A jellyfish race skips the record check entirely.
        if (mIconSpark->IsSparkJustFinish() && !voicePlaying) {
            if (mIsJellyFish != 0) {
                mState = STATE_IDLE;
            } else if (CheckBestRaceTimeRecord()) {
                mState = STATE_RECORD;
                mRecordSpark->StartSpark(Fixed::fromRaw(RECORD_SPARK_TIME), Fixed::fromRaw(kSparkBlink));
                if (mAudio != nullptr)
                    mVoiceSequence = mAudio->playAsSequence({VO_BEST_TIME_RECORD[0], VO_BEST_TIME_RECORD[1],
                                                             VO_BEST_TIME_RECORD[2], VO_BEST_TIME_RECORD[3]});
            } else {
                mState = STATE_IDLE;
            }
        }
        // The spark is stepped after the check, so the check sees the finish reported by the
        // previous frame's step.
        mIconSpark->Update(dt);
    } else if (mState == STATE_RECORD) {
        // The idle state only updates the page, and Update reports true in every state.
        if (mRecordSpark->IsSparkJustFinish() && !voicePlaying) mState = STATE_IDLE;
        mRecordSpark->Update(dt);
    }
    BaseMenu::Update(dt);
    return true;
}

void QuickRaceResultScreen::stopVoice() {
    if (mAudio != nullptr) mAudio->stopPlaySequence(mVoiceSequence);
}

void QuickRaceResultScreen::OnOK() {
    // After the first OK of a visit, later A presses and button presses do nothing until
    // EnterScene clears the flag.
    if (mLeft) return;
    mLeft = true;
    stopVoice();
    if (mOwner != nullptr) mOwner->PushScene(EMGS_QP_RACE_END_OPTION, RA_RENDER, nullptr, nullptr);
}

bool QuickRaceResultScreen::InputMsgHandler(const InputMessage& msg) {
    // A is acted on here and is still passed to the page, like every other message.
    if (msg.type == IMT_KEY_DOWN && msg.keys == BUTTON_A) OnOK();
    return BaseMenu::InputMsgHandler(msg);
}

void QuickRaceResultScreen::EventHandler(unsigned int event, UIControl* control, void*) {
    // Only a press on kOkButton acts. Other events are dropped and not passed to BaseMenu.
    if (event == kUIEventPressed && control != nullptr && control->IsName(kOkButton)) OnOK();
}

void QuickRaceResultScreen::ExitScene() {
    // The row pointers point into the page, so they are nulled once it exits. The sparks, which
    // were built on page controls, are destroyed with them.
    BaseMenu::ExitScene();
    for (int row = 0; row < kRowNum; ++row) {
        mTimeLabels[row] = nullptr;
        mPictures[row] = nullptr;
        mFishLabels[row] = nullptr;
    }
    mIconSpark.reset();
    mRecordSpark.reset();
}

}  // namespace XGUI
