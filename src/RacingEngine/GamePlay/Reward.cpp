// Reward: reading from a resource and granting.
#include "RacingEngine/GamePlay/Reward.h"

#include "General/Debug/Assert.h"
#include "General/Debug/Trace.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/GamePlay/Condition.h"

// Shared by every reward: any reward's grant sets it and any reward's resetDefault clears it.
Boolean Reward::sHasUnLocked = Boolean(false);

Reward::~Reward() { delete mCondition; }

// Checks "condition", then "action", then "actionvalue", and the first one missing ends the read
// with False. A condition built before a later member turns out missing stays in mCondition, and
// mAction may already be set.
Boolean Reward::init(const SResource* res) {
    if (res == nullptr) return Boolean(false);
    if (!res->hasMember(MemberName("condition"))) {
        TRACE("The reward missed condition!\n");
        return Boolean(false);
    }
    // The reward owns its condition (the destructor deletes it), so a second init deletes the
    // earlier one before building a new one.
    delete mCondition;
    mCondition = ConditionFactory::sCreateCondition(res);
    if (mCondition == nullptr) return Boolean(false);
    if (!res->hasMember(MemberName("action"))) {
        TRACE("The reward missed action!\n");
        return Boolean(false);
    }
    mAction = res->getInt32(MemberName("action"));
    if (!res->hasMember(MemberName("actionvalue"))) {
        TRACE("The reward missed action value!\n");
        return Boolean(false);
    }
    mActionValue = res->getInt32(MemberName("actionvalue"));
    return Boolean(true);
}

// Grants only while enabled and while the condition holds. mEnabled is not cleared here, so a
// later call whose condition still holds returns True again.
Boolean Reward::executeReward() {
    if (mCondition == nullptr) return Boolean(false);
    if (!mEnabled || !mCondition->isTrue()) return Boolean(false);
    mGranted = Boolean(true);
    sHasUnLocked = Boolean(true);
    // The grant flags are already set when this check on the action runs.
    QZK_ASSERT_MSG(mAction == 0, "!\"Error reward action!!\\n\"");
    return Boolean(true);
}

// Clears the shared sHasUnLocked for all rewards, not just this one.
void Reward::resetDefault() {
    mEnabled = Boolean(true);
    mGranted = Boolean(false);
    sHasUnLocked = Boolean(false);
}
