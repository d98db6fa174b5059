// The cup standings: filling the entries from a race, the count, fly-in,
// fade and slide, the ranking with its ties, the announcer and what OK
// does after each race of the cup.
#include "ZogKart/GameProcess/MainGameState/MainGameScene/TournamentTotalEndScreen.h"

#include <algorithm>
#include <cstdio>

#include "General/Audio/AudioDevice.h"
#include "General/Audio/PlaySequence.h"
#include "General/InputSystem/InputManager.h"
#include "General/XGUI/UIButton.h"
#include "General/XGUI/UIContainer.h"
#include "General/XGUI/UICue.h"
#include "General/XGUI/UIImage.h"
#include "General/XGUI/UIStatic.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "RacingEngine/Race/Setup/MenuInfo.h"
#include "RacingEngine/Race/Setup/RaceSettings.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/Logging.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/LoggingHelpers.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/UISparkAnimation.h"
#include "ZogKart/GameObjects/GameServices.h"
#include "ZogKart/GameObjects/PlayerProfile/BadgeRecord.h"
#include "ZogKart/GameObjects/PlayerProfile/CupRecordTimes.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerStatistic.h"
#include "ZogKart/GameObjects/PlayerProfile/UnlockManager.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/RaceResultRows.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/TournamentWinnerScreen.h"
#include "ZogKart/GameProcess/MainGameState/MainGameState.h"
#include "ZogKart/GameProcess/MainGameState/SharedPages/FrontEndReturn.h"

