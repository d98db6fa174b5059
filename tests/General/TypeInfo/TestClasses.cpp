// Registrations and the hook of the registry test classes.
#include "TestClasses.h"

int Puppy::sHookCalls = 0;
int Puppy::sHookOrderDogNumbered = -1;

void Puppy::InitializeHook() {
    ++sHookCalls;
    sHookOrderDogNumbered = Dog::mTypeInfo.getSecondTypeID();
}

void touchTestClasses() {
    (void)&Animal::mTypeInfo;
    (void)&Dog::mTypeInfo;
    (void)&Puppy::mTypeInfo;
    (void)&Bird::mTypeInfo;
    (void)&zoo::Keeper::mTypeInfo;
}
