// The input of a fuzzer that reads XML: stdout silenced once (readers trace
// refused values there) and the bytes parsed as one document, as the game
// hands a file's bytes to the parser.
#pragma once
#include <tinyxml.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "General/Base/XmlFileText.h"

namespace qzk_fuzz {

// Parses the bytes into doc with stdout sent to /dev/null; false when they
// are no well-formed XML.
inline bool parseQuietly(const uint8_t* data, size_t size, TiXmlDocument& doc) {
    static const bool quiet = std::freopen("/dev/null", "w", stdout) != nullptr;
    (void)quiet;
    // The text as the game's readers hand it to the parser.
    const std::string text = xmlParserText(reinterpret_cast<const char*>(data), size);
    doc.Parse(text.c_str());
    return !doc.Error();
}

}  // namespace qzk_fuzz