namespace XGUI {

namespace {

constexpr int kRankFont = 25;
constexpr int kRowFont = 23;
// Scene handed to FrontEndReturn::Return after the first race of the cup.
constexpr int kPreviewReturnScene = 23;
// Argument to FrontEndReturn::EnterGarage after the second race.
constexpr int kGarageFromTournament = 2;
// Values as TournamentCupInfo holds them: OnOK moves the finished cup from kCupNew to kCupOpen,
// and on a podium from kCupLocked to kCupNew while the next cup becomes kCupNew; InitAudios names
// the next cup only while it is kCupLocked.
constexpr int kCupLocked = 1;
constexpr int kCupNew = 2;
constexpr int kCupOpen = 0;

AudioDevice* deviceInTournamentTotalEndScreen() { return AudioDevice::sExists() ? AudioDevice::sInstance() : nullptr; }

// Null when there is no scene, and every use below checks it.
Race* currentRace() { return gScene != nullptr ? gScene->getRace() : nullptr; }

}  // namespace

// Rows are the player's place, columns the race of the cup: 0 after the first, 1 after the second,
// 2 after the last.
const char* const TournamentTotalEndScreen::VO_RANK[kRowNum][kRaceNum] = {
    {"h_RAN_YouAreInFirstPlace_1", "h_RAN_YouAreNowInFirstPlace_3", "h_RAN_YouCmFrstPlcYArTrnmntChm_5"},
    {"h_RAN_YouAreInSecondPlace_1", "h_RAN_YouAreNowInSecondPlace_3", "h_RAN_YouCameInSecondPlace_5"},
    {"h_RAN_YouAreInThirdPlace_1", "h_RAN_YouAreNowInThirdPlace_3", "h_RAN_YouCameInThirdPlace_5"},
    {"h_RAN_YouAreInFourthPlace_1", "h_RAN_YouAreNowInFourthPlace_3", "h_RAN_YouCameInFourthPlace_5"},
    {"h_RAN_YouAreInFifthPlace_1", "h_RAN_YouAreNowInFifthPlace_3", "h_RAN_YouCameInFifthPlace_5"},
    {"h_RAN_YouAreInSixthPlace_3", "h_RAN_YouAreNowInSixthPlace_3", "h_RAN_YouCameInSixthPlace_5"}};

TournamentTotalEndScreen::TournamentTotalEndScreen(GameState* owner) : BaseMenu(kPageFile, owner) {}

TournamentTotalEndScreen::~TournamentTotalEndScreen() = default;

// The colour is stored even without a container, so updateFade can still read its alpha.
void TournamentTotalEndScreen::setBackground(int row, uint32_t colour) {
    mBackground[row] = colour;
    if (mContainers[row] != nullptr) mContainers[row]->SetBackgroundColor(colour);
}

// For example 15 shown with 13 still to come reads "15" and "+ 13".
void TournamentTotalEndScreen::showPoints(int row) {
    char text[16];
    std::snprintf(text, sizeof text, "%i", mEntries[row]->mShownPoints);
    if (mPointLabels[row] != nullptr) mPointLabels[row]->SetText(text);
    std::snprintf(text, sizeof text, "+ %i", mEntries[row]->mPointsToAdd);
    if (mAddLabels[row] != nullptr) mAddLabels[row]->SetText(text);
}

void TournamentTotalEndScreen::SetPlayerIcon(int row, int driverType) {
    if (row >= 0 && row < kRowNum) RaceResultRows::SetPlayerIcon(mPictures[row], driverType);
}

void TournamentTotalEndScreen::InitSparkPlayerIcon(int row) {
    mPlayerSpark = std::make_unique<UISparkAnimation>(mPictures[row]);
}

// After the first race row r takes the kart ranked r+1, with race place and standing r+1, and its
// points go straight into mPoints while the shown count starts at 0. After later races each row
// keeps its kart slot and driver, reads its race place from its car, saves its standing in
// mPreviousStanding and restarts mStanding at 1 for InitAnimation to count up. In both cases
// mPointsToAdd ends up holding the points for this race's place.
void TournamentTotalEndScreen::InitControlsByRank() {
    auto* state = dynamic_cast<MainGameState*>(mOwner);
    mRaceIndex = state != nullptr ? state->GetTournamentTrackIndex() : 0;
    Race* race = currentRace();
    for (int row = 0; row < kRowNum; ++row) {
        TournamentStanding& entry = *mEntries[row];
        if (mRaceIndex == 0) {
            int index = -1;
            Car* car = race != nullptr ? race->getCarByRank(row + 1, index) : nullptr;
            entry.mDriverType = car != nullptr ? car->getDriverType() : CarDriverInfo::DriverType(0);
            entry.mKartSlot = car != nullptr ? car->mCarIndex : row;
            entry.mShownPoints = 0;
            entry.mPoints = RACE_POINT[row];
            entry.mRacePlace = row + 1;
            entry.mStanding = row + 1;
            mPreviousStanding[row] = entry.mStanding;
        } else {
            // The shown count starts from the last visit's total.
            entry.mShownPoints = entry.mPoints;
            Car* car = race != nullptr ? race->getCar(entry.mKartSlot) : nullptr;
            // A kart whose car is not found counts as last.
            entry.mRacePlace = car != nullptr ? car->mRank : kRowNum;
            mPreviousStanding[row] = entry.mStanding;
            entry.mStanding = 1;
            // Adds whatever is left of mPointsToAdd from the last visit; UpdateTotalPoints brings
            // it to zero when its count finishes.
            entry.mPoints += entry.mPointsToAdd;
        }
        if (auto* rank = RaceResultRows::RowControlAs<UIStatic>(mDialog, "rank%i", row)) {
            rank->setFontId(kRankFont);
            rank->SetText(RaceResultRows::RANK[row]);
        }
        // Places are clamped to 1..kRowNum: place 3 gives RACE_POINT[2], and a place of 0 gives
        // RACE_POINT[0].
        entry.mPointsToAdd = RACE_POINT[std::clamp(entry.mRacePlace, 1, kRowNum) - 1];
        mPointLabels[row] = RaceResultRows::RowControlAs<UIStatic>(mDialog, "point%i", row);
        mAddLabels[row] = RaceResultRows::RowControlAs<UIStatic>(mDialog, "add_point%i", row);
        if (mPointLabels[row] != nullptr) mPointLabels[row]->setFontId(kRowFont);
        if (mAddLabels[row] != nullptr) mAddLabels[row]->setFontId(kRowFont);
        showPoints(row);
        mPictures[row] = RaceResultRows::RowControlAs<UIImage>(mDialog, "bubble%i", row);
        SetPlayerIcon(row, int(entry.mDriverType));
        mContainers[row] = RaceResultRows::RowControlAs<UIContainer>(mDialog, "container%i", row);
        // Cleared here; after the first race EnterScene turns every background on again.
        setBackground(row, 0);
        int index = -1;
        Car* placed = race != nullptr ? race->getCarByRank(entry.mRacePlace, index) : nullptr;
        // The player's row is the one whose race place is held by the player's car, and that row's
        // picture gets the spark.
        if (placed != nullptr && placed->mType == Car::TYPE_PLAYER) {
            mPlayerRow = row;
            InitSparkPlayerIcon(row);
        }
    }
}

void TournamentTotalEndScreen::EnterScene(RDataStreamShell& params) {
    BaseMenu::EnterScene(params);
    mPlayerRow = 0;
    mCountTimer = Fixed();
    mAnnouncedPlace = 1;
    mLeft = false;
    mPlayerSpark.reset();
    mState = STATE_ARRANGE;
    auto* state = dynamic_cast<MainGameState*>(mOwner);
    for (int row = 0; row < kRowNum; ++row) {
        mEntries[row] = state != nullptr ? state->GetMenuInfo()->mStandings[row] : nullptr;
        if (mEntries[row] == nullptr) return;  // no cup to stand in: the page stays arranging
    }
    InitControlsByRank();
    // With no player car found, the spark goes on row 0, because STATE_ANNOUNCE updates
    // mPlayerSpark without a null check.
    if (mPlayerSpark == nullptr) InitSparkPlayerIcon(mPlayerRow);
    mPlayerDriverType = int(mEntries[mPlayerRow]->mDriverType);
    // The first race flies the rows in, then fades, counts and announces; later races count first,
    // then slide the rows to their new standings, fade, and announce when the fade ends.
    if (mRaceIndex == 0) {
        mAnnouncedPlace = mEntries[mPlayerRow]->mStanding;
        mState = STATE_ARRANGE;
        for (int row = 0; row < kRowNum; ++row) setBackground(row, kRowBackground);
        if (mDialog != nullptr) mDialog->ActiveAnimation(kFlyIn, false);
    } else {
        mState = STATE_COUNT;
    }
    // Stays 0 until InitAudios stores a sequence id; SuspendScene and ResumeScene stop whatever it
    // holds.
    mVoiceSequence = 0;
}

// Counting runs in ticks of DELTATIME raw time, and each tick moves one point from mPointsToAdd to
// mShownPoints on every row still counting. A row with nothing left hides its "+" label and takes
// mShownPoints as its total. The method returns true only on a tick where all six rows are done,
// so when the largest addition is 15 the count ends on the 16th tick.
bool TournamentTotalEndScreen::UpdateTotalPoints(Fixed dt) {
    mCountTimer = mCountTimer + dt;
    if (mCountTimer.raw() < DELTATIME) return false;
    int done = 0;
    for (int row = 0; row < kRowNum; ++row) {
        TournamentStanding& entry = *mEntries[row];
        if (entry.mPointsToAdd > 0) {
            --entry.mPointsToAdd;
            ++entry.mShownPoints;
            showPoints(row);
            continue;
        }
        if (mAddLabels[row] != nullptr) mAddLabels[row]->setState(UI_STATE_HIDDEN);
        entry.mPoints = entry.mShownPoints;
        ++done;
    }
    AudioDevice* audio = deviceInTournamentTotalEndScreen();
    // The count sound restarts whenever it has ended, and it stops at once when all rows are done.
    if (audio != nullptr && !audio->IsSoundCuePlaying("ui_count_03")) audio->PlaySoundCue("ui_count_03");
    // The timer restarts on each tick, so any time beyond DELTATIME is dropped.
    mCountTimer = Fixed();
    if (done < kRowNum) return false;
    if (audio != nullptr) audio->StopSoundCueImmediately("ui_count_03");
    return true;
}

// Ties: the player stays ahead of an equal total; two others keep their
// first-race order (the earlier row).
void TournamentTotalEndScreen::InitAnimation() {
    // Each pair of rows raises the standing of the one behind by one, so a row starting from 1
    // ends at one plus the number of rows ahead of it. Example: totals 30, 30 and 25 with the
    // player in row 1; the pair of rows 0 and 1 raises row 0, which gives standings 2, 1 and 3.
    for (int i = 0; i < kRowNum; ++i)
        for (int j = i + 1; j < kRowNum; ++j) {
            TournamentStanding& a = *mEntries[i];
            TournamentStanding& b = *mEntries[j];
            if (a.mPoints < b.mPoints) ++a.mStanding;
            else if (b.mPoints < a.mPoints) ++b.mStanding;
            else if (i == mPlayerRow) ++b.mStanding;
            else if (j == mPlayerRow) ++a.mStanding;
            else ++b.mStanding;
        }
    for (int row = 0; row < kRowNum; ++row) {
        TournamentStanding& entry = *mEntries[row];
        // Each standing moves a row by kRowHeight: going from 3rd to 1st gives -2 * kRowHeight,
        // which is upward.
        const int distance = (entry.mStanding - mPreviousStanding[row]) * kRowHeight;
        setBackground(row, kRowBackground);
        const int y = mContainers[row] != nullptr ? mContainers[row]->GetPosY() : 0;
        // The target is measured from the container's current y.
        entry.mSlideTarget = y + distance;
        entry.mSlideStep = distance < 0 ? -1 : (distance > 0 ? 1 : 0);
        // Move kind 0 is up, 1 is none and 2 is down.
        entry.mMoveKind = distance < 0 ? 0 : (distance > 0 ? 2 : 1);
    }
    // Places: equal totals share one (30, 30, 25: 1st, 1st, 2nd).
    int place = 0;
    int32_t lowest = 0;
    // Standings come out without ties, so this walk visits the rows best first; place rises only
    // when a total drops below the last one, so tied rows share a place and RANK[place - 1] stays
    // in range.
    for (int standing = 1; standing <= kRowNum; ++standing)
        for (int row = 0; row < kRowNum; ++row) {
            TournamentStanding& entry = *mEntries[row];
            if (entry.mStanding != standing) continue;
            if (place == 0 || entry.mPoints < lowest) {
                ++place;
                lowest = entry.mPoints;
            }
            // Places 1 to 3 get the podium colour, lower places the other colour.
            const uint32_t colour = place <= 3 ? kPodiumColour : kOtherColour;
            if (auto* rank = RaceResultRows::RowControlAs<UIStatic>(mDialog, "rank%i", row)) {
                rank->SetText(RaceResultRows::RANK[place - 1]);
                rank->setFontColor(colour);
                rank->setBorderColor(kBorderColour);
            }
            if (mPointLabels[row] != nullptr) {
                mPointLabels[row]->setFontColor(colour);
                mPointLabels[row]->setBorderColor(kBorderColour);
            }
            // The announcement after this race uses the player's shared place.
            if (row == mPlayerRow) mAnnouncedPlace = place;
        }
}

// Each frame moves every row still short of its target by one mSlideStep. A row that is no longer
// moving is snapped onto its target, but only while no earlier row has moved this frame. Rows
// without a container are skipped, and the method returns true on the first frame in which no row
// moves.
bool TournamentTotalEndScreen::UpdateAnimation(Fixed) {
    bool moved = false;
    for (int row = 0; row < kRowNum; ++row) {
        TournamentStanding& entry = *mEntries[row];
        UIContainer* container = mContainers[row];
        if (container == nullptr) continue;
        const int y = container->GetPosY();
        const bool down = entry.mSlideStep > 0 && y <= entry.mSlideTarget;
        const bool up = entry.mSlideStep < 0 && y >= entry.mSlideTarget;
        if (down || up) {
            container->SetPos(container->GetPosX(), y + entry.mSlideStep);
            container->UpdateRects();
            moved = true;
        } else if (!moved) {
            container->SetPos(container->GetPosX(), entry.mSlideTarget);
            container->UpdateRects();
        }
    }
    return !moved;
}

// Each call lowers a row's background alpha by kFadeStep while it is above kFadeFloor, keeping the
// colour bits; at or below the floor the background is cleared. It returns true once any row is
// cleared in this call.
bool TournamentTotalEndScreen::updateFade() {
    bool faded = false;
    for (int row = 0; row < kRowNum; ++row) {
        const uint32_t alpha = mBackground[row] >> 24;
        if (alpha > kFadeFloor) {
            setBackground(row, (mBackground[row] & 0x00FFFFFFu) | (alpha - kFadeStep) << 24);
            continue;
        }
        setBackground(row, 0);
        faded = true;
        // After later races the announcement starts when the last row has cleared; after the first
        // race it starts when the count ends.
        if (mRaceIndex != 0 && row == kRowNum - 1) {
            StartSpark();
            InitAudios();
        }
    }
    return faded;
}

void TournamentTotalEndScreen::StartSpark() {
    mPlayerSpark->StartSpark(Fixed::fromRaw(kSparkTime), Fixed::fromRaw(kSparkBlink));
    // The final race plays no highlight cue; InitAudios may play fireworks there instead.
    if (mRaceIndex != 2) UIPlayCue(SFX[SFX_HIGHLIGHT]);
}

void TournamentTotalEndScreen::InitAudios() {
    // Without a device no sequence is built and mVoiceSequence keeps its value.
    AudioDevice* audio = deviceInTournamentTotalEndScreen();
    if (audio == nullptr) return;
    auto* sequence = new PlaySequence(Fixed());
    auto add = [&](const char* cue) { sequence->mPlayNodes.emplace_back(cue, Fixed(), true, false); };
    const int place = std::clamp(int(mAnnouncedPlace), 1, kRowNum) - 1;
    if (mRaceIndex == 0) {
        // After the first race: an opening line, the place, an overall line, a cheer and a
        // compliment.
        for (const char* cue : {VO_OTHER[VO_AFTER_FIRST], VO_RANK[place][0], VO_OTHER[VO_OVERALL], SFX[SFX_CHEER_1],
                                VO_OTHER[VO_COMPLIMENTS]})
            add(cue);
    } else if (mRaceIndex == 1) {
        for (const char* cue : {VO_OTHER[VO_OVERALL_AGAIN], VO_RANK[place][1], SFX[SFX_CHEER_2]}) add(cue);
    } else if (mRaceIndex == 2) {
        // A cup winner hears fireworks at once, outside the sequence; everyone else hears a
        // lead-in line before the place.
        if (place == 0) {
            audio->PlaySoundCue(SFX[SFX_FIREWORKS]);
        } else {
            add(VO_OTHER[VO_IN_TOURNAMENT]);
        }
        add(VO_RANK[place][2]);
        auto* state = dynamic_cast<MainGameState*>(mOwner);
        UnlockManager* unlocks = getRecord<UnlockManager>();
        const int cup = state != nullptr ? state->GetMenuInfo()->mCup : 0;
        // The next cup is announced for a podium place on cup 3 or below while that cup is still
        // locked. Example: third place on cup 1 with cup 2 locked plays the lead-in, the final
        // place, the next-cup line and a cheer.
        if (place < 3 && cup <= 3 && unlocks != nullptr && unlocks->TournamentCupInfo(cup + 1) == kCupLocked)
            add(VO_OTHER[VO_NEXT_CUP]);
        add(SFX[SFX_CHEER_1]);
    }
    // The id is kept for SuspendScene and ResumeScene.
    mVoiceSequence = audio->addPlaySequence(sequence);
}

bool TournamentTotalEndScreen::Update(Fixed dt) {
    // Without entries the page only runs BaseMenu, and that answer is returned.
    if (mEntries[kRowNum - 1] == nullptr) return BaseMenu::Update(dt);
    switch (mState) {
        case STATE_ARRANGE:
            if (mRaceIndex == 0) {
                // The first race waits for the fly-in animation, or moves on at once when there is
                // no dialog.
                if (mDialog == nullptr || mDialog->IsAnimationEnd(kFlyIn)) mState = STATE_FADE;
            } else if (UpdateAnimation(dt)) {
                mState = STATE_FADE;
            }
            break;
        case STATE_COUNT:
            if (!UpdateTotalPoints(dt)) break;
            if (mRaceIndex == 0) {
                mState = STATE_ANNOUNCE;
                StartSpark();
                InitAudios();
            } else {
                mState = STATE_ARRANGE;
                InitAnimation();
            }
            break;
        case STATE_FADE:
            // The first race counts after the fade; later races have already counted, so they go
            // on to announce.
            if (updateFade()) mState = mRaceIndex == 0 ? STATE_COUNT : STATE_ANNOUNCE;
            break;
        case STATE_ANNOUNCE:
            mPlayerSpark->Update(dt);
            // READY comes once the spark reports its end after this frame's update.
            if (mPlayerSpark->IsSparkJustFinish()) mState = STATE_READY;
            break;
        default: break;
    }
    BaseMenu::Update(dt);
    return true;
}

// Suspending and resuming both stop the announcer's sequence.
void TournamentTotalEndScreen::SuspendScene() {
    if (AudioDevice* audio = deviceInTournamentTotalEndScreen()) audio->stopPlaySequence(mVoiceSequence);
}

void TournamentTotalEndScreen::ResumeScene() {
    if (AudioDevice* audio = deviceInTournamentTotalEndScreen()) audio->stopPlaySequence(mVoiceSequence);
}

bool TournamentTotalEndScreen::InputMsgHandler(const InputMessage& msg) {
    // mLeft keeps A from acting twice, and the select cue plays only when OK acts.
    if (msg.type == IMT_KEY_DOWN && msg.keys == BUTTON_A && mState == STATE_READY && !mLeft) {
        OnOK();
        UIPlayCue("ui_select");
    }
    return BaseMenu::InputMsgHandler(msg);
}

void TournamentTotalEndScreen::EventHandler(unsigned int event, UIControl* control, void*) {
    if (event != kUIEventPressed || control == nullptr || !control->IsName(kOkButton)) return;
    if (mState != STATE_READY || mLeft) return;
    OnOK();
    UIPlayCue("ui_select");
}

// The cup's running time in the statistics is reset on the first race; then the car at the given
// race place adds its three lap times through AddRaceToCupTime. Without statistics or a car
// nothing is added.
void TournamentTotalEndScreen::CheckRaceBadges(int racePlace) {
    PlayerStatistic* stats = getRecord<PlayerStatistic>();
    if (stats == nullptr) return;
    int32_t& cupTime = stats->value<int32_t>(PlayerStatistic::TOURNAMENT_TIME);
    if (mRaceIndex == 0) cupTime = 0;
    Race* race = currentRace();
    int index = -1;
    Car* car = race != nullptr ? race->getCarByRank(racePlace, index) : nullptr;
    if (car == nullptr) return;
    const int32_t laps[kRecordedLapNum] = {car->getLapTime(1), car->getLapTime(2), car->getLapTime(3)};
    AddRaceToCupTime(cupTime, laps);
}

// Issues the cup's badge, its gold badge for a first standing, and logs an achievement on the last
// badge cup; issue skips badges already held. If every gold badge is then held, the all-gold badge
// is issued and mAllGold is set for the winner screen. Last, TakeCupResult gets the cup's best
// record, the cup time, the standing and the player's driver type.
void TournamentTotalEndScreen::CheckCupBadges(int cup, int standing) {
    BadgeRecord* badges = getRecord<BadgeRecord>();
    auto issue = [&](int badge) {
        if (badges != nullptr && !badges->isBadgeIssued(BadgeID(badge))) badges->issueBadge(BadgeID(badge));
    };
    if (cup >= 0 && cup < kBadgeCups) {
        issue(cup);
        if (standing == 1) issue(kFirstGoldBadge + cup);
        if (cup == kBadgeCups - 1 && GetGameServices().logging != nullptr)
            GetGameServices().logging->logAchievementEarned(kLastCupAchievement);
    }
    bool allGold = badges != nullptr;
    for (int b = 0; allGold && b < kBadgeCups; ++b) allGold = badges->isBadgeIssued(BadgeID(kFirstGoldBadge + b));
    if (allGold) {
        issue(kAllGoldBadge);
        mAllGold = true;
    }
    PlayerStatistic* stats = getRecord<PlayerStatistic>();
    if (stats == nullptr || cup < 0 || cup >= kStatCupNum) return;
    TakeCupResult(stats->value<CupBestTime>(PlayerStatistic::CUP_BEST), cup,
                  stats->value<int32_t>(PlayerStatistic::TOURNAMENT_TIME), standing, mPlayerDriverType);
}

// Returns the row whose standing before this race equals standing, or -1 if none does.
int TournamentTotalEndScreen::GetPlayerRank(int standing) const {
    for (int row = 0; row < kRowNum; ++row)
        if (mPreviousStanding[row] == standing) return row;
    return -1;
}

// Puts every entry back to the standing saved in mPreviousStanding when this visit began.
void TournamentTotalEndScreen::SaveRank() {
    for (int row = 0; row < kRowNum; ++row)
        if (mEntries[row] != nullptr) mEntries[row]->mStanding = mPreviousStanding[row];
}

void TournamentTotalEndScreen::OnOK() {
    if (mLeft || mEntries[mPlayerRow] == nullptr) return;
    mLeft = true;
    auto* state = dynamic_cast<MainGameState*>(mOwner);
    // Read before SaveRank overwrites the standing.
    const int standing = mEntries[mPlayerRow]->mStanding;
    // Lap times are added after every race, using the player's place in this race.
    CheckRaceBadges(mEntries[mPlayerRow]->mRacePlace);
    if (mRaceIndex != 0) SaveRank();
    if (mRaceIndex == 0) {
        FrontEndReturn::Return(kPreviewReturnScene);
    } else if (mRaceIndex == 1) {
        FrontEndReturn::EnterGarage(kGarageFromTournament);
    } else {
        const int cup = state != nullptr ? state->GetMenuInfo()->mCup : 0;
        CheckCupBadges(cup, standing);
        UnlockManager* unlocks = getRecord<UnlockManager>();
        // A cup marked new becomes open once it is played through; this runs before the podium
        // branch, so the cup it just opened is not set back to new.
        if (unlocks != nullptr && unlocks->TournamentCupInfo(cup) == kCupNew)
            unlocks->TournamentCupInfo(cup) = kCupOpen;
        if (standing <= 3) {
            // The winner screen is set up before it is pushed: rank 0 means first, then the
            // player's driver, the cup and all-gold.
            auto* winner = state != nullptr
                               ? dynamic_cast<TournamentWinnerScreen*>(state->GetStaticScene(EMGS_TOURNAMENT_WINNER))
                               : nullptr;
            if (winner != nullptr) {
                winner->SetRank(standing - 1);
                winner->SetPlayerType(mPlayerDriverType);
                winner->SetCup(cup);
                if (mAllGold) winner->SetAllGold();
            }
            if (state != nullptr) state->PushScene(EMGS_TOURNAMENT_WINNER, RA_NONE, nullptr, nullptr);
            if (unlocks != nullptr) {
                if (unlocks->TournamentCupInfo(cup) == kCupLocked) unlocks->TournamentCupInfo(cup) = kCupNew;
                for (int track = 0; track < kTrackNum; ++track) {
                    const UnlockInfo& info = unlocks->GetTrackUnlockInfo(track);
                    // Only tracks locked by a cup and tied to the next cup are unlocked.
                    if ((info.state & kLockCup) == 0 || info.cup != cup + 1) continue;
                    std::printf("Track %d unlocked.\n", track);
                    unlocks->UnlockTrack(track);
                }
                // The next cup becomes new unless it is past the last cup or is kNoTournamentCup.
                if (cup + 1 < RaceSettings::getCupNum() && cup + 1 != kNoTournamentCup) {
                    std::printf("Tournament unlocked.\n");
                    unlocks->TournamentCupInfo(cup + 1) = kCupNew;
                }
            }
        } else {
            // Off the podium the game area and the game are left, and the front end is shown with
            // 0.
            GameAreaExit();
            GameExit();
            FrontEndReturn::Return(0);
        }
    }
    // The track index advances after every OK, the last race included.
    if (state != nullptr) state->IncreaseTournamentTrackIndex();
}

void TournamentTotalEndScreen::ExitScene() {
    BaseMenu::ExitScene();
    for (int row = 0; row < kRowNum; ++row) {
        mPictures[row] = nullptr;
        mPointLabels[row] = nullptr;
        mAddLabels[row] = nullptr;
        mContainers[row] = nullptr;
        // Null entries make Update fall back to BaseMenu until the next EnterScene.
        mEntries[row] = nullptr;
    }
    mPlayerSpark.reset();
}

}  // namespace XGUI
