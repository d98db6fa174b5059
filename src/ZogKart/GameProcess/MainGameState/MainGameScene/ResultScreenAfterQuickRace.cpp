// The race result page: what it reads from the race and the profile, its
// phases (wait, star, count, record, finished) and where it leaves for.
#include "ZogKart/GameProcess/MainGameState/MainGameScene/ResultScreenAfterQuickRace.h"

#include <algorithm>
#include <cstdio>

#include "General/Audio/AudioDevice.h"
#include "General/Base/TimeText.h"
#include "General/InputSystem/InputManager.h"
#include "General/RenderSystem/AnimatedSprite/AnimatedModel2D.h"
#include "General/XGUI/UIArchive.h"
#include "General/XGUI/UIButton.h"
#include "General/XGUI/UIImage.h"
#include "General/XGUI/UIStatic.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/UISparkAnimation.h"
#include "ZogKart/GameObjects/PlayerProfile/CoinMan.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerStatistic.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/QuickRaceResultScreen.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/TournamentRaceEndScreen.h"
#include "ZogKart/GameProcess/MainGameState/MainGameState.h"
#include "ZogKart/GameProcess/MainGameState/SharedPages/FrontEndReturn.h"
#include "ZogKart/GameProcess/MainGameState/SharedPages/IMainGameScene.h"

