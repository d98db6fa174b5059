// After a nut is tight: the finished answer is shown and celebrated, then
// the rim turns one space and the host encourages the child (3 coins), or a
// long custom word rolls a fresh tire in, or the round ends.
#include "General/Audio/AudioDevice.h"
#include "General/RenderSystem/Font/XFontManager.h"
#include "General/XGUI/UIDialog.h"
#include "General/XGUI/UIImageButton.h"
#include "General/XGUI/UIStatic.h"
#include "RacingEngine/Common/SR_Random.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/Curriculum.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/UISparkAnimation.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararFlows/RovaDararFlows.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/RovaDararObjectsContainer.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/TireRim.h"
#include "ZogKart/GameProcess/Rovadarar/RovadararGadget.h"

namespace {
// Colour given to every answer letter and finished word shown in this flow.
const char kGreen[] = "00FF00FF";
const char kTurnCue[] = "wheel_2";
const char kPointer[] = "Pointer";
const char kPointerShake[] = "pointerShake";
const char kRimContainer[] = "LugNutSpaces";
const char kBlankInChangeToNextQuestionFlow[] = "_";
// The answer labels: at most two letters of an answer go under blanks.
const int kAnswerLabels = 2;
// In custom mode a fresh tire rolls in after every 5 letters.
const int kTireLetters = 5;
// Index of the last question outside custom mode.
const int kLastQuestionInChangeToNextQuestionFlow = 4;
const int kNextCoins = 3;
const int kFullSpin = -360;
// Mode given to ActivateAnimation for the pointer shake.
const int kPlayOnce = 0;

// Zero without a font manager, which makes every width used for placement collapse to 0.
int charWidthInChangeToNextQuestionFlow(unsigned font, char c) {
    return XFontManager::exists()
               ? XFontManager::instance()->getCharacterWidth(static_cast<int>(font), static_cast<unsigned char>(c))
               : 0;
}

void playInChangeToNextQuestionFlow(const char* cue) {
    if (AudioDevice::sExists()) AudioDevice::sInstance()->PlaySoundCue(cue);
}

// A null control is ignored.
void showInChangeToNextQuestionFlow(XGUI::UIControl* control, bool visible) {
    if (control != nullptr) control->setState(visible ? XGUI::UIControl::STATE_NORMAL : XGUI::UIControl::STATE_HIDDEN);
}

// Empty without a curriculum.
std::string correctWord(Curriculum* curriculum) {
    std::string word;
    if (curriculum != nullptr) curriculum->getCAWord(word);
    return word;
}
}  // namespace

// The flow owns the spark; startSparkCAWord deletes any earlier one before making a new one.
RovaDararChangeToNextQuestionFlow::~RovaDararChangeToNextQuestionFlow() { delete mAnswerSpark; }

// Letters are placed first; then the pulse starts at scale 1, moving at SCALE_RATE with no
// reversals, and the flow begins by showing them.
void RovaDararChangeToNextQuestionFlow::EnterState() {
    RovaDararObjectsContainer* objs = objects();
    if (objs == nullptr) return;
    if (objs->IsCyoMode()) placeCustomLetter();
    else placeAnswerLetters();
    mDisplayTimer = Fixed();
    mPulseSpeed = Fixed::fromRaw(SCALE_RATE);
    mPulseScale = Fixed(1);
    mPulseReversals = 0;
    mPhase = PHASE_SHOW;
    mPointerShaking = false;
}

// Each blank of the question (two at most, and no more than the answer has
// letters) shows its letter of the answer in green, centred on it.
void RovaDararChangeToNextQuestionFlow::placeAnswerLetters() {
    // The full answer is read from the first label before the loop overwrites that label with a
    // single letter.
    RovaDararObjectsContainer* objs = objects();
    XGUI::UIStatic* question = objs->GetQuestionLabel();
    XGUI::UIStatic* first = objs->GetAnswerLabel(0);
    mStoredAnswer = first != nullptr ? first->GetText() : std::string();
    if (question == nullptr) return;
    const std::string text = question->GetText();
    const unsigned font = question->getFontId();
    const int blankWidth = charWidthInChangeToNextQuestionFlow(font, '_');
    // Letters go under adjacent blanks from the first '_'; e.g. blankX 100, blank width 20 and a
    // letter 12 wide put the second letter at 100 + 20 + 10 - 6 = 124.
    const int blankX = question->GetTextPos('_');
    size_t at = text.find('_');
    // Stops at two labels, at the question's last blank or at the answer's end, whichever comes
    // first.
    for (int k = 0; k < kAnswerLabels && at != std::string::npos && k < static_cast<int>(mStoredAnswer.size()); ++k) {
        XGUI::UIStatic* label = objs->GetAnswerLabel(k);
        if (label == nullptr) break;
        const char letter = mStoredAnswer[static_cast<size_t>(k)];
        const int width = charWidthInChangeToNextQuestionFlow(font, letter);
        label->SetText(std::string(1, letter));
        label->SetPos(blankX + k * blankWidth + blankWidth / 2 - width / 2, question->GetPosY());
        label->SetSize(width, question->GetHeight());
        label->UpdateRects();
        label->setNormalColor(std::string(kGreen));
        showInChangeToNextQuestionFlow(label, true);
        at = text.find('_', at + 1);
    }
}

