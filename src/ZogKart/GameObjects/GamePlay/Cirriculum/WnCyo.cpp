// The device's custom word list curriculum.
#include "ZogKart/GameObjects/GamePlay/Cirriculum/WnCyo.h"

#include <numeric>
#include <vector>

#include "Platform/Cyo.h"
#include "Platform/LTM.h"
#include "RacingEngine/Common/SR_Random.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumSound.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/Logging.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/WnCyoSpellingWord.h"
#include "ZogKart/GameObjects/GameServices.h"
#include "ZogKart/GameObjects/PlayerProfile/CyoData.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"

namespace {

// Sub-level name sent with every custom-list start and exit record.
constexpr const char* kCyoSubLevel = "Spelling";

}  // namespace

// The list belongs to the player who is current at construction; this object owns it and deletes
// it in the destructor.
WnCyo::WnCyo() : mCyo(new LTM::CCyo(LTM::CSystem().GetCurrentPlayerID(), 0)) {}

WnCyo::~WnCyo() {
    // The word and the sounds are released before the list they were read from is deleted.
    destroy();
    delete mCyo;
}

std::string WnCyo::listId() const { return mCyo->GetID().raw(); }

// Returns true only when a word is due; mActive is cleared first, so a failed call also keeps
// start() and exit() from logging.
bool WnCyo::initialize() {
    mActive = false;
    mLogging = GetGameServices().logging;
    if (!mCyo->IsLoaded()) return false;
    mType = GADGET_GARAGE;
    mCyoData = getRecord<CyoData>();
    if (mCyoData == nullptr) return false;
    mCurPass = mCyoData->getCurAllWordCompleteCount();
    const std::string id = listId();
    // The save record tracks one list at a time: when it belongs to another list id, its counts
    // are reset and the pass starts again at 0.
    if (mCyoData->getCyoFileId() != id) {
        mCyoData->reInit(id);
        mCurPass = 0;
    }
    mMasterCount = mCyo->GetCompletionParameters();
    const int index = getAnIndexForNotMasteredWord(mCyo->size());
    // There is nothing to play when no word is due or when the pass count already equals the
    // list's completion target.
    if (index == -1 || mCurPass == mMasterCount) return false;
    mActive = true;
    // Releases a word and sounds left over from an earlier initialize() before new ones are made.
    destroy();
    mCyoSound = new CurriculumSound();
    mCurWord = new WnCyoSpellingWord(index, mCyo->GetValue(index).raw(), mCyo->GetAudio(index).raw(), 0);
    mCurWord->generateQuestion();
    return true;
}

void WnCyo::destroy() {
    delete mCyoSound;
    mCyoSound = nullptr;
    delete mCurWord;
    mCurWord = nullptr;
}

void WnCyo::start() {
    if (mActive && mLogging != nullptr) mLogging->logCyoStart(listId(), kCyoSubLevel);
}

void WnCyo::exit() {
    if (mActive && mLogging != nullptr) mLogging->logCyoExit(listId(), kCyoSubLevel);
}

// Shuffles the indices 0..n-1 and returns the first word whose list status is still 0, whose count
// is at most the current pass and whose count is below the target; for example, at pass 1 with
// target 2, counts 0 and 1 are accepted.
int WnCyo::getAnIndexForNotMasteredWord(int n) {
    if (n <= 0 || mCyoData == nullptr) return -1;
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    // Each position swaps with a random one, so the first match below is a random due word.
    for (int i = 0; i < n; ++i)
        std::swap(order[static_cast<size_t>(i)], order[Random::sGetUInt32(static_cast<uint32_t>(n))]);
    for (int index : order) {
        const int count = mCyoData->getCompleteCount(index);
        if (mCyo->GetStatus(index) == 0 && count <= mCurPass && count < mMasterCount) return index;
    }
    return -1;
}

