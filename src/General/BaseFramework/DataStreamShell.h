// Writer and reader views over a pushed scene's 24-byte parameter buffer.
// Values are copied as they lie in memory, with no type tag or length: the
// reader must read exactly what the pusher wrote, in the same order. Going
// past the buffer's end fails the stream's assertion and stops the program.
// A shell not attached to any buffer uses a zeroed buffer of its own, so an
// empty reader reads zeros and a writer whose push failed writes nowhere.
#pragma once
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "General/Debug/Assert.h"

class DataStreamShellBase {
public:
    static constexpr int kBufferSize = 24;

    DataStreamShellBase() : mBuffer(mOwn) {}
    explicit DataStreamShellBase(uint8_t* buffer) : mBuffer(buffer != nullptr ? buffer : mOwn) {}
    DataStreamShellBase(const DataStreamShellBase& o) { copyFrom(o); }
    DataStreamShellBase& operator=(const DataStreamShellBase& o) {
        if (this != &o) copyFrom(o);
        return *this;
    }

    // Points the shell at a buffer of kBufferSize bytes and rewinds it.
    void attach(uint8_t* buffer) {
        MaxBufferSize = kBufferSize;
        mBuffer = buffer != nullptr ? buffer : mOwn;
        mCurPos = 0;
    }
    int getPosition() const { return mCurPos; }
    const uint8_t* getBuffer() const { return mBuffer; }

protected:
    int MaxBufferSize = kBufferSize;
    uint8_t* mBuffer;
    int mCurPos = 0;

private:
    void copyFrom(const DataStreamShellBase& o) {
        std::memcpy(mOwn, o.mOwn, sizeof mOwn);
        MaxBufferSize = o.MaxBufferSize;
        mBuffer = (o.mBuffer == o.mOwn) ? mOwn : o.mBuffer;
        mCurPos = o.mCurPos;
    }

    uint8_t mOwn[kBufferSize] = {};
};

class WDataStreamShell : public DataStreamShellBase {
public:
    using DataStreamShellBase::DataStreamShellBase;

    template <class T>
    WDataStreamShell& operator<<(const T& v) {
        static_assert(std::is_trivially_copyable_v<T>, "parameters are plain values");
        QZK_ASSERT((int)sizeof(v) <= MaxBufferSize - mCurPos);
        std::memcpy(mBuffer + mCurPos, &v, sizeof(v));
        mCurPos += static_cast<int>(sizeof(v));
        return *this;
    }
};

class RDataStreamShell : public DataStreamShellBase {
public:
    using DataStreamShellBase::DataStreamShellBase;

    template <class T>
    RDataStreamShell& operator>>(T& v) {
        static_assert(std::is_trivially_copyable_v<T>, "parameters are plain values");
        QZK_ASSERT((int)sizeof(v) <= MaxBufferSize - mCurPos);
        std::memcpy(&v, mBuffer + mCurPos, sizeof(v));
        mCurPos += static_cast<int>(sizeof(v));
        return *this;
    }
};
