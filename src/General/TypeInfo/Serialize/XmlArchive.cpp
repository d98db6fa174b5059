// The XML archive: object records as elements, fields as hexadecimal text.
#include "General/TypeInfo/Serialize/XmlArchive.h"

#include <cctype>
#include <cstring>

#include "General/Base/File.h"
#include "General/Base/XmlFileText.h"
#include "General/TypeInfo/TypeInfo.h"

namespace {
const char kRootName[] = "Archive";
const char kStructType[] = "struct";
// The largest archive read: 16 MiB of text, over five million bytes of
// fields at three characters each; a larger one is refused unread.
const uint64_t kLargestFile = uint64_t{16} << 20;

// " %02X" for every byte.
std::string encodeBytes(const uint8_t* bytes, unsigned size) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(static_cast<std::size_t>(size) * 3);
    // Each byte adds three characters, so 0x3A becomes " 3A"; the reserve covers exactly size * 3.
    for (unsigned i = 0; i < size; ++i) {
        text += ' ';
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0x0F];
    }
    return text;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// size bytes of two hexadecimal digits each, blanks before each allowed (the
// reader may have dropped the leading one); false when the text holds fewer.
bool decodeBytes(const char* text, std::vector<uint8_t>& out, unsigned size) {
    out.resize(size);
    for (unsigned i = 0; i < size; ++i) {
        while (*text != '\0' && std::isspace(static_cast<unsigned char>(*text))) ++text;
        const int high = hexValue(text[0]);
        if (high < 0) return false;
        // text[1] is read only after text[0] proved to be a digit, so it never lies past the
        // terminator.
        const int low = hexValue(text[1]);
        if (low < 0) return false;
        out[i] = static_cast<uint8_t>(high * 16 + low);
        text += 2;
    }
    return true;
}
}  // namespace

XmlArchive::XmlArchive(const char* path, bool storing)
    : Archive(storing), mPath(path != nullptr ? path : ""), mCurrent(nullptr), mPending(nullptr) {
    // The storing archive starts with mCurrent at the root, so top-level records and fields become
    // children of "Archive".
    if (storing) mCurrent = static_cast<TiXmlElement*>(mDoc.LinkEndChild(new TiXmlElement(kRootName)));
}

XmlArchive::~XmlArchive() {
    if (mStoring) Flush();
}

void XmlArchive::StoreTypeInfo(const BaseObject* obj) {
    if (!canStore() || mCurrent == nullptr) return;
    mCurrent->SetAttribute("TypeID", obj != nullptr ? obj->GetTypeInfo()->getTypeID() : 0);
}

void XmlArchive::Store(const void* data, unsigned size, const char* name) {
    // mCurrent is always set when storing, either to the root or to an open record, so the field
    // can be linked without a check.
    if (!canStore() || name == nullptr) return;
    auto* field = new TiXmlElement(name);
    field->SetAttribute("Type", kStructType);
    field->LinkEndChild(new TiXmlText(encodeBytes(static_cast<const uint8_t*>(data), size)));
    mCurrent->LinkEndChild(field);
}

void XmlArchive::Load(void* data, unsigned size, const char* name) {
    // There are no frames before a successful Read, so every load is ignored until then.
    if (!canLoad() || name == nullptr || mFrames.empty()) return;
    for (TiXmlElement* e = mFrames.back().element->FirstChildElement(name); e != nullptr;
         e = e->NextSiblingElement(name)) {
        const char* type = e->Attribute("Type");
        // A same-named element with another or no "Type" is skipped, and its next same-named
        // sibling is tried.
        if (type == nullptr || std::strcmp(type, kStructType) != 0) continue;
        const char* text = e->GetText();
        std::vector<uint8_t> bytes;
        // The bytes are decoded into a temporary, so the field changes only when all size bytes
        // decode; the first "struct" match ends the search either way.
        if (decodeBytes(text != nullptr ? text : "", bytes, size) && size != 0)
            std::memcpy(data, bytes.data(), size);
        return;
    }
}

