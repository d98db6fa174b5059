// Before the start-up numbering every record has the interval [0, 0), so no
// kind test succeeds, not even an object against its own class.
#include <gtest/gtest.h>

#include "TestClasses.h"

TEST(TypeInfoUnnumbered, EveryKindTestIsFalse) {
    touchTestClasses();
    Dog dog;
    EXPECT_EQ(dog.GetTypeInfo(), &Dog::mTypeInfo);
    EXPECT_FALSE(dog.isKindOf(&Dog::mTypeInfo));
    EXPECT_FALSE(dog.isKindOf(&BaseObject::mTypeInfo));
    EXPECT_FALSE(dog.isChildOf(&Animal::mTypeInfo));
    EXPECT_FALSE(BaseObject::mTypeInfo.isKindOf(&BaseObject::mTypeInfo));
    EXPECT_EQ(Dog::mTypeInfo.getSecondTypeID(), 0);
    EXPECT_EQ(Dog::mTypeInfo.getEndTypeID(), 0);
    EXPECT_EQ(Puppy::sHookCalls, 0);
}
