// The bonus round page: its round, time, coins, notices and way out.
#include "ZogKart/GameProcess/Rovadarar/RovadararBonusScene.h"

#include <cstdio>

#include "General/Audio/AudioDevice.h"
#include "General/Audio/PlaySequence.h"
#include "General/Base/TimeText.h"
#include "General/Debug/Trace.h"
#include "General/InputSystem/InputManager.h"
#include "General/XGUI/UIImage.h"
#include "General/XGUI/UIStatic.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/LoggingHelpers.h"
#include "ZogKart/GameProcess/MainGameState/SharedPages/FrontEndReturn.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararAllTightenedMenu.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/BonusTireRim.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararPauseMenu.h"
#include "ZogKart/GameProcess/Rovadarar/RovadararState.h"

namespace {
const unsigned kLabelFont = 25;
const unsigned kLabelColour = 0xFF10FFFF;
const unsigned kLabelBorder = 0xFF0781C7;
const char kStartText[] = "Bonus Round!";
// 7 in 20.12 raw is 28672; the end popup's 100 is given the same way.
const fx32 kStartShown = 7 * 4096;
const char kEndText[] = "Time's up!\nLugnuts tightened: 0";
const fx32 kEndShown = 100 * 4096;
const int32_t kNextRacePreviewScene = 23;
const int32_t kMainMenuScene = 0;

// Null without a device, so each caller skips its sound work.
AudioDevice* audioInRovadararBonusScene() { return AudioDevice::sExists() ? AudioDevice::sInstance() : nullptr; }
}  // namespace

// The kept copies are what Restart puts back.
RovadararBonusScene::RovadararBonusScene(GameState* owner)
    : BaseMenu(kPageFile, owner), mTimeLimit(Fixed::fromRaw(TIMELIMIT)), mTimeLimitKept(Fixed::fromRaw(TIMELIMIT)) {}

RovadararBonusScene::~RovadararBonusScene() { delete mRim; }

void RovadararBonusScene::SetOriginalCoinNum(int coins) {
    mGarageCoins = coins;
    mGarageCoinsKept = coins;
}

void RovadararBonusScene::AddTime(Fixed seconds) {
    mTimeLimit = mTimeLimit + seconds;
    // The kept copy follows, so time added earlier survives a restart: a limit of 60 plus 15
    // restarts at 75.
    mTimeLimitKept = mTimeLimit;
}

void RovadararBonusScene::styleLabel(XGUI::UIStatic* label) {
    if (label == nullptr) return;
    label->setFontId(kLabelFont);
    label->setFontColor(kLabelColour);
    label->setBorderColor(kLabelBorder);
}

void RovadararBonusScene::EnterScene(RDataStreamShell& params) {
    // The order matters: the base enter comes first because Init reads the page, and startRim
    // needs the rim that Init builds.
    BaseMenu::EnterScene(params);
    Init();
    startRim();
    SetCoinNumLable();
}

void RovadararBonusScene::startRim() {
    // An Update of zero applies the start turn at once; SetCoinNum(0) shows the garage coins
    // alone.
    mRim->StartTurn();
    mRim->Update(Fixed());
    SetCoinNum(0);
}

void RovadararBonusScene::Init() {
    XGUI::UIDialog* page = mDialog;
    XGUI::UIControl* rimPicture = page != nullptr ? page->GetControl("lug_nut_garage_bgzp") : nullptr;
    // A missing rim picture is only traced; the rim is still built around a null control.
    if (rimPicture == nullptr) TRACE("RovadararBonusScene: the page has no rim picture \"lug_nut_garage_bgzp\"");
    mRim = new BonusTireRim(rimPicture);
    // Sparks are named with suffixes 1 to kSparkCount and handed to the rim at 0-based slots, null
    // ones included.
    for (int k = 1; k <= kSparkCount; ++k) {
        char name[40];
        std::snprintf(name, sizeof name, "rovadarar_garageu_huahuo%i", k);
        auto* spark = page != nullptr ? dynamic_cast<XGUI::UIImage*>(page->GetControl(name)) : nullptr;
        if (spark != nullptr) spark->setState(XGUI::UIControl::STATE_HIDDEN);
        mRim->SetSparkAnimForLugNut(spark, k - 1);
    }
    mCoinLabel = page != nullptr ? dynamic_cast<XGUI::UIStatic*>(page->GetControl("coinNum")) : nullptr;
    mTimeLabel = page != nullptr ? dynamic_cast<XGUI::UIStatic*>(page->GetControl("time_label")) : nullptr;
    styleLabel(mTimeLabel);
    // Init does not touch mStartShown; only the clock, the end flag, the start voice and the shown
    // coins start over.
    mEnded = false;
    mStartVoice = -1;
    mElapsed = Fixed();
    mShownCoins = 0;
}

void RovadararBonusScene::SetCoinNumLable() { styleLabel(mCoinLabel); }

void RovadararBonusScene::ExitScene() {
    BaseMenu::ExitScene();
    delete mRim;
    mRim = nullptr;
    mTimeLabel = nullptr;
    mCoinLabel = nullptr;
}

void RovadararBonusScene::Restart() {
    delete mRim;
    mRim = nullptr;
    mGarageCoins = mGarageCoinsKept;
    mTimeLimit = mTimeLimitKept;
    // All sound stops before the rebuild, so the music check below normally finds it silent and
    // starts it again.
    if (AudioDevice* a = audioInRovadararBonusScene()) a->stopAll();
    Init();
    startRim();
    if (AudioDevice* a = audioInRovadararBonusScene(); a != nullptr && !a->IsSoundCuePlaying(kMusic))
        a->PlaySoundCue(kMusic);
}

