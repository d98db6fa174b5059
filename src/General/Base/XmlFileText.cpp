// The text of an XML file for the parser, padded past its end.
#include "General/Base/XmlFileText.h"

#include <tinyxml.h>

#include <fstream>
#include <iterator>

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

bool readXmlFileText(const char* path, std::string& text) {
    text.clear();
    if (path == nullptr) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return false;
    text = xmlParserText(bytes.data(), bytes.size());
    return true;
}

bool loadXmlFile(TiXmlDocument& doc, const char* path) {
    doc.Clear();
    doc.ClearError();
    if (path != nullptr) doc.SetValue(path);
    std::string text;
    if (!readXmlFileText(path, text)) {
        doc.SetError(TiXmlBase::TIXML_ERROR_OPENING_FILE, nullptr, nullptr, TIXML_ENCODING_UNKNOWN);
        return false;
    }
    doc.Parse(text.c_str());
    return !doc.Error();
}
