// XSimpleArray: a fixed array of TLength values with a count of the values
// appended so far. It never grows: appending past its end is an invariant
// failure that stops the program.
#pragma once
#include "General/Debug/Assert.h"

template <class T, int TLength>
class XSimpleArray {
public:
    static_assert(TLength > 0, "an array holds at least one value");

    int size() const { return mNext; }
    bool empty() const { return mNext == 0; }
    void clear() { mNext = 0; }

    void push_back(const T& value) {
        QZK_ASSERT_MSG((mNext < TLength) && "XSimpleArray Out of Range\r\n",
                       "(mNext<TLength) && \"XSimpleArray Out of Range\\r\\n\"");
        mData[mNext++] = value;
    }

    const T& operator[](int i) const {
        QZK_ASSERT_MSG((i >= 0 && i < mNext) && "XSimpleArray Out of Range\r\n",
                       "(i>=0 && i<mNext) && \"XSimpleArray Out of Range\\r\\n\"");
        return mData[i];
    }

private:
    int mNext = 0;  // the next free position
    T mData[TLength];
};
