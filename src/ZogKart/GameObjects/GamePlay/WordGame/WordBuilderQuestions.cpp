// WordBuilderGadgetManager: putting questions on the groups, with the word
// check that keeps the answers beside the question from reading as a listed
// word.
#include <string>

#include "General/Debug/Trace.h"
#include "RacingEngine/Common/SR_Random.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/AnswerSet.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/BadWordFilter.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/Curriculum.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/Level.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/SubLevel.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/WordBuilderAnswerTester.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/WordBuilderLetterBubble.h"
#include "ZogKart/GameObjects/GamePlay/WordGame/WordBuilderGadgetManager.h"

namespace {

// Upper-case letters (codes up to 96) lowered by 32, as the word list holds them.
char lowered(char c) { return static_cast<unsigned char>(c) <= 96 ? static_cast<char>(c + 32) : c; }

}  // namespace

// A level id of 1 gives WBAT_LEVEL_1 and 2 gives WBAT_LEVEL_2. Any other id, 0 included, gives
// WBAT_HIGHER, and having no curriculum counts as level 1.
void WordBuilderGadgetManager::refreshCurrentAnswerType() {
    const int level = mCurriculum != nullptr ? mCurriculum->getLevelId() : 1;
    mAnswerType = level == 1 ? WBAT_LEVEL_1 : level == 2 ? WBAT_LEVEL_2 : WBAT_HIGHER;
}

// Builds the text from the letter before the question, the question with its first letter lowered,
// and the letter after it, then asks the word filter about it. An '_' at the edge of an answer
// stands for the question's own edge letter. For example, first "ca", question "Tb" and second
// "de" give "atbd". Any empty input counts as not a listed word.
bool WordBuilderGadgetManager::checkForBadWord(const std::string& first, const std::string& second,
                                               const std::string& question) const {
    if (first.empty() || second.empty() || question.empty()) return false;
    char x = first.back();
    if (x == '_') x = question.back();
    char y = second.front();
    if (y == '_') y = question.front();
    std::string text;
    text += lowered(x);
    text += lowered(question.front());
    text += question.substr(1);
    text += lowered(y);
    return BadWordFilter::sInstance()->isBadWord(text);
}

// The curriculum's level id counts from 1, so it is turned into an index. An index out of range,
// no answer set, or an empty set all give 1.
int WordBuilderGadgetManager::questionCount() const {
    if (mCurriculum == nullptr) return 1;
    const int level = mCurriculum->getLevelId() - 1;
    if (level < 0 || level >= mCurriculum->getLevelNum()) return 1;
    const SubLevel* sub = mCurriculum->getLevelAt(level)->getAnswerSubLevel();
    const AnswerSet* set = sub != nullptr && sub->getAnswerSetNum() > 0 ? sub->getAnswerSet(0) : nullptr;
    return set != nullptr && set->getAnswerNum() > 0 ? set->getAnswerNum() : 1;
}

// k picks the tester that gets the right answer, and the others get the wrong one.
void WordBuilderGadgetManager::refreshGroup(int groupId) {
    const auto testers = mAnswerTesterMap.find(groupId);
    if (testers == mAnswerTesterMap.end() || testers->second.empty()) {
        TRACE("Word builder: group %d has no answer tester; no question placed\n", groupId);
        return;
    }
    if (mCurriculum == nullptr) return;
    const int n = static_cast<int>(testers->second.size());
    int k = static_cast<int>(Random::sGetUInt32(static_cast<uint32_t>(n)));
    int attempts = 0;
    // Every question of the sub-level failing the check would never end
    // the search: after the last one the pair is placed as it is.
    const int questions = questionCount();
    int questionsFailed = 0;
    std::string question, right, wrong;
    for (;;) {
        mCurriculum->getQuestion(question);
        mCurriculum->getAnswer(right, true);
        mCurriculum->getAnswer(wrong, false);
        // The answer of tester 0 is taken as the one before the question, so the pair is checked
        // in tester order.
        const bool bad = k == 0 ? checkForBadWord(right, wrong, question) : checkForBadWord(wrong, right, question);
        if (!bad) break;
        TRACE("word build gate refused CA gate:%d for \"%s\"\n", k, question.c_str());
        // Each question gets three checks. On levels other than 1 the right answer moves to the
        // mirrored tester and then back. With two testers on level 2, the checks run with k = 0,
        // then 1, then 0, before the next question is tried.
        if (attempts <= 1) {
            if (mCurriculum->getLevelId() != 1) k = n - 1 - k;
            ++attempts;
            continue;
        }
        // questionsFailed counts the questions given up on. When it reaches the sub-level's
        // question count, the last pair is placed even though it fails the check.
        if (++questionsFailed >= questions) {
            TRACE(
                "Word builder: every question of the sub-level forms a listed word with its answers; group %d "
                "keeps \"%s\"\n",
                groupId, question.c_str());
            break;
        }
        // The next question is tried from a fresh count of three checks.
        mCurriculum->nextAnswer();
        attempts = 0;
    }
    TRACE("word build gate random CA gate:%d\n", k);
    const auto bubbles = mBubbleMap.find(groupId);
    if (bubbles != mBubbleMap.end())
        for (WordBuilderLetterBubble* b : bubbles->second) b->setWord(question);
    // Only tester k carries the curriculum's answer id, and every wrong tester gets -1.
    for (int j = 0; j < n; ++j) {
        WordBuilderAnswerTester* t = testers->second[static_cast<size_t>(j)];
        if (j == k) {
            t->setAnswer(right);
            t->mAnswerId = mCurriculum->getAnswerId();
        } else {
            t->setAnswer(wrong);
            t->mAnswerId = -1;
        }
    }
    // The curriculum moves on, so the next refreshed group gets the following question.
    mCurriculum->nextAnswer();
}