// A custom word's letter just tightened takes the blank's place, and the
// next blank opens after it.
void RovaDararChangeToNextQuestionFlow::placeCustomLetter() {
    // The label after the letter moves to the letter's x and gains one more blank, or is only a
    // blank if it was hidden. The letter then shifts left by half its extra width over '_'; e.g. a
    // letter 16 wide over a blank 10 wide moves 3 left.
    RovaDararObjectsContainer* objs = objects();
    XGUI::UIStatic* letter = objs->GetAnswerLabel(0);
    XGUI::UIStatic* after = objs->GetAnswerLabel(1);
    XGUI::UIImageButton* fly = objs->GetFlyNut();
    if (letter == nullptr || after == nullptr) return;
    letter->SetText(fly != nullptr ? fly->GetText() : std::string());
    after->SetPos(letter->GetPosX(), after->GetPosY());
    after->SetText(after->isVisible() ? after->GetText() + kBlankInChangeToNextQuestionFlow
                                      : std::string(kBlankInChangeToNextQuestionFlow));
    const unsigned font = letter->getFontId();
    const std::string text = letter->GetText();
    const int firstWidth = text.empty() ? charWidthInChangeToNextQuestionFlow(font, '_')
                                        : charWidthInChangeToNextQuestionFlow(font, text[0]);
    letter->SetPos(letter->GetPosX() - (firstWidth - charWidthInChangeToNextQuestionFlow(font, '_')) / 2,
                   letter->GetPosY());
    letter->UpdateRects();
    letter->setNormalColor(std::string(kGreen));
    objs->showHintLetter(false);
}

// Runs the phases in order: show, celebrate, decide, then turn and wait for the voice, roll, or
// finish the word.
void RovaDararChangeToNextQuestionFlow::UpdateState(Fixed dt) {
    RovaDararObjectsContainer* objs = objects();
    if (objs == nullptr) return;
    objs->Update(dt);
    XGUI::UIControl* pointer = mPage->GetDialog() != nullptr ? mPage->GetDialog()->GetControl(kPointer) : nullptr;
    switch (mPhase) {
        case PHASE_SHOW:
            // The timer is tested before it grows, so the answer shows on the first frame after it
            // has passed CA_DISPLAY_TIME.
            if (mDisplayTimer > Fixed::fromRaw(CA_DISPLAY_TIME)) showAnswer();
            mDisplayTimer += dt;
            break;
        case PHASE_CELEBRATE: celebrate(dt); break;
        case PHASE_DECIDE: decide(); break;
        case PHASE_TURN: afterTurn(pointer); break;
        case PHASE_WAIT_VOICE:
            // The question index advances only after the host's line has finished playing.
            if (objs->GetSoundPlayer().isPlayFinish()) {
                mPage->TransTo(&RovaDararBeforeGameFlow::mTypeInfo);
                objs->SetQuestionIndex(objs->GetQuestionIndex() + 1);
            }
            break;
        case PHASE_ROLL: roll(pointer); break;
        // The whole-word spark must end before the round's end flow starts.
        case PHASE_WORD_DONE:
            if (mAnswerSpark != nullptr) mAnswerSpark->Update(dt);
            if (mAnswerSpark == nullptr || mAnswerSpark->IsSparkJustFinish()) {
                showInChangeToNextQuestionFlow(objs->GetQuestionLabel(), true);
                mPage->TransTo(&RovaDararEndFlow::mTypeInfo);
            }
            break;
        default: break;
    }
}

// The completed word: the question with its blanks replaced by the answer,
// or, for a question without a blank, the correct word itself.
void RovaDararChangeToNextQuestionFlow::showAnswer() {
    // In custom mode only the new letter is sounded and sparked. Otherwise the stored answer
    // replaces as many characters from the first '_' as it has; e.g. "C_T" with answer "A" becomes
    // "CAT". A question without a blank shows the curriculum's word.
    RovaDararObjectsContainer* objs = objects();
    Curriculum* curriculum = objs->GetCurriculum();
    XGUI::UIStatic* question = objs->GetQuestionLabel();
    if (objs->IsCyoMode()) {
        XGUI::UIStatic* letter = objs->GetAnswerLabel(0);
        const std::string text = letter != nullptr ? letter->GetText() : std::string();
        if (curriculum != nullptr) curriculum->playCASound(text, true);
        startSparkCAWord(text, false);
        mPhase = PHASE_CELEBRATE;
        return;
    }
    std::string word = question != nullptr ? question->GetText() : std::string();
    const size_t at = word.find('_');
    if (at == std::string::npos) word = correctWord(curriculum);
    else word.replace(at, mStoredAnswer.size(), mStoredAnswer);
    if (question != nullptr) {
        question->SetText(word);
        question->setNormalColor(std::string(kGreen));
        showInChangeToNextQuestionFlow(question, true);
    }
    if (curriculum != nullptr) curriculum->playCASound(word, curriculum->getLevelId() > 2);
    hideLetters();
    mPhase = PHASE_CELEBRATE;
}

