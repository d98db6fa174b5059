// Conditions: the bling-point condition and the factory.
#include "RacingEngine/GamePlay/Condition.h"

#include "RacingEngine/Common/SR_Resources.h"

Boolean BlingPointCondition::init(const SResource* res) {
    mConditionParam = res->getInt32(MemberName("conditionparam"));
    return Boolean(true);
}

// Only kind 0 is built; an object whose init fails is deleted here, so the caller gets either null
// or an initialised condition that it must delete.
Condition* ConditionFactory::sCreateCondition(const SResource* res) {
    const int32_t kind = res->getInt32(MemberName("condition"));
    Condition* c = kind == 0 ? new BlingPointCondition() : nullptr;
    if (c != nullptr && !c->init(res)) {
        delete c;
        c = nullptr;
    }
    return c;
}
