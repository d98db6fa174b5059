// CardProfile: a memory block for save data with an additive checksum, kept
// from an earlier storage model. The card operations do nothing; only
// release() is called by the game.
#pragma once
#include <cstdint>

#include "General/Math/Boolean.h"

class CardProfile {
public:
    explicit CardProfile(int capacity);
    ~CardProfile();
    CardProfile(const CardProfile&) = delete;
    CardProfile& operator=(const CardProfile&) = delete;

    Boolean write(const void* src, int len);
    // Copies len bytes from the read position; a read past the written
    // block's capacity copies nothing and gives False.
    Boolean read(void* dst, int len);
    uint32_t calcCRC(const void* data, int len) const;
    Boolean readAddCrc(unsigned long& sum, void* dst, int len);
    Boolean writeAddCrc(unsigned long& sum, const void* src, int len);

    int writeStart();
    int writeEnd();
    int readStart();
    int readFromCard(int& result, void* dst, int len);
    void readEnd();
    void accessEnd();
    Boolean init();
    Boolean accessStart();
    Boolean release();

    int capacity() const { return mCapacity; }

private:
    unsigned char* mData;
    int32_t mCapacity;
    int32_t mWritePos;
    [[maybe_unused]] int32_t mReserved1;
    int32_t mReadPos;
    [[maybe_unused]] int32_t mReserved2;
};