// Custom mode waits for the letter's spark; other modes pulse the word.
void RovaDararChangeToNextQuestionFlow::celebrate(Fixed dt) {
    RovaDararObjectsContainer* objs = objects();
    if (objs->IsCyoMode()) {
        if (mAnswerSpark != nullptr) mAnswerSpark->Update(dt);
        if (mAnswerSpark == nullptr || mAnswerSpark->IsSparkJustFinish()) mPhase = PHASE_DECIDE;
        return;
    }
    scalingCAWord(dt);
}

// The scale moves by speed times dt and can pass a bound by one step before the speed flips; after
// kPulseReversals flips it snaps back to 1 and the flow moves to deciding.
void RovaDararChangeToNextQuestionFlow::scalingCAWord(Fixed dt) {
    RovaDararObjectsContainer* objs = objects();
    if (objs == nullptr) return;
    mPulseScale += mPulseSpeed * dt;
    if (mPulseScale > Fixed::fromRaw(MAX_SCALE_RATE) || mPulseScale < Fixed::fromRaw(MIN_SCALE_RATE)) {
        mPulseSpeed = -mPulseSpeed;
        ++mPulseReversals;
        if (mPulseReversals >= kPulseReversals) {
            mPulseScale = Fixed(1);
            mPhase = PHASE_DECIDE;
        }
    }
    if (XGUI::UIStatic* question = objs->GetQuestionLabel()) question->setScale(mPulseScale, mPulseScale);
}

// Turns the rim one space with its sound and waits for the turn in PHASE_TURN.
void RovaDararChangeToNextQuestionFlow::turnRim() {
    objects()->GetTireRim()->StartTurn(Fixed(TURNTIME), Fixed(ANGLE_DELTA));
    playInChangeToNextQuestionFlow(kTurnCue);
    mPhase = PHASE_TURN;
}

// Runs every frame while deciding. Outside custom mode the rim turns until index 4, then the end
// flow waits for the word's sound to stop. In custom mode a word of length 7 finishes at index 6
// and rolls a fresh tire at index 4, since 5 is a multiple of 5. The answer counts as complete
// only with fewer than 2 wrong tries.
void RovaDararChangeToNextQuestionFlow::decide() {
    RovaDararObjectsContainer* objs = objects();
    Curriculum* curriculum = objs->GetCurriculum();
    const int index = objs->GetQuestionIndex();
    if (!objs->IsCyoMode()) {
        if (index < kLastQuestionInChangeToNextQuestionFlow) {
            turnRim();
            return;
        }
        if (curriculum == nullptr || !curriculum->isPlayingCASound()) mPage->TransTo(&RovaDararEndFlow::mTypeInfo);
        return;
    }
    const std::string word = correctWord(curriculum);
    if (static_cast<int>(word.size()) <= index + 1) {
        if (objs->GetWrongTries() < 2 && curriculum != nullptr) curriculum->setAnswerComplete(true);
        startSparkCAWord(word, true);
        mPhase = PHASE_WORD_DONE;
        return;
    }
    if ((index + 1) % kTireLetters != 0) {
        turnRim();
        return;
    }
    // Rolling hides the pointer, spins the rim fully and slides the rim container by mRollSpeed
    // each frame.
    mRimContainer = mPage->GetDialog() != nullptr ? mPage->GetDialog()->GetControl(kRimContainer) : nullptr;
    objs->GetTireRim()->StartTurn(Fixed(TIRE_TURN_TIME), Fixed(kFullSpin));
    mRollSpeed = kRollStep;
    showInChangeToNextQuestionFlow(mPage->GetDialog() != nullptr ? mPage->GetDialog()->GetControl(kPointer) : nullptr,
                                   false);
    mRollSoundIndex = 0;
    playInChangeToNextQuestionFlow(TIRE_ROLL_SFX[0]);
    mPhase = PHASE_ROLL;
}