void WnCyo::checkIsMastered() {
    if (mCurWord == nullptr || mCyoData == nullptr) return;
    const int index = mCurWord->getIndex();
    mCyoData->increaseWordCount(index);
    if (mCyoData->getCompleteCount(index) == mMasterCount) {
        // A word that reaches the target gets list status 1, so getAnIndexForNotMasteredWord skips
        // it from then on.
        mCyo->SetStatus(index, 1);
        mCurWord->setMastered();
    }
    const int n = mCyo->size();
    for (int i = 0; i < n; ++i) {
        // A pass ends only when every word's count has reached mCurPass + 1; with target 2 and
        // three words at pass 0, counts 1,1,1 move the pass to 1 and save it, and counts 2,2,2
        // move it to 2, which equals the target and masters the list.
        if (mCyoData->getCompleteCount(i) < mCurPass + 1) {
            // Some word still lags behind this pass; the list counts as mastered here only when
            // the pass already equals the target.
            if (mCurPass != mMasterCount) return;
            mMastered = true;
            exit();
            return;
        }
    }
    ++mCurPass;
    // The new pass is saved so that a later initialize() resumes from it.
    mCyoData->setCurAllWordCompleteCount(mCurPass);
    if (mCurPass != mMasterCount) return;
    mMastered = true;
    exit();
}

void WnCyo::getQuestion(std::string& out) {
    if (mCurWord != nullptr) out = mCurWord->getQuestion();
}

void WnCyo::getCAWord(std::string& out) {
    if (mCurWord != nullptr) out = mCurWord->getWord();
}

void WnCyo::getAnswer(std::string& out, bool correct) {
    // A true correct gives the next letter to spell, a false one a wrong letter for that position.
    if (mCurWord != nullptr) out = correct ? mCurWord->getALetter() : mCurWord->getWrongLetter();
}

bool WnCyo::isAnswerCorrect(const std::string& answer, bool recordMiss) {
    if (mCurWord != nullptr && mCurWord->isAnswerCorrect(answer)) return true;
    // A miss goes to the inherited streak check only when the caller asks for it.
    if (recordMiss) checkcaInARowRecord(false, false);
    return false;
}

void WnCyo::setAnswerComplete(bool complete) {
    // Only a completed word counts toward mastery and the streak.
    if (!complete) return;
    checkIsMastered();
    checkcaInARowRecord(false, true);
}

void WnCyo::nextAnswer() {
    if (mCurWord != nullptr) mCurWord->nextLetter();
}

void WnCyo::playCurQuestionSound() {
    if (mCurWord == nullptr || mCyoSound == nullptr) return;
    // Caches the word's audio path, which playCASound and showHint play again later.
    mCurAudioPath = mCyo->GetAudio(mCurWord->getIndex()).raw();
    mCyoSound->playCyoQuestionSound(mCurAudioPath);
}

void WnCyo::playCASound(const std::string& text, bool complete) {
    if (mCyoSound == nullptr) return;
    // For a completed answer longer than one character, the whole word's audio is played instead
    // of the text.
    mCyoSound->playCyoCorrectAnswerSound(complete && text.size() > 1 ? mCurAudioPath : text, complete);
}

void WnCyo::showHint(int hintKind, int, std::string, std::string) {
    if (mCyoSound == nullptr || mCurWord == nullptr) return;
    // Hint kind 0 replays the word's audio; any other kind plays the next letter's hint.
    if (hintKind == 0)
        mCyoSound->playCyoQuestionSound(mCurAudioPath);
    else
        mCyoSound->playCyoHintSound(mCurWord->getALetter());
}

bool WnCyo::isPlayingQuestionSound() { return mCyoSound != nullptr && mCyoSound->isPlayingQuestionSound(); }
bool WnCyo::isPlayingHintSound() { return mCyoSound != nullptr && mCyoSound->isPlayingQuestionSound(); }
bool WnCyo::isPlayingCASound() { return mCyoSound != nullptr && mCyoSound->isPlayingCASound(); }