namespace XGUI {

namespace {

constexpr int kTotalFont = 20;
constexpr unsigned kTotalFontColour = 255u | 255u << 8 | 16u << 16 | 255u << 24;
constexpr unsigned kTotalBorderColour = 199u | 129u << 8 | 7u << 16 | 255u << 24;
// The star's position in page pixels; it is scaled by 4096 into fixed-point when the star is
// placed.
constexpr int kStarX = 116, kStarY = 117;

// Null when there is no page, or when the named control is missing or is not a static label.
UIStatic* label(UIDialog* page, const char* name) {
    return page != nullptr ? dynamic_cast<UIStatic*>(page->GetControl(name)) : nullptr;
}

void showNumber(UIStatic* control, int32_t n) {
    if (control == nullptr) return;
    char text[16];
    std::snprintf(text, sizeof text, "%i", n);
    control->SetText(text);
}

}  // namespace

// Indexed by place index 0..5, the same index SetOrder clamps.
const char* const ResultScreenAfterQuickRace::ORDERIMAGE[kPlaceNum] = {"result1st.tga",
                                                                       "UITextureOutOfPage/result_order/result2nd.tga",
                                                                       "UITextureOutOfPage/result_order/result3rd.tga",
                                                                       "UITextureOutOfPage/result_order/result4th.tga",
                                                                       "UITextureOutOfPage/result_order/result5th.tga",
                                                                       "UITextureOutOfPage/result_order/result6th.tga"};

ResultScreenAfterQuickRace::ResultScreenAfterQuickRace(GameState* owner) : BaseMenu(kPageFile, owner) {}

ResultScreenAfterQuickRace::~ResultScreenAfterQuickRace() = default;

void ResultScreenAfterQuickRace::ConvertToTimeStr(long time, char* buffer) {
    FormatTime(time, TimeLayout::MINUTES_SECONDS, buffer, kTimeTextSize);
}

void ResultScreenAfterQuickRace::SetOrder(int placeIndex) {
    // A rank outside 1..6 is clamped before the reward is read. Rank 8 gives index 7, clamped to
    // 5, for 5 coins. A rank of 0 gives index -1, clamped to 0, for 30 coins.
    mPlaceIndex = std::clamp(placeIndex, 0, kPlaceNum - 1);
    mRaceCoins = COINNUM[mPlaceIndex];
}

void ResultScreenAfterQuickRace::SetLapTime(const Fixed* laps) {
    // The caller must supply at least kLapNum values.
    for (int i = 0; i < kLapNum; ++i) mLapTimes[i] = laps[i];
}

void ResultScreenAfterQuickRace::SetOrderImage() {
    if (mOrderImage != nullptr) mOrderImage->SetImage(ORDERIMAGE[mPlaceIndex], nullptr, 0xFFFFFFFF);
}

// The player's kart is the first of the race's karts driven by the player;
// without a race the page shows place 1 and zero laps.
void ResultScreenAfterQuickRace::readRace() {
    Race* race = gScene != nullptr ? gScene->getRace() : nullptr;
    Car* player = nullptr;
    for (int i = 0; race != nullptr && player == nullptr && i < race->getCarNum(); ++i) {
        Car* car = race->getCar(i);
        if (car != nullptr && car->mType == Car::TYPE_PLAYER) player = car;
    }
    Fixed laps[kLapNum];
    for (int i = 0; player != nullptr && i < kLapNum; ++i) laps[i] = Fixed::fromRaw(player->getLapTime(i + 1));
    SetLapTime(laps);
    // mRank is 1-based; SetOrder takes a 0-based index.
    SetOrder(player != nullptr ? player->mRank - 1 : 0);
}

// Builds "lap1_time", "lap1" and so on for laps 1..kLapNum. Any control the page lacks stays null,
// and each later use checks for that.
void ResultScreenAfterQuickRace::findControls() {
    char name[16];
    for (int i = 0; i < kLapNum; ++i) {
        std::snprintf(name, sizeof name, LAPTIME, i + 1);
        mLapTimeLabels[i] = label(mDialog, name);
        std::snprintf(name, sizeof name, LAP, i + 1);
        mLapNameLabels[i] = label(mDialog, name);
    }
    mOrderImage = mDialog != nullptr ? dynamic_cast<UIImage*>(mDialog->GetControl(ORDER)) : nullptr;
    mRaceCoinLabel = label(mDialog, RACECOINNUM);
    mTotalCoinLabel = label(mDialog, TOTALCOINNUM);
}

void ResultScreenAfterQuickRace::EnterScene(RDataStreamShell& params) {
    BaseMenu::EnterScene(params);
    // readRace and findControls must run before Init, which writes the place, laps and coins into
    // the controls. The balance is read first so that the total starts from the amount before the
    // reward.
    readRace();
    CoinMan* coins = getRecord<CoinMan>();
    mBalance = coins != nullptr ? coins->current(false) : 0;
    findControls();
    Init();
    InitAnimation();
    mPhase = PHASE_WAIT;
    mWaitTimer = Fixed();
    mEndTimer = Fixed();
    mRecordSpark.reset();
    // Clearing mLeft lets OnOK move on again on this visit.
    mLeft = false;
    if (AudioDevice::sExists()) {
        AudioDevice* audio = AudioDevice::sInstance();
        audio->stopAllSequence();
        audio->StopAudioType(EAU_Voice);
        audio->StopAudioType(EAU_SFX);
        audio->PlaySoundCue("ui_win_pop");
    }
}

void ResultScreenAfterQuickRace::Init() {
    SetLapLabel();
    SetOrderImage();
    mCountTimer = Fixed();
    // The count starts with the whole reward remaining and the total at the old balance.
    mRemainingCoins = mRaceCoins;
    mShownTotal = mBalance;
    SetRaceCoinNumControl();
    SetTotalCoinNumControl();
    if (mTotalCoinLabel != nullptr) {
        mTotalCoinLabel->setFontId(kTotalFont);
        mTotalCoinLabel->setFontColor(kTotalFontColour);
        mTotalCoinLabel->setBorderColor(kTotalBorderColour);
    }
}

void ResultScreenAfterQuickRace::InitAnimation() {
    mStar = std::make_unique<AnimatedModel2D>();
    mStar->load(GetUIArchive(), kStarSprite, 1, 0);
    // 116 pixels become raw 116 · 4096 = 475136.
    mStar->mPosition = Math3D::vec3(Fixed::fromRaw(kStarX * 4096), Fixed::fromRaw(kStarY * 4096), Fixed());
    mStar->stop();
    mStarStarted = false;
    // The page's animation is turned off so that it only starts when the wait phase ends.
    if (mDialog != nullptr) mDialog->ActiveAnimation(false, false);
}

void ResultScreenAfterQuickRace::SetLapLabel() {
    char text[16];
    if (mIsJellyFish != 0) {
        for (int i = 1; i < kLapNum; ++i) {
            if (mLapNameLabels[i] != nullptr) mLapNameLabels[i]->setState(UI_STATE_HIDDEN);
            if (mLapTimeLabels[i] != nullptr) mLapTimeLabels[i]->setState(UI_STATE_HIDDEN);
        }
        // After a jellyfish race, only the first row is shown, holding the three laps summed as
        // one race time.
        ConvertToTimeStr(long(mLapTimes[0].raw()) + mLapTimes[1].raw() + mLapTimes[2].raw(), text);
        if (mLapTimeLabels[0] != nullptr) mLapTimeLabels[0]->SetText(text);
        if (UIStatic* name = mLapNameLabels[0]) {
            name->SetText("Race Time");
            // The label moves left and widens by the same amount, so its right edge stays put: x
            // 200 and width 100 become x 150 and width 150, still ending at 300.
            name->SetPos(name->GetPosX() - kRaceTimeShift, name->GetPosY());
            name->SetSize(name->GetWidth() + kRaceTimeShift, name->GetHeight());
            name->UpdateRects();
        }
        return;
    }
    int best = 0;
    for (int i = 0; i < kLapNum; ++i) {
        ConvertToTimeStr(mLapTimes[i].raw(), text);
        if (mLapTimeLabels[i] != nullptr) mLapTimeLabels[i]->SetText(text);
        // Strict < keeps the earlier lap on a tie: laps of 40, 38 and 38 s mark lap 2.
        if (mLapTimes[i].raw() < mLapTimes[best].raw()) best = i;
    }
    if (mLapTimeLabels[best] != nullptr) mLapTimeLabels[best]->setNormalColor(std::string(HIGHLIGHTCOLOR));
    if (mLapNameLabels[best] != nullptr) mLapNameLabels[best]->setNormalColor(std::string(HIGHLIGHTCOLOR));
}

void ResultScreenAfterQuickRace::SetTotalCoinNumControl() { showNumber(mTotalCoinLabel, mShownTotal); }

void ResultScreenAfterQuickRace::SetRaceCoinNumControl() { showNumber(mRaceCoinLabel, mRemainingCoins); }

// A step of several ticks counts them all, but never past the reward: the
// count ends at exactly 0 remaining coins whatever the frame step.
void ResultScreenAfterQuickRace::UpdateCoinNum(Fixed dt) {
    mCountTimer = mCountTimer + dt;
    // Each tick is 410 raw, about 0.1 s. After 1.0 s (4096 raw), 4096 / 410 gives 9 ticks, so a
    // 30-coin reward shows 21 remaining and the balance plus 9, capped at kMaxCoins.
    const int32_t ticks = std::min(mCountTimer.raw() / DELTATIME, mRaceCoins);
    mShownTotal = std::min(mBalance + ticks, CoinMan::kMaxCoins);
    mRemainingCoins = mRaceCoins - ticks;
    SetRaceCoinNumControl();
    SetTotalCoinNumControl();
    // The cue is restarted only when it is not already playing, so it repeats without stacking.
    if (AudioDevice::sExists() && !AudioDevice::sInstance()->IsSoundCuePlaying("ui_count_03"))
        AudioDevice::sInstance()->PlaySoundCue("ui_count_03");
}

bool ResultScreenAfterQuickRace::CheckBestLapRecord() {
    PlayerStatistic* stats = getRecord<PlayerStatistic>();
    const int track =
        GameLogicData::sm_instance != nullptr ? GameLogicData::sm_instance->getRaceSettings().mTrackId : -1;
    // There is no record without statistics or race settings, or for a track outside the
    // statistics table.
    if (stats == nullptr || track < 0 || track >= kStatTrackNum) return false;
    TrackRecord& info = stats->value<AllTrackInfos>(PlayerStatistic::TRACK_INFOS).track[track];
    // A flag with no recorded best (an older save's, beside a best of 0)
    // celebrates nothing: a lap not driven holds 0 too.
    if (info.newBestLap == 0 || !IsRecordedTime(info.bestLapTime)) return false;
    // The first lap whose raw time equals the stored best gets the blinking. Clearing newBestLap
    // in the profile makes a record celebrate once.
    for (int i = 0; i < kLapNum; ++i) {
        if (mLapTimes[i].raw() != info.bestLapTime) continue;
        mRecordSpark = std::make_unique<UISparkAnimation>(mLapTimeLabels[i]);
        info.newBestLap = 0;
        return true;
    }
    return false;
}

void ResultScreenAfterQuickRace::finishCount() {
    // The ticking stops at once, with or without a record.
    if (AudioDevice::sExists()) AudioDevice::sInstance()->StopSoundCueImmediately("ui_count_03");
    if (!CheckBestLapRecord()) {
        mPhase = PHASE_FINISHED;
        return;
    }
    mPhase = PHASE_RECORD;
    // The matching lap blinks for SPARK_TIME (3.0 s) with a kSparkBlink (0.5 s) period while the
    // three record cues play one after another.
    mRecordSpark->StartSpark(Fixed::fromRaw(SPARK_TIME), Fixed::fromRaw(kSparkBlink));
    if (AudioDevice::sExists())
        AudioDevice::sInstance()->playAsSequence({kRecordCues[0], kRecordCues[1], kRecordCues[2]});
}

// A star that cannot play (its sprite missing) does not hold the page.
void ResultScreenAfterQuickRace::updateStar(Fixed dt) {
    if (mStar->isPlaying()) {
        mStar->update(dt);
        if (!mStar->isPlaying()) mPhase = PHASE_COUNT;
        return;
    }
    if (mStarStarted) {
        mPhase = PHASE_COUNT;
        return;
    }
    if (mDialog != nullptr && !mDialog->IsAnimationEnd(kInAnimation)) return;
    mStarStarted = true;
    if (!mStar->startAnimation(0, 1, 0) || !mStar->isPlaying()) mPhase = PHASE_COUNT;
}

bool ResultScreenAfterQuickRace::Update(Fixed dt) {
    // The phases run wait, star, count, then record or finished, which is not their numeric order.
    // BaseMenu::Update runs after the phase step in every phase.
    switch (mPhase) {
        case PHASE_WAIT:
            // The timer is tested before it grows, so the page animates in on the frame after 0.5
            // s is reached.
            if (mWaitTimer.raw() < WAIT_TIME) {
                mWaitTimer = mWaitTimer + dt;
            } else {
                if (mDialog != nullptr) mDialog->ActiveAnimation(kInAnimation, false);
                mPhase = PHASE_STAR;
            }
            break;
        case PHASE_STAR: updateStar(dt); break;
        case PHASE_COUNT:
            // Both tests run in the same frame, so the frame that reaches 0 remaining goes
            // straight to finishCount.
            if (mRemainingCoins > 0) UpdateCoinNum(dt);
            if (mRemainingCoins <= 0) finishCount();
            break;
        case PHASE_RECORD:
            if (mRecordSpark->IsSparkJustFinish()) mPhase = PHASE_FINISHED;
            else mRecordSpark->Update(dt);
            break;
        case PHASE_FINISHED:
            mEndTimer = mEndTimer + dt;
            // Once the delay has passed, OnOK is called every frame; its mLeft guard keeps it to
            // one move.
            if (mEndTimer.raw() >= mEndDelay.raw()) OnOK();
            break;
        default: break;
    }
    BaseMenu::Update(dt);
    return true;
}

void ResultScreenAfterQuickRace::Render() {
    BaseMenu::Render();
    // The star is drawn after the page, inside the page's render pass, so it lies on top, and only
    // while it plays.
    if (mDialog == nullptr || mStar == nullptr || !mStar->isPlaying()) return;
    mDialog->BeginRender();
    mStar->render(IMAGE_LAYER_0, -1, -1, 0);
    mDialog->EndRender();
}

bool ResultScreenAfterQuickRace::InputMsgHandler(const InputMessage& msg) {
    // A moves on only in the finished phase; every message is still passed to the page.
    if (msg.type == IMT_KEY_DOWN && msg.keys == BUTTON_A && mPhase == PHASE_FINISHED) OnOK();
    return BaseMenu::InputMsgHandler(msg);
}

void ResultScreenAfterQuickRace::EventHandler(unsigned int event, UIControl* control, void*) {
    // The button needs the count finished. During the record phase, it cuts the blinking short.
    if (event == kUIEventPressed && control != nullptr && control->IsName(kOkButton) && mRemainingCoins == 0 &&
        (mPhase == PHASE_RECORD || mPhase == PHASE_FINISHED))
        OnOK();
}

void ResultScreenAfterQuickRace::OnOK() {
    if (mLeft) return;
    // mLeft is set before any other check, so a play mode with no next page, or an owner that is
    // not the main game state, also ends further attempts on this visit.
    mLeft = true;
    if (AudioDevice::sExists()) {
        AudioDevice::sInstance()->StopAudioType(EAU_SFX);
        AudioDevice::sInstance()->StopAudioType(EAU_Voice);
    }
    auto* state = dynamic_cast<MainGameState*>(mOwner);
    if (state == nullptr) return;
    int next = -1;
    // Quick races and tournaments pass the jellyfish flag to their next page before it is pushed.
    // The tutorial returns to the front end without a push.
    switch (state->GetMenuInfo()->mPlayMode) {
        case QTR_QUICK_RACE:
            if (auto* table = dynamic_cast<QuickRaceResultScreen*>(state->GetStaticScene(EMGS_QUICK_RACE_RESULT)))
                table->SetIsJellyFishRace(mIsJellyFish);
            next = EMGS_QUICK_RACE_RESULT;
            break;
        case QTR_TOURNAMENT:
            if (auto* end = dynamic_cast<TournamentRaceEndScreen*>(state->GetStaticScene(EMGS_TOURNAMENT_RACE_END)))
                end->SetIsJellyFishRace(mIsJellyFish);
            next = EMGS_TOURNAMENT_RACE_END;
            break;
        case QTR_TUTORIAL: FrontEndReturn::Return(0); return;
        default: return;
    }
    // Only the first main game scene found on the stack is marked.
    for (const SceneCue& cue : state->GetSceneStack())
        if (dynamic_cast<IMainGameScene*>(cue.scene) != nullptr) {
            state->MarkSceneFlag(*cue.scene, RA_NONE);
            break;
        }
    state->PushScene(next, RA_NONE, nullptr, nullptr);
}

void ResultScreenAfterQuickRace::ExitScene() {
    BaseMenu::ExitScene();
    mRecordSpark.reset();
    mStar.reset();
    // The control pointers belong to the page's dialog, so they are cleared with it.
    mRaceCoinLabel = mTotalCoinLabel = nullptr;
    mOrderImage = nullptr;
    for (int i = 0; i < kLapNum; ++i) mLapTimeLabels[i] = mLapNameLabels[i] = nullptr;
    // The reward is paid here rather than during the count, so it reaches the bank even when the
    // page leaves before the count ends.
    if (CoinMan* coins = getRecord<CoinMan>()) coins->collect(mRaceCoins);
}

}  // namespace XGUI
