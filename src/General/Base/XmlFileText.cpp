// The text of an XML file for the parser, padded past its end, read from a
// regular file of bounded size.
#include "General/Base/XmlFileText.h"

#include <tinyxml.h>

#include <vector>

namespace {
// The longest UTF-8 sequence: its lead byte at the very end skips this many
// bytes at most.
const size_t kPadding = 4;
}  // namespace

std::string xmlParserText(const char* bytes, size_t size) {
    std::string text;
    text.reserve(size + kPadding);
    for (size_t i = 0; i < size && bytes[i] != '\0'; ++i) {
        if (bytes[i] != '\r') {
            text.push_back(bytes[i]);
            continue;
        }
        text.push_back('\n');
        if (i + 1 < size && bytes[i + 1] == '\n') ++i;
    }
    text.append(kPadding, '\0');
    return text;
}

bool readXmlFileText(const char* path, uint64_t most, std::string& text, Platform::FileSystem::ReadResult& read) {
    text.clear();
    std::vector<unsigned char> bytes;
    if (!Platform::FileSystem::readRegular(path, most, bytes, read)) return false;
    text = xmlParserText(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return true;
}

bool loadXmlFile(TiXmlDocument& doc, const char* path, uint64_t most, Platform::FileSystem::ReadResult& read) {
    doc.Clear();
    doc.ClearError();
    if (path != nullptr) doc.SetValue(path);
    std::string text;
    if (!readXmlFileText(path, most, text, read)) {
        doc.SetError(TiXmlBase::TIXML_ERROR_OPENING_FILE, nullptr, nullptr, TIXML_ENCODING_UNKNOWN);
        return false;
    }
    doc.Parse(text.c_str());
    if (!doc.Error()) return true;
    read = Platform::FileSystem::ReadResult{Platform::FileSystem::Outcome::Refused, doc.ErrorDesc(), 0};
    return false;
}
