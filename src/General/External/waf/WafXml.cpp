// XML loading from a waf entry: read, normalise line ends, parse.
#include "General/External/waf/WafXml.h"

#include <string>

#include "General/Base/XmlFileText.h"

namespace {

// The document's row and column are protected; this reaches them through a
// pointer to member taken inside a derived class.
struct CursorAccess : TiXmlDocument {
    static void clear(TiXmlDocument& doc) { (doc.*(&CursorAccess::location)).Clear(); }
};

void setError(TiXmlDocument& doc, int id, TiXmlEncoding encoding) {
    doc.ClearError();
    doc.SetError(id, nullptr, nullptr, encoding);
}

// Reads the whole entry in pieces, so the memory used follows the bytes that
// are really there rather than the size the directory claims.
bool readAll(waf_file* file, int32_t size, std::string& bytes) {
    char chunk[16384];
    while (static_cast<int32_t>(bytes.size()) < size) {
        int32_t want = size - static_cast<int32_t>(bytes.size());
        if (want > static_cast<int32_t>(sizeof chunk)) want = sizeof chunk;
        int32_t got = waf_read(file, chunk, want);
        if (got <= 0) return false;
        bytes.append(chunk, static_cast<size_t>(got));
    }
    return true;
}

}  // namespace

bool waf_load_xml(TiXmlDocument& doc, waf_file* file, TiXmlEncoding encoding) {
    if (file == nullptr) {
        setError(doc, TiXmlBase::TIXML_ERROR_OPENING_FILE, encoding);
        return false;
    }
    doc.Clear();
    CursorAccess::clear(doc);
    doc.ClearError();
    int32_t size = waf_size(file);
    if (size < 1) {
        setError(doc, TiXmlBase::TIXML_ERROR_DOCUMENT_EMPTY, encoding);
        return false;
    }
    std::string bytes;
    if (!readAll(file, size, bytes)) {
        setError(doc, TiXmlBase::TIXML_ERROR_OPENING_FILE, encoding);
        return false;
    }
    const std::string text = xmlParserText(bytes.data(), bytes.size());
    doc.Parse(text.c_str(), nullptr, encoding);
    return !doc.Error();
}