// The host's line, then the pointer's shake; its end pays 3 coins. A page
// without the pointer or its shake counts the shake as ended.
void RovaDararChangeToNextQuestionFlow::afterTurn(XGUI::UIControl* pointer) {
    // When the turn ends the host's line is queued once: the last-one line if the next question is
    // the last, or a random NEXTVOICE line; in custom mode only a word of length index + 2 gets
    // the last-one line. The coins are paid when the shake ends, or at once without a shake.
    RovaDararObjectsContainer* objs = objects();
    const bool canShake =
        pointer != nullptr && pointer->GetAnimation() != nullptr && pointer->GetAnimation()->isExist(kPointerShake);
    if (objs->GetTireRim()->IsTurnJustFinish() && !mPointerShaking) {
        const int index = objs->GetQuestionIndex();
        if (!objs->IsCyoMode()) {
            objs->GetSoundPlayer().addToPlaylist(
                index == kLastQuestionInChangeToNextQuestionFlow - 1 ? kLastOne : NEXTVOICE[Random::sGetUInt32(5)],
                Fixed());
        } else if (static_cast<int>(correctWord(objs->GetCurriculum()).size()) == index + 2) {
            objs->GetSoundPlayer().addToPlaylist(kLastOne, Fixed());
        }
        if (canShake) pointer->ActivateAnimation(kPointerShake, kPlayOnce);
        mPointerShaking = true;
        if (canShake) return;
    }
    if (!mPointerShaking) return;
    if (canShake && !pointer->IsAnimationJustEnd(kPointerShake)) return;
    objs->AddCoin(kNextCoins);
    mPhase = PHASE_WAIT_VOICE;
}

// Rolling a fresh tire in: the rim rolls out to the left with a full spin,
// comes back in from the mirrored side with a second spin, and takes its
// letters back.
void RovaDararChangeToNextQuestionFlow::roll(XGUI::UIControl* pointer) {
    // The container moves by mRollSpeed every frame, not scaled by dt. The first spin's end hides
    // the letters, starts a second spin and moves the container to its negated x, so -300 becomes
    // 300. The second spin's end resets the rim and shows the pointer; the question index advances
    // later, in the voice wait.
    RovaDararObjectsContainer* objs = objects();
    TireRim* rim = objs->GetTireRim();
    if (mRimContainer != nullptr)
        mRimContainer->SetPos(mRimContainer->GetPosX() + mRollSpeed, mRimContainer->GetPosY());
    rim->Turn(Fixed());
    if (!rim->IsTurnJustFinish()) return;
    if (mRollSoundIndex == 0) {
        rim->HideLetter();
        rim->StartTurn(Fixed(TIRE_TURN_TIME), Fixed(kFullSpin));
        if (mRimContainer != nullptr) {
            showInChangeToNextQuestionFlow(mRimContainer, true);
            mRimContainer->SetPos(-mRimContainer->GetPosX(), mRimContainer->GetPosY());
            mRimContainer->UpdateRects();
        }
        playInChangeToNextQuestionFlow(TIRE_ROLL_SFX[1]);
        mRollSoundIndex = 1;
        return;
    }
    rim->ResetAngle();
    rim->ReInit();
    showInChangeToNextQuestionFlow(pointer, true);
    if (mRimContainer != nullptr) mRimContainer->UpdateRects();
    if (AudioDevice::sExists()) AudioDevice::sInstance()->StopSoundCueImmediately(std::string(TIRE_ROLL_SFX[1]));
    mPhase = PHASE_WAIT_VOICE;
}

// Any earlier spark is deleted even when there is no container. A whole word replaces the
// question's text, hides the letters and is sounded; otherwise the first answer label sparks.
void RovaDararChangeToNextQuestionFlow::startSparkCAWord(const std::string& text, bool whole) {
    RovaDararObjectsContainer* objs = objects();
    delete mAnswerSpark;
    mAnswerSpark = nullptr;
    if (objs == nullptr) return;
    if (whole) {
        XGUI::UIStatic* question = objs->GetQuestionLabel();
        if (question != nullptr) {
            question->SetText(text);
            question->setNormalColor(std::string(kGreen));
        }
        hideLetters();
        mAnswerSpark = new UISparkAnimation(question);
        mAnswerSpark->StartSpark(Fixed::fromRaw(CA_SPARK_TIME), Fixed::fromRaw(kSparkPeriod));
        if (objs->GetCurriculum() != nullptr) objs->GetCurriculum()->playCASound(text, true);
        return;
    }
    mAnswerSpark = new UISparkAnimation(objs->GetAnswerLabel(0));
    mAnswerSpark->StartSpark(Fixed::fromRaw(CA_SPARK_TIME), Fixed::fromRaw(kSparkPeriod));
}

// Hides both answer labels; a missing label is skipped.
void RovaDararChangeToNextQuestionFlow::hideLetters() {
    RovaDararObjectsContainer* objs = objects();
    if (objs == nullptr) return;
    showInChangeToNextQuestionFlow(objs->GetAnswerLabel(0), false);
    showInChangeToNextQuestionFlow(objs->GetAnswerLabel(1), false);
}
