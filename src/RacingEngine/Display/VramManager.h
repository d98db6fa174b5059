// VramManager: a linear budget of video memory handed out in aligned ranges
// from a base up to an end, which an extension switch can push out to an
// extended end. The race texture manager would keep one for image data and
// one for palettes; this game's textures live in GL, so none is created.
#pragma once

class VramManager {
public:
    // The range [base, end) handed out in multiples of alignment (a power
    // of two); no extension.
    VramManager(int base, int end, int alignment);

    // The address of size bytes rounded up to the alignment, advancing the
    // current position; -1 (traced) when the room left is smaller.
    int allocMemory(int size);
    // Whether the room left is at least size bytes.
    bool hasFreeMemory(int size) const;
    // The room left, or -1 when there is none.
    int getFreeMemory() const;
    // Hands out everything again from the base.
    void reset() { mCurrent = mBase; }

    bool isFull() const { return room() <= 0; }
    // Whether switching the extension on would add room.
    bool isExtendable() const { return !mExtended && mExtendedEnd > mEnd; }
    void enableExtendVram() { mExtended = true; }
    void disableExtendVram() { mExtended = false; }
    void setExtendVramAddress(int extendedEnd) { mExtendedEnd = extendedEnd; }

    int getBase() const { return mBase; }
    int getCurrent() const { return mCurrent; }

private:
    // Up to the extended end while the extension is on and lies beyond the
    // end, else up to the end; 64 bits so that no address can wrap it.
    long long room() const;

    int mBase;
    int mEnd;
    int mCurrent;
    int mAlignment;
    int mExtendedEnd;
    bool mExtended = false;
};
