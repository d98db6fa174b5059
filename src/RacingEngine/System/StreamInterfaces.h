// The racing engine's stream interfaces: a byte reader and a byte writer.
#pragma once
#include "General/Math/Boolean.h"

class IStreamReader {
public:
    virtual int getSize() = 0;
    virtual int getPos() = 0;
    virtual Boolean isAtEnd() = 0;
    virtual Boolean readInt8(char& value) = 0;
    virtual Boolean readInt16(short& value) = 0;
    virtual Boolean readInt32(int& value) = 0;
    virtual void close() = 0;
    // Declared last so that the operations above keep their slot order.
    virtual ~IStreamReader() = default;
};

class IStreamWriter {
public:
    virtual int getSize() = 0;
    virtual int getPos() = 0;
    virtual Boolean isAtEnd() = 0;
    virtual Boolean write(const char* data, int len) = 0;
    virtual Boolean writeInt8(char value) = 0;
    virtual Boolean writeInt16(short value) = 0;
    virtual Boolean writeInt32(int value) = 0;
    virtual void flush() = 0;
    virtual void close() = 0;
    virtual ~IStreamWriter() = default;
};
