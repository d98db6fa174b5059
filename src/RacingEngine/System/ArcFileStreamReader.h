// ArcFileStreamReader: reads a stream of a given size from an open File
// through a caller's cache buffer. Neither the file nor the cache is owned.
#pragma once
#include "RacingEngine/System/StreamInterfaces.h"

class File;

class ArcFileStreamReader : public IStreamReader {
public:
    ArcFileStreamReader(File& file, int size, unsigned char* cache, int cacheSize);

    int getSize() override { return mSize; }
    int getPos() override { return mPos; }
    Boolean isAtEnd() override;
    Boolean readInt8(char& value) override;
    Boolean readInt16(short& value) override;
    Boolean readInt32(int& value) override;
    void close() override {}
    // Copies len bytes; false when a refill yields nothing before the end.
    virtual Boolean readData(char* dst, int len);

    // The bytes left in the cache, refilling it when it is drained.
    int updateCache();

private:
    File* mFile;
    int mSize;
    int mPos;
    unsigned char* mCache;
    int mCacheSize;
    int mCacheValid;
    int mCacheIndex;
};
