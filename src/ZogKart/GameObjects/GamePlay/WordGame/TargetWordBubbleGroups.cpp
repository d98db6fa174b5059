// The target-word game's bubble groups: gathering them from the race's
// track objects, choosing those that take part, and the letters and enabled
// flags of their bubbles.
#include <cstdio>

#include "General/Debug/Trace.h"
#include "RacingEngine/Common/SR_Random.h"
#include "RacingEngine/Common/SR_Read.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/GamePlay/RaceMode/MultiPlayerRace.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/Curriculum.h"
#include "ZogKart/GameObjects/GamePlay/TrackObject/TargetWordLetterBubble.h"
#include "ZogKart/GameObjects/GamePlay/WordGame/TargetWordManager.h"

int TargetWordManager::wantedGroupsAt(int level) {
    const SResource* root = SResources::sResource != nullptr ? SResources::sResource->getRoot() : nullptr;
    const SResource* node = srChild(srChild(root, "gadget"), "targetword");
    const SArray<int32_t> numbers =
        node != nullptr ? node->getInt32Array(MemberName("wordgroupnum")) : SArray<int32_t>();
    // Levels count from 1, so entry level - 1 is read: with {4, 5, 6}, level 2 gives 5. Two cases
    // yield -1, which chooseLeftOutIndexes takes as every group taking part: level 0, which
    // chooseActiveBubbleGroup passes without a curriculum, and any level past the array's end.
    if (level < 1 || level > numbers.size()) {
        TRACE("Target word: no \"wordgroupnum\" for level %d (%d entries); every group takes part\n", level,
              int(numbers.size()));
        return -1;
    }
    return numbers[level - 1];
}

void TargetWordManager::setEnabled(const BubbleList& list, bool enabled) {
    // Writes the engine's True/False flag into every bubble of the list.
    for (TargetWordLetterBubble* b : list) b->mEnabled = enabled ? True : False;
}

void TargetWordManager::InitBubbleGroupTank() {
    const MultiPlayerRace* race = gScene != nullptr ? dynamic_cast<MultiPlayerRace*>(gScene->getRace()) : nullptr;
    if (race != nullptr) {
        InitBubbleGroupTank(race->mTrackObjectManager);
        return;
    }
    // Without a MultiPlayerRace all three maps are emptied, so no group from an earlier gathering
    // stays active or mapped to a section.
    mGroups.clear();
    mActiveGroups.clear();
    mSectionMap.clear();
}

void TargetWordManager::InitBubbleGroupTank(const TrackObjectManager& objects) {
    mGroups.clear();
    for (int i = 0; i < objects.getTrackObjectNum(); ++i) {
        TrackObject* object = objects.getTrackObject(i);
        // Only letter bubbles are gathered, each into the list of its mGroupId. std::map keeps the
        // groups in ascending id order, which chooseActiveBubbleGroup's index counting relies on.
        // Every list made here holds at least one bubble, so front() on it is valid.
        if (object->getClass() != ECO_TargetWordLetterBubble) continue;
        TargetWordLetterBubble* bubble = static_cast<TargetWordLetterBubble*>(object);
        mGroups[bubble->mGroupId].push_back(bubble);
        bubble->mManager = this;
    }
    chooseActiveBubbleGroup();
    mSectionMap.clear();
    // Every group is mapped from the section of its first gathered bubble, left-out ones included.
    // When two groups start in the same section, the later one in id order overwrites the earlier.
    for (const auto& group : mGroups) mSectionMap[group.second.front()->getTrackSectionIndex()] = group.first;
}