bool RovadararBonusScene::Update(Fixed dt) {
    // The start popup is raised on the first update; its show event starts the music and the
    // spoken intro.
    if (!mStartShown && mOwner != nullptr) {
        auto* popup = new PopupMsg(mOwner);
        popup->mShowEvent.add(
            new EventDelegate<RovadararBonusScene, PopupMsgEventArgs>(this, &RovadararBonusScene::OnBonusStartOK));
        popup->ShowInfo(kStartText, kStartShown, RA_RENDER, PopupMsg::MHA_LEFT);
        mStartShown = true;
    }
    // The label is written before the clock advances, so it shows the time left as of the previous
    // update.
    SetTimeControl();
    mElapsed += dt;
    // mEnded keeps the end popup to one; the rim still updates after time is up.
    if (mElapsed >= mTimeLimit && !mEnded) TurnToEndMenu();
    if (mRim != nullptr) {
        mRim->Update(dt);
        SetCoinNum(mRim->GetCoinNum());
    }
    BaseMenu::Update(dt);
    return true;
}

void RovadararBonusScene::Render() {
    if (mDialog == nullptr) return;
    BaseMenu::Render();
    // The rim is drawn after the page, between the page's begin and end render.
    mDialog->BeginRender();
    if (mRim != nullptr) mRim->Render();
    mDialog->EndRender();
}

bool RovadararBonusScene::InputMsgHandler(const InputMessage& msg) {
    AudioDevice* a = audioInRovadararBonusScene();
    // Pause is ignored while the spoken intro plays; -1 means none was started.
    const bool speaking = a != nullptr && mStartVoice >= 0 && a->isSequencePlaying(mStartVoice);
    if (!speaking && msg.type == IMT_KEY_DOWN && msg.keys == BUTTON_PAUSE) {
        auto* state = dynamic_cast<RovadararState*>(mOwner);
        if (state != nullptr) {
            state->PushScene(ERS_PAUSE, RA_RENDER, nullptr, nullptr);
            // The origin is set right after the push so that a restart from the pause page reaches
            // this round.
            if (auto* pause = dynamic_cast<XGUI::RovaDararPauseMenu*>(state->GetScene(ERS_PAUSE)))
                pause->SetPauseOrigin(XGUI::RovaDararPauseMenu::ORIGIN_BONUS_ROUND);
        }
    }
    return BaseMenu::InputMsgHandler(msg);
}

void RovadararBonusScene::SetCoinNum(int bonusCoins) {
    // Garage coins plus the rim's: 12 and 3 show 15, and the total is kept even without a label.
    mShownCoins = mGarageCoins + bonusCoins;
    if (mCoinLabel == nullptr) return;
    char text[16];
    std::snprintf(text, sizeof text, "%i", mShownCoins);
    mCoinLabel->SetText(text);
}

void RovadararBonusScene::ConvertToTimeStr(long time, char* out) {
    FormatTime(time, TimeLayout::MINUTES_SECONDS, out, kTimeTextSize);
}

void RovadararBonusScene::SetTimeControl() {
    if (mTimeLabel == nullptr) return;
    Fixed left = mTimeLimit - mElapsed;
    // Clamped at zero so that the label never goes negative after time is up.
    if (left < Fixed()) left = Fixed();
    char text[16];
    ConvertToTimeStr(left.raw(), text);
    mTimeLabel->SetText(text);
}

void RovadararBonusScene::OnBonusStartOK(PopupMsgEventArgs&) {
    AudioDevice* a = audioInRovadararBonusScene();
    if (a == nullptr) return;
    a->PlaySoundCue(kMusic);
    auto* sequence = new PlaySequence(Fixed());
    // Each intro cue is queued with no delay; the stored id lets input hold pause back while it
    // plays.
    for (const char* cue : PREGAMEVOICE) sequence->mPlayNodes.emplace_back(cue, Fixed(), true, false);
    mStartVoice = a->addPlaySequence(sequence);
}

void RovadararBonusScene::TurnToEndMenu() {
    // The count comes from the rim, 0 without one; the popup's OK leads to End.
    const int tightened = mRim != nullptr ? mRim->GetTotalCANum() : 0;
    auto* result = new RovaDararAllTightenedMenu(mOwner);
    result->mOKEvent.add(
        new EventDelegate<RovadararBonusScene, PopupMsgEventArgs>(this, &RovadararBonusScene::OnBonusEndOK));
    result->setTotalLugnutNum(tightened);
    result->ShowInfo(kEndText, kEndShown, RA_RENDER, PopupMsg::MHA_CENTER);
    mEnded = true;
    if (AudioDevice* a = audioInRovadararBonusScene()) a->StopSoundCueImmediately(std::string(kMusic));
}

void RovadararBonusScene::OnBonusEndOK(PopupMsgEventArgs&) { End(); }

void RovadararBonusScene::End() {
    if (AudioDevice* a = audioInRovadararBonusScene()) a->stopAll();
    auto* state = dynamic_cast<RovadararState*>(mOwner);
    if (state == nullptr) return;
    // Where the player goes depends on how the round was entered: a tournament end goes to the
    // next race preview, the main or developer menu exits the area and the game first, and any
    // other entry stays put.
    switch (state->GetEnterFrom()) {
        case ERDF_TOURNAMENT_END: FrontEndReturn::Return(kNextRacePreviewScene); break;
        case ERDF_MAIN_MENU:
            GameAreaExit();
            GameExit();
            FrontEndReturn::Return(kMainMenuScene);
            break;
        case ERDF_DEVELOPER_MENU:
            GameAreaExit();
            GameExit();
            FrontEndReturn::EnterDeveloper();
            break;
        default: break;
    }
}
