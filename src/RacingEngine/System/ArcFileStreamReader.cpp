// ArcFileStreamReader: cached byte reads from a File, never past the stream's size.
#include "RacingEngine/System/ArcFileStreamReader.h"

#include "General/Base/File.h"

ArcFileStreamReader::ArcFileStreamReader(File& file, int size, unsigned char* cache, int cacheSize)
    : mFile(&file),
      mSize(size < 0 ? 0 : size),
      mPos(0),
      mCache(cache),
      mCacheSize(cache == nullptr || cacheSize < 0 ? 0 : cacheSize),
      mCacheValid(0),
      mCacheIndex(0) {}

Boolean ArcFileStreamReader::isAtEnd() { return mCacheIndex == mCacheValid && mPos == mSize; }

// A refill takes at most the bytes the stream still has, so a file holding
// more than the stream's size is not read beyond it.
int ArcFileStreamReader::updateCache() {
    if (mCacheIndex < mCacheValid) return mCacheValid - mCacheIndex;
    int want = mCacheSize;
    if (want > mSize - mPos) want = mSize - mPos;
    int got = want > 0 ? static_cast<int>(mFile->read(mCache, 1, static_cast<unsigned>(want))) : 0;
    mCacheIndex = 0;
    mCacheValid = got;
    mPos += got;
    return got;
}

Boolean ArcFileStreamReader::readData(char* dst, int len) {
    for (int copied = 0;; ++copied) {
        if (isAtEnd() || copied >= len) return True;
        if (mCacheIndex >= mCacheValid && updateCache() == 0) return False;
        dst[copied] = static_cast<char>(mCache[mCacheIndex++]);
    }
}

Boolean ArcFileStreamReader::readInt8(char& value) { return readData(&value, 1); }

// The bytes go straight into the value's memory (the device is
// little-endian); bytes past the stream's end keep what the value held.
Boolean ArcFileStreamReader::readInt16(short& value) { return readData(reinterpret_cast<char*>(&value), sizeof value); }

Boolean ArcFileStreamReader::readInt32(int& value) { return readData(reinterpret_cast<char*>(&value), sizeof value); }
