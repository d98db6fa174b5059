// Conditions of rewards: the abstract condition, the bling-point condition
// (never true in this game) and the factory that builds one from a resource.
#pragma once
#include <cstdint>

#include "General/Math/Boolean.h"

class SResource;

class Condition {
public:
    virtual ~Condition() = default;
    virtual Boolean init(const SResource* res) = 0;
    virtual Boolean isTrue() = 0;
};

class BlingPointCondition : public Condition {
public:
    Boolean init(const SResource* res) override;
    Boolean isTrue() override { return Boolean(false); }

    int32_t mUnused = 0;
    int32_t mConditionParam = 0;
};

class ConditionFactory {
public:
    // Kind 0 ("condition") builds a bling-point condition; any other kind,
    // or a condition whose init fails, gives null.
    static Condition* sCreateCondition(const SResource* res);
};
