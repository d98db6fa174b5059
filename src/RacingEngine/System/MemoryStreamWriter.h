// MemoryStreamWriter: writes bytes into a caller's memory block (not owned)
// and reports a full block by false.
#pragma once
#include "RacingEngine/System/StreamInterfaces.h"

class MemoryStreamWriter : public IStreamWriter {
public:
    MemoryStreamWriter(void* block, int size);

    int getSize() override { return mSize; }
    int getPos() override { return static_cast<int>(mWrite - mStart); }
    Boolean isAtEnd() override { return getPos() == mSize; }
    Boolean write(const char* data, int len) override;
    Boolean writeInt8(char value) override;
    Boolean writeInt16(short value) override;
    Boolean writeInt32(int value) override;
    void flush() override {}
    void close() override {}

private:
    char* mStart;
    char* mWrite;
    int mSize;
};
