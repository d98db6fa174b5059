// The save-data byte writer.
#include "ZogKart/GameObjects/PlayerProfile/ProfileDataWriter.h"

#include <cstdio>

#include "Platform/AtomicFile.h"
#include "Platform/AtomicFileRegular.h"

// The buffer becomes the smallest multiple of 512 above what is needed; the
// new bytes are zero (nothing past the position was ever written).
void ProfileDataWriter::UpdateBufferSize(uint32_t n) {
    uint64_t need = static_cast<uint64_t>(mPosition) + n;
    if (need <= mBuffer.size()) return;
    mBuffer.resize(static_cast<size_t>((need + 512) & ~static_cast<uint64_t>(511)), 0);
}

void ProfileDataWriter::putWord(uint32_t word) {
    UpdateBufferSize(4);
    for (int i = 0; i < 4; ++i) mBuffer[mPosition + i] = static_cast<unsigned char>(word >> (8 * i));
    mPosition += 4;
}

void ProfileDataWriter::Write(int32_t value) { putWord(static_cast<uint32_t>(value)); }
void ProfileDataWriter::Write(uint32_t value) { putWord(value); }
void ProfileDataWriter::Write(bool value) { putWord(value ? 1u : 0u); }

void ProfileDataWriter::Write(const std::string& text) {
    uint32_t length = static_cast<uint32_t>(text.size());
    uint32_t padded = (length + 3u) & ~3u;
    UpdateBufferSize(4 + padded);
    putWord(length);
    for (uint32_t i = 0; i < padded; ++i)
        mBuffer[mPosition + i] = i < length ? static_cast<unsigned char>(text[i]) : 0;
    mPosition += padded;
}

void ProfileDataWriter::WriteWords(const int32_t* values, uint32_t count) {
    UpdateBufferSize(4 * count);
    for (uint32_t i = 0; i < count; ++i) putWord(static_cast<uint32_t>(values[i]));
}

bool ProfileDataWriter::Save(const std::string& path) const {
    // Only a regular file is replaced; a FIFO there would wait for a reader.
    std::string refusal;
    FILE* file = Platform::fopenAtomicRegular(path, "wb", refusal);
    if (file == nullptr) return false;
    size_t written = mBuffer.empty() ? 0 : std::fwrite(mBuffer.data(), 1, mBuffer.size(), file);
    bool closed = fcloseAtomic(file) == 0;
    return closed && written == mBuffer.size();
}
