// MakerStack: the makers registered for one of the kart's creation hooks
// (its chase camera, its look, its controllers), kept in order, so that a
// registration nested in another (the game manager's inside a test
// program's) leaves the outer one in place when it is withdrawn. Plain data,
// constant-initialised: it is set before any registration at a program's
// start.
#pragma once

#include "General/Debug/Assert.h"

template <typename Maker>
class MakerStack {
public:
    // The maker registered last and not withdrawn, or null.
    Maker top() const { return mCount == 0 ? nullptr : mMakers[mCount - 1]; }

    void push(Maker maker) {
        QZK_ASSERT_MSG(mCount < kMost, "mCount < kMost");
        if (maker == nullptr || mCount >= kMost) return;
        mMakers[mCount++] = maker;
    }

    // Removes the last registration of maker; one that is not registered
    // changes nothing.
    void withdraw(Maker maker) {
        int at = mCount - 1;
        while (at >= 0 && mMakers[at] != maker) --at;
        if (at < 0) return;
        for (; at + 1 < mCount; ++at) mMakers[at] = mMakers[at + 1];
        mMakers[--mCount] = nullptr;
    }

private:
    static constexpr int kMost = 8;
    Maker mMakers[kMost] = {};
    int mCount = 0;
};