void XmlArchive::beginObjectStore(int32_t handle, const char* name) {
    auto* record = new TiXmlElement(name);
    record->SetAttribute("Version", "1.0");
    record->SetAttribute("ArchiveHandle", handle);
    // The new record becomes current, so later fields and nested records go inside it until
    // endObjectStore.
    mCurrent = static_cast<TiXmlElement*>(mCurrent->LinkEndChild(record));
}

void XmlArchive::endObjectStore() {
    TiXmlNode* parent = mCurrent->Parent();
    // The root's parent is the document, not an element, so a close at the top level leaves
    // mCurrent on the root.
    if (parent != nullptr && parent->ToElement() != nullptr) mCurrent = parent->ToElement();
}

bool XmlArchive::beginObjectLoad(const char*, int32_t& handle) {
    if (mFrames.empty()) {
        fail(ARCHIVE_ERROR_TRUNCATED);
        return false;
    }
    Frame& frame = mFrames.back();
    // Reading resumes after the last record taken from this frame; field elements are skipped
    // because they have no "ArchiveHandle".
    TiXmlElement* next = frame.lastObject != nullptr ? frame.lastObject->NextSiblingElement()
                                                     : frame.element->FirstChildElement();
    while (next != nullptr && next->Attribute("ArchiveHandle") == nullptr) next = next->NextSiblingElement();
    if (next == nullptr) {
        fail(ARCHIVE_ERROR_TRUNCATED);
        return false;
    }
    // The frame moves past this element even if its handle then fails to parse, and mPending keeps
    // it for readTypeId and enterObjectLoad.
    frame.lastObject = next;
    mPending = next;
    int value = 0;
    if (next->QueryIntAttribute("ArchiveHandle", &value) != TIXML_SUCCESS) {
        fail(ARCHIVE_ERROR_BAD_HANDLE);
        return false;
    }
    handle = value;
    return true;
}

bool XmlArchive::readTypeId(int32_t& typeId) {
    int value = 0;
    // A record with no integer "TypeID" is reported as an unknown type.
    if (mPending == nullptr || mPending->QueryIntAttribute("TypeID", &value) != TIXML_SUCCESS) {
        fail(ARCHIVE_ERROR_UNKNOWN_TYPE);
        return false;
    }
    typeId = value;
    return true;
}

// The pending record becomes the frame whose fields and nested records are read next, starting
// from its first child.
void XmlArchive::enterObjectLoad() { mFrames.push_back(Frame{mPending, nullptr}); }

void XmlArchive::leaveObjectLoad() {
    // The root frame is never popped, so an unbalanced leave cannot leave loads without an
    // element.
    if (mFrames.size() > 1) mFrames.pop_back();
}

void XmlArchive::Read() {
    if (!canLoad()) return;
    // Clearing the frames first means a failed read leaves none, so later loads are ignored.
    mFrames.clear();
    mPending = nullptr;
    Platform::FileSystem::ReadResult read;
    if (!loadXmlFile(mDoc, mPath.c_str(), kLargestFile, read)) {
        // Only a failure to open maps to ARCHIVE_ERROR_OPEN; any other parser failure counts as a
        // bad document.
        fail(mDoc.ErrorId() == TiXmlBase::TIXML_ERROR_OPENING_FILE ? ARCHIVE_ERROR_OPEN : ARCHIVE_ERROR_BAD_DOCUMENT);
        return;
    }
    TiXmlElement* root = mDoc.RootElement();
    if (root == nullptr) {
        fail(ARCHIVE_ERROR_BAD_DOCUMENT);
        return;
    }
    // The root is the first frame, so top-level records and fields are read from its children.
    mFrames.push_back(Frame{root, nullptr});
}

void XmlArchive::Flush() {
    if (!canStore()) return;
    TiXmlPrinter printer;
    mDoc.Accept(&printer);
    File file;
    // The file is opened in text mode "w"; success needs the whole printed text to be written and
    // then a close that returns 1.
    bool written = file.open(mPath.c_str(), "w") &&
                   file.write(printer.CStr(), 1, static_cast<unsigned>(printer.Size())) == printer.Size();
    if (file.close() != 1) written = false;
    if (!written) mLastError = ARCHIVE_ERROR_WRITE;
}
