// The input of a fuzzer that reads XML: stdout silenced once (readers trace
// refused values there) and the bytes parsed as one document.
#pragma once
#include <tinyxml.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace qzk_fuzz {

// Parses the bytes into doc with stdout sent to /dev/null; false when they
// are no well-formed XML.
inline bool parseQuietly(const uint8_t* data, size_t size, TiXmlDocument& doc) {
    static const bool quiet = std::freopen("/dev/null", "w", stdout) != nullptr;
    (void)quiet;
    std::string text(reinterpret_cast<const char*>(data), size);
    // As the game's readers do: the parser steps over a UTF-8 sequence by
    // its lead byte's length unchecked, and zero bytes past the end keep a
    // text cut inside one within the buffer.
    text.append(4, '\0');
    doc.Parse(text.c_str());
    return !doc.Error();
}

}  // namespace qzk_fuzz
