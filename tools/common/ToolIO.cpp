// Shared helpers of the command-line tools.
#include "tools/common/ToolIO.h"

#include "Platform/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

namespace qzk_tool {

namespace {
// Held in a function-local static, so fail() has a name even when setToolName was never called;
// until then it prints "tool".
std::string& toolName() {
    static std::string name = "tool";
    return name;
}
}  // namespace

// A null name falls back to "tool" rather than being stored.
void setToolName(const char* name) { toolName() = name != nullptr ? name : "tool"; }

void fail(const std::string& message) {
    std::cerr << toolName() << ": " << message << "\n";
    std::exit(1);
}

// strtoll with base 0 takes decimal, 0x hexadecimal and leading-0 octal. Trailing text such as
// "12a" fails through the end check, and errno catches values beyond long long. The range check
// then lets the cast keep the 32-bit pattern: "-1" gives 0xFFFFFFFF, while "0x100000000" fails.
uint32_t parseNumber(const std::string& text) {
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(text.c_str(), &end, 0);
    if (errno != 0 || end == text.c_str() || *end != '\0' || v < INT32_MIN || v > UINT32_MAX)
        fail("not a 32-bit number: " + text);
    return static_cast<uint32_t>(v);
}

// An empty file gives empty data and true. On failure data is left untouched.
bool readFile(const std::filesystem::path& path, std::string& data) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    if (in.bad()) return false;
    data = s.str();
    return true;
}

bool writeFile(const std::filesystem::path& path, const std::string& data) {
    // Through the atomic write, so an interrupted tool never leaves half a file.
    FILE* out = fopenAtomic(path.string().c_str(), "wb");
    if (out == nullptr) return false;
    bool ok = data.empty() || std::fwrite(data.data(), 1, data.size(), out) == data.size();
    // A failed write leaves the stream's error flag set, so the close keeps the old file.
    return fcloseAtomic(out) == 0 && ok;
}

// Appends the low byte first: 0x11223344 becomes 44 33 22 11.
void putLE32(std::string& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void setLE32(std::string& out, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Each byte goes through uint8_t before widening, so a char of 0x80 or more is not sign-extended
// into the higher bytes.
uint32_t getLE32(const std::string& data, size_t at) {
    return uint32_t(uint8_t(data[at])) | uint32_t(uint8_t(data[at + 1])) << 8 |
           uint32_t(uint8_t(data[at + 2])) << 16 | uint32_t(uint8_t(data[at + 3])) << 24;
}

}  // namespace qzk_tool
