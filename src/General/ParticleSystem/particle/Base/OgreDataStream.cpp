// The line readers every data stream shares.
#include "General/ParticleSystem/particle/Base/OgreDataStream.h"

#include <cstring>
#include <vector>

#include "General/ParticleSystem/particle/Base/OgreStringUtil.h"

namespace Ogre {
namespace {

// Each line reader fills a buffer one byte larger than this piece size, so every piece can be
// NUL-terminated for the C string searches.
constexpr uint32_t kChunk = 127;

uint32_t chunkFor(uint32_t left) { return left < kChunk ? left : kChunk; }

}  // namespace

uint32_t DataStream::readLine(char* buf, uint32_t maxCount, const String& delim) {
    const bool stripCr = delim.find('\n') != String::npos;
    char tmp[kChunk + 1];
    uint32_t total = 0;
    uint32_t chunk = chunkFor(maxCount);
    while (chunk > 0) {
        const uint32_t n = read(tmp, chunk);
        if (n == 0) break;
        tmp[n] = '\0';
        const uint32_t len = static_cast<uint32_t>(strcspn(tmp, delim.c_str()));
        // A delimiter at len means the read went n - len - 1 bytes too far; the negative skip
        // stands just past it, e.g. len 5, n 20 skips -14.
        if (len < n) skip(static_cast<long>(len) + 1 - static_cast<long>(n));
        if (buf) memcpy(buf + total, tmp, len);
        total += len;
        if (len < n) {
            // A carriage return before the delimiter is dropped only when a line feed is among the
            // delimiters.
            if (stripCr && total > 0 && buf && buf[total - 1] == '\r') --total;
            break;
        }
        // With maxCount 200 and a 300-character line, pieces are 127 then 73, then 0 ends the
        // loop, so buf needs maxCount + 1 bytes for the terminator.
        chunk = chunkFor(maxCount - total);
    }
    if (buf) buf[total] = '\0';
    return total;
}

String DataStream::getLine(bool trimAfter) {
    char tmp[kChunk + 1];
    String result;
    uint32_t n;
    while ((n = read(tmp, kChunk)) > 0) {
        tmp[n] = '\0';
        char* lineFeed = static_cast<char*>(memchr(tmp, '\n', n));
        if (lineFeed != nullptr) {
            // Stand just after the line feed.
            skip(static_cast<long>(lineFeed + 1 - tmp) - static_cast<long>(n));
            *lineFeed = '\0';
        }
        result += tmp;
        if (lineFeed != nullptr) {
            // Only a line ended by a line feed loses a trailing carriage return.
            if (!result.empty() && result.back() == '\r') result.pop_back();
            break;
        }
    }
    if (trimAfter) StringUtil::trim(result);
    return result;
}

String DataStream::getAsString() {
    // The extra byte keeps the buffer non-empty when mSize is 0; the string takes only the n bytes
    // read.
    std::vector<char> buffer(static_cast<size_t>(mSize) + 1);
    seek(0);
    const uint32_t n = read(buffer.data(), mSize);
    return String(buffer.data(), n);
}

uint32_t DataStream::skipLine(const String& delim) {
    char tmp[kChunk + 1];
    uint32_t total = 0;
    uint32_t n;
    while ((n = read(tmp, kChunk)) > 0) {
        tmp[n] = '\0';
        const uint32_t len = static_cast<uint32_t>(strcspn(tmp, delim.c_str()));
        if (len < n) {
            skip(static_cast<long>(len) + 1 - static_cast<long>(n));
            // The count includes the delimiter; without one, every byte up to the end is counted.
            return total + len + 1;
        }
        total += n;
    }
    return total;
}

}  // namespace Ogre