std::vector<int> TargetWordManager::chooseLeftOutIndexes(int groupNum, int wanted) {
    std::vector<int> out;
    // With no entry (wanted -1), or with at least as many groups wanted as exist, nobody sits out.
    if (wanted < 0 || groupNum <= wanted) return out;
    int leftOut = groupNum - wanted;
    // The cap keeps the sitting-out indexes, spaced by two, from including neighbours. Example: 7
    // groups with 2 wanted gives 5 to leave out, capped to 3, so 4 take part.
    const int most = (groupNum - 1) / 2;
    if (leftOut > most) {
        TRACE("Target word: %d of %d groups wanted; %d sit out instead of %d, so that no two neighbours do\n", wanted,
              groupNum, most, leftOut);
        leftOut = most;
    }
    // With 1 or 2 groups the cap is 0, so all of them take part.
    if (leftOut == 0) return out;
    // The draw is bounded by groupNum - 2 * leftOut, which is at least 1 after the cap. Example: 7
    // groups with 5 wanted gives leftOut 2 and a bound of 3; a draw of 1 gives indexes {1, 3}.
    const int first = static_cast<int>(Random::sGetUInt32(static_cast<uint32_t>(groupNum - 2 * leftOut)));
    for (int i = 0; i < leftOut; ++i) out.push_back(first + 2 * i);
    return out;
}

void TargetWordManager::chooseActiveBubbleGroup() {
    mActiveGroups.clear();
    if (mGroups.empty()) return;
    // Without a curriculum the level is 0, so wantedGroupsAt returns -1 and every group takes
    // part.
    const int level = mCurriculum != nullptr ? mCurriculum->getLevelId() : 0;
    const std::vector<int> leftOut = chooseLeftOutIndexes(static_cast<int>(mGroups.size()), wantedGroupsAt(level));
    int index = 0;
    size_t next = 0;
    for (const auto& group : mGroups) {
        // leftOut is ascending, so a single cursor matches it against the position in id order.
        // Left-out groups are disabled and kept out of mActiveGroups, so the methods below, which
        // walk only mActiveGroups, never enable them again.
        if (next < leftOut.size() && leftOut[next] == index) {
            setEnabled(group.second, false);
            ++next;
        } else {
            mActiveGroups[group.first] = group.second;
        }
        ++index;
    }
}

void TargetWordManager::UpdateBubbleGroup(int groupId) {
    const auto at = mActiveGroups.find(groupId);
    if (at == mActiveGroups.end()) return;
    const std::string letter(1, mDueLetter);
    for (TargetWordLetterBubble* b : at->second) {
        // The text is empty when no letter is due (mDueLetter 0). Every bubble of the group is
        // enabled again, burst ones included.
        b->mText = mDueLetter != 0 ? letter : std::string();
        b->mEnabled = True;
    }
}

void TargetWordManager::UpdateAllBubbles() {
    for (const auto& group : mActiveGroups) UpdateBubbleGroup(group.first);
}

void TargetWordManager::UpdateOtherBubbles(int groupId) {
    for (const auto& group : mActiveGroups)
        if (group.first != groupId) UpdateBubbleGroup(group.first);
}

void TargetWordManager::ResetBubble(TargetWordLetterBubble* bubble) {
    // Refreshes the bubble's whole group, and only when that group is active.
    if (bubble != nullptr) UpdateBubbleGroup(bubble->mGroupId);
}

// Calls each active bubble's reset() instead of setting mEnabled directly.
void TargetWordManager::ActivateAllBubbles() {
    for (const auto& group : mActiveGroups)
        for (TargetWordLetterBubble* b : group.second) b->reset();
}

void TargetWordManager::InactivateAllBubbles() {
    for (const auto& group : mActiveGroups) setEnabled(group.second, false);
}

int TargetWordManager::GetActiveBubbleNumInGroup(int groupId) const {
    const auto at = mActiveGroups.find(groupId);
    if (at == mActiveGroups.end()) return 0;
    int n = 0;
    for (const TargetWordLetterBubble* b : at->second)
        if (b->mEnabled != False) ++n;
    return n;
}

// Checks only active groups, by their first bubble's section; mSectionMap also holds left-out
// groups.
bool TargetWordManager::hasBubbleInTrackSection(int section) const {
    for (const auto& group : mActiveGroups)
        if (group.second.front()->getTrackSectionIndex() == section) return true;
    return false;
}

bool TargetWordManager::isPassLBGroup(int section, int& groupId) const {
    const auto at = mSectionMap.find(section);
    if (at == mSectionMap.end()) return false;
    // groupId is written for any mapped group, left-out ones too, even when false is then
    // returned.
    groupId = at->second;
    return mActiveGroups.count(groupId) != 0;
}
