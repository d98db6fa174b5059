// Small helpers shared by the command-line tools: a fatal error with the
// tool's name, 32-bit number arguments, whole-file reads and writes, and
// little-endian words in byte strings.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace qzk_tool {

// The name that prefixes every message of fail(); set once at the start of main.
void setToolName(const char* name);

// Prints "<tool>: <message>" to standard error and exits with status 1.
[[noreturn]] void fail(const std::string& message);

// A command-line number (decimal, 0x hexadecimal or 0 octal) from -2^31 to
// 2^32 - 1, taken as its 32-bit pattern; anything else fails.
uint32_t parseNumber(const std::string& text);

// The whole file as bytes; false when it cannot be read.
bool readFile(const std::filesystem::path& path, std::string& data);

// Replaces the file with data; false when it cannot be written completely.
bool writeFile(const std::filesystem::path& path, const std::string& data);

void putLE32(std::string& out, uint32_t value);
// Overwrites the four bytes at `at`, which must lie inside out.
void setLE32(std::string& out, size_t at, uint32_t value);
// The word at `at`, which must lie inside data.
uint32_t getLE32(const std::string& data, size_t at);

}  // namespace qzk_tool
