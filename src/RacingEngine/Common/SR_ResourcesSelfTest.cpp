// gTestData: a self-test of the resource getters over a tree that carries
// the sub-resource "test" with known values. Nothing in the game calls it;
// a failed check stops the program like any other assertion.
#include <cstring>

#include "General/Debug/Assert.h"
#include "RacingEngine/Common/SR_Resources.h"

void gTestData(const SResource* resource) {
    const SResource* test = resource != nullptr ? resource->getResource(MemberName("test")) : nullptr;
    if (test == nullptr) return;
    Boolean testBool = test->getBool(MemberName("testbool"));
    int32_t testInt = test->getInt32(MemberName("testint"));
    fx16 testTestfx16 = test->getFx16(MemberName("testfx16"));
    fx32 testFx32 = test->getFx32(MemberName("testfx32"));
    const char* testStr = test->getString(MemberName("teststring"));
    SArray<unsigned char> testBoolArray = test->getBoolArray(MemberName("testboolarray"));
    SArray<int32_t> testIntArray = test->getInt32Array(MemberName("testintarray"));
    SArray<int16_t> testFx16Array = test->getFx16Array(MemberName("testfx16array"));
    SArray<int32_t> testFx32Array = test->getFx32Array(MemberName("testfx32array"));
    LString testLocId = test->getLString(MemberName("testlocid"));
    SArray<LString> testLocIdArray = test->getLStringArray(MemberName("testlocidarray"));
    SArray<SResource*> testArray = test->getResourceArray(MemberName("testarray"));
    SArray<unsigned char> testBools = test->getBoolArray(MemberName("testbools"));
    (void)testBool, (void)testFx32, (void)testBoolArray, (void)testIntArray, (void)testFx16Array;
    (void)testFx32Array, (void)testLocId, (void)testLocIdArray, (void)testArray, (void)testBools;

    QZK_ASSERT(testInt == 2992);
    QZK_ASSERT(testTestfx16 == 0x2000);
    QZK_ASSERT(strcmp(testStr, "This is a test")==0);
}
