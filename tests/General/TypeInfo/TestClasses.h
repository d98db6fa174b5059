// A small class tree registered through TypeInfoSupport for the registry tests.
#pragma once
#include "General/TypeInfo/TypeFactory.h"

class Animal : public TypeInfoSupport<Animal, BaseObject, Tag_Abstract_Class> {
public:
    virtual int legs() const = 0;
};

class Dog : public TypeInfoSupport<Dog, Animal, Tag_Concrete_Class> {
public:
    int legs() const override { return 4; }
};

class Puppy : public TypeInfoSupport<Puppy, Dog, Tag_Concrete_Class> {
public:
    static void InitializeHook();
    static int sHookCalls;
    static int sHookOrderDogNumbered;  // Dog's first number when Puppy's hook ran
};

class Bird : public TypeInfoSupport<Bird, Animal, Tag_Concrete_Class> {
public:
    Bird() = default;
    explicit Bird(int wings) : mWings(wings) {}
    int legs() const override { return 2; }
    int mWings = 2;
};

namespace zoo {
class Keeper : public TypeInfoSupport<Keeper, BaseObject, Tag_Concrete_Class> {};
}  // namespace zoo

// Makes sure every class above is registered in the test program.
void touchTestClasses();
