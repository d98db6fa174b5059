// VramManager: aligned ranges of a linear video-memory budget.
#include "RacingEngine/Display/VramManager.h"

#include "General/Debug/Assert.h"
#include "General/Debug/Trace.h"

// Starts with the current position at the base and the extended limit equal to the normal end.
VramManager::VramManager(int base, int end, int alignment)
    : mBase(base), mEnd(end), mCurrent(base), mAlignment(alignment), mExtendedEnd(end) {}

long long VramManager::room() const {
    // The extended end counts only while extension is on and lies past the normal end. The 64-bit
    // difference turns negative instead of wrapping when the position is past the limit.
    const int limit = mExtended && mExtendedEnd > mEnd ? mExtendedEnd : mEnd;
    return static_cast<long long>(limit) - mCurrent;
}

int VramManager::allocMemory(int size) {
    QZK_ASSERT_MSG(mAlignment > 0 && (mAlignment & (mAlignment - 1)) == 0, "(alignment & (alignment-1)) == 0");
    const long long mask = static_cast<long long>(mAlignment) - 1;
    // Rounds the size up to the alignment: alignment 8 and size 10 give (10 + 7) & ~7 = 16.
    const long long rounded = (static_cast<long long>(size) + mask) & ~mask;
    if (size < 0 || room() < rounded) {
        TRACE("ERROR: We don't have enough vram memory!\n");
        return -1;
    }
    // Bump allocation: each range starts at the current position, which only moves forward here.
    const int address = mCurrent;
    mCurrent = static_cast<int>(mCurrent + rounded);
    return address;
}

// Compares the unrounded size with the room left.
bool VramManager::hasFreeMemory(int size) const { return room() >= size; }

int VramManager::getFreeMemory() const {
    const long long left = room();
    // Answers -1 when no room is left.
    return left <= 0 ? -1 : static_cast<int>(left);
}
