// ConfigFile: the tree's lifetime, the dotted-path lookup and the typed getters.
#include "General/ConfigSystem/ConfigFile.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "General/Debug/Assert.h"
#include "General/Debug/Trace.h"

using ConfigDefine::ConfigDataNode;

namespace {
// Linear scan along nextSibling; with duplicate names the earliest sibling wins and later ones are
// never reached.
const ConfigTreeNode* findSibling(const ConfigTreeNode* first, const std::string& name) {
    for (const ConfigTreeNode* n = first; n != nullptr; n = n->nextSibling)
        if (n->name == name) return n;
    return nullptr;
}
}  // namespace

// Walks to the end of the sibling list so children keep their reading order. The child's
// nextSibling is cleared so nothing past it is linked in.
void appendChild(ConfigTreeNode* parent, ConfigTreeNode* child) {
    child->parent = parent;
    child->nextSibling = nullptr;
    if (parent->firstChild == nullptr) {
        parent->firstChild = child;
        return;
    }
    ConfigTreeNode* last = parent->firstChild;
    while (last->nextSibling != nullptr) last = last->nextSibling;
    last->nextSibling = child;
}

ConfigFile::ConfigFile() : mRoot(nullptr) {}

// remove unlinks the current root and makes its next sibling the new mRoot, so this loop frees
// every top-level subtree one at a time.
ConfigFile::~ConfigFile() {
    while (mRoot != nullptr) remove(mRoot);
    mRoot = nullptr;
}

// Only the text after the last dot counts and the match is case-sensitive: "a.b.xml" loads as XML,
// while "a.XML", a name with no dot and a null name are refused.
bool ConfigFile::load(const char* fileName) {
    const char* dot = fileName != nullptr ? std::strrchr(fileName, '.') : nullptr;
    if (dot != nullptr && std::strcmp(dot, ".xml") == 0) return loadFromXMLFile(fileName);
    if (dot != nullptr && std::strcmp(dot, ".par") == 0) return loadFromBinaryFile(fileName);
    std::printf("Error: Invalid config file name.");
    std::fflush(stdout);
    return false;
}

void ConfigFile::setCurrentPath(const char* currentPath) {
    QZK_ASSERT(currentPath!=__null&&"currentPath is null!");
    size_t length = std::strlen(currentPath);
    // A 255-character path still fits with its terminator in the 256-byte buffer; 256 or more is
    // refused.
    if (length >= sizeof mCurrentPath) {
        TRACE("[ConfigFile] Path of %u characters is too long; keeping \"%s\".\n",
              static_cast<unsigned>(length), mCurrentPath);
        return;
    }
    // Copies length + 1 bytes so the terminator comes along.
    std::memcpy(mCurrentPath, currentPath, length + 1);
}

// With current path "Module.Car", the name "speed" becomes "Module.Car.speed", giving segments
// Module, Car and speed: top-level node Module, its child Car, then the property speed on Car.
ConfigDataNode* ConfigFile::findPropertyNodeFrom(const char* name) const {
    if (name == nullptr) return nullptr;
    // A name with a dot anywhere is the full path; otherwise it follows the current path.
    std::string full = std::strchr(name, '.') != nullptr ? std::string(name)
                                                         : std::string(mCurrentPath) + "." + name;
    if (full.size() >= static_cast<size_t>(kFullPathSize)) {
        TRACE("[ConfigFile] Property path of %u characters is too long.\n", static_cast<unsigned>(full.size()));
        return nullptr;
    }
    std::vector<std::string> segments;
    size_t start = 0;
    for (;;) {
        size_t dot = full.find('.', start);
        segments.push_back(full.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    // A trailing dot leaves an empty last segment, which is dropped: "A.B." is read as node A and
    // property B.
    if (!segments.empty() && segments.back().empty()) segments.pop_back();
    // The last segment names the property and the others name nodes, so at least one node and one
    // property are needed.
    if (segments.size() < 2 || mRoot == nullptr) return nullptr;

    const ConfigTreeNode* node = findSibling(mRoot, segments[0]);
    // Walks the middle segments only; the first was matched among top-level nodes and the last is
    // the property name.
    for (size_t i = 1; node != nullptr && i + 1 < segments.size(); ++i)
        node = findSibling(node->firstChild, segments[i]);
    if (node == nullptr) return nullptr;
    const char* last = segments.back().c_str();
    // Returns the first property of that name on the node.
    for (ConfigDataNode* p : node->properties)
        if (p->name == last) return p;
    return nullptr;
}

// No conversion: an int property asked for as a float is not found.
const ConfigDataNode* ConfigFile::findTyped(const char* name, int32_t type) const {
    const ConfigDataNode* p = findPropertyNodeFrom(name);
    return (p != nullptr && p->type == type) ? p : nullptr;
}

// memcpy reads the bytes without alignment demands; a block shorter than T is refused.
template <class T>
static bool readScalar(const ConfigDataNode* p, T& out) {
    if (p == nullptr || p->value.size() < sizeof(T)) return false;
    std::memcpy(&out, p->value.data(), sizeof(T));
    return true;
}

bool ConfigFile::getProperty_Bool(const char* name, bool& out) const {
    const ConfigDataNode* p = findTyped(name, ConfigDefine::TYPE_BOOL);
    if (p == nullptr || p->value.empty()) return false;
    // Any nonzero first byte reads as true.
    out = p->value[0] != 0;
    return true;
}

bool ConfigFile::getProperty_Char(const char* name, char& out) const {
    const ConfigDataNode* p = findTyped(name, ConfigDefine::TYPE_CHAR);
    if (p == nullptr || p->value.empty()) return false;
    out = static_cast<char>(p->value[0]);
    return true;
}

bool ConfigFile::getProperty_UChar(const char* name, unsigned char& out) const {
    const ConfigDataNode* p = findTyped(name, ConfigDefine::TYPE_UCHAR);
    if (p == nullptr || p->value.empty()) return false;
    out = p->value[0];
    return true;
}

bool ConfigFile::getProperty_Short(const char* name, short& out) const {
    return readScalar(findTyped(name, ConfigDefine::TYPE_SHORT), out);
}
bool ConfigFile::getProperty_UShort(const char* name, unsigned short& out) const {
    return readScalar(findTyped(name, ConfigDefine::TYPE_USHORT), out);
}
bool ConfigFile::getProperty_Int(const char* name, int& out) const {
    return readScalar(findTyped(name, ConfigDefine::TYPE_INT), out);
}
bool ConfigFile::getProperty_UInt(const char* name, unsigned int& out) const {
    return readScalar(findTyped(name, ConfigDefine::TYPE_UINT), out);
}
bool ConfigFile::getProperty_Long(const char* name, int32_t& out) const {
    return readScalar(findTyped(name, ConfigDefine::TYPE_LONG), out);
}
bool ConfigFile::getProperty_ULong(const char* name, uint32_t& out) const {
    return readScalar(findTyped(name, ConfigDefine::TYPE_ULONG), out);
}
bool ConfigFile::getProperty_Float(const char* name, float& out) const {
    return readScalar(findTyped(name, ConfigDefine::TYPE_FLOAT), out);
}

bool ConfigFile::getProperty_Real(const char* name, Fixed& out) const {
    float f;
    if (!getProperty_Float(name, f)) return false;
    // Times 4096, rounded half away from zero, saturated to the 32-bit range.
    double scaled = static_cast<double>(f) * 4096.0;
    // Example: 1.5 gives 6144, +0.5 gives 6144.5, truncated to 6144; -0.0001 gives -0.4096, -0.5
    // gives -0.9096, truncated to 0.
    scaled = scaled > 0.0 ? scaled + 0.5 : scaled - 0.5;
    double whole = std::trunc(scaled);
    int32_t raw;
    // NaN fails every comparison, so it is tested before the bounds; an infinity falls into a
    // bound, and 1e6 gives 4.096e9, saturating to INT32_MAX.
    if (std::isnan(whole)) raw = 0;
    else if (whole >= 2147483647.0) raw = INT32_MAX;
    else if (whole <= -2147483648.0) raw = INT32_MIN;
    else raw = static_cast<int32_t>(whole);
    out = Fixed::fromRaw(raw);
    return true;
}

bool ConfigFile::copyBlock(const char* name, void* out, size_t bytes) const {
    const ConfigDataNode* p = findPropertyNodeFrom(name);
    // Any value in a block of its own (vectors, matrices, string) is copied
    // from its start; a block smaller than the output is refused.
    if (p == nullptr || !ConfigDefine::isBlockType(p->type)) return false;
    // Only the size is checked, not the shape: a Vec3 request on a 2x2 matrix (32 bytes, at least
    // the 24 needed) returns m(0,0), m(0,1) and m(1,0).
    if (p->value.size() < bytes) return false;
    std::memcpy(out, p->value.data(), bytes);
    return true;
}

bool ConfigFile::getProperty_Vec2(const char* name, ConfigDefine::tVector<double, 2>& out) const {
    return copyBlock(name, &out, sizeof out);
}
bool ConfigFile::getProperty_Vec3(const char* name, ConfigDefine::tVector<double, 3>& out) const {
    return copyBlock(name, &out, sizeof out);
}
bool ConfigFile::getProperty_Vec4(const char* name, ConfigDefine::tVector<double, 4>& out) const {
    return copyBlock(name, &out, sizeof out);
}
bool ConfigFile::getProperty_Matrix2X2(const char* name, ConfigDefine::tMatrix<double, 2, 2>& out) const {
    return copyBlock(name, &out, sizeof out);
}
bool ConfigFile::getProperty_Matrix3X3(const char* name, ConfigDefine::tMatrix<double, 3, 3>& out) const {
    return copyBlock(name, &out, sizeof out);
}
bool ConfigFile::getProperty_Matrix4X4(const char* name, ConfigDefine::tMatrix<double, 4, 4>& out) const {
    return copyBlock(name, &out, sizeof out);
}

bool ConfigFile::getProperty_String(const char* name, char* buf, size_t bufSize) const {
    if (buf == nullptr || bufSize == 0) return false;
    // Cleared first so that every later failure leaves buf holding an empty text.
    buf[0] = '\0';
    const ConfigDataNode* p = findTyped(name, ConfigDefine::TYPE_STRING);
    if (p == nullptr || p->value.empty()) return false;
    const char* text = reinterpret_cast<const char*>(p->value.data());
    // strnlen stays inside the block even when no terminator is stored.
    size_t length = strnlen(text, p->value.size());
    // The text and its terminator must fit: "abc" needs bufSize of at least 4, so 3 fails.
    if (length + 1 > bufSize) return false;
    std::memcpy(buf, text, length);
    buf[length] = '\0';
    return true;
}

// On failure out is left as it was.
bool ConfigFile::getProperty_String(const char* name, std::string& out) const {
    const ConfigDataNode* p = findTyped(name, ConfigDefine::TYPE_STRING);
    if (p == nullptr || p->value.empty()) return false;
    const char* text = reinterpret_cast<const char*>(p->value.data());
    out.assign(text, strnlen(text, p->value.size()));
    return true;
}

const void* ConfigFile::getProperty(const char* name) const {
    const ConfigDataNode* p = findPropertyNodeFrom(name);
    if (p == nullptr || !ConfigDefine::isBlockType(p->type)) return nullptr;
    // Points into the property's own block, so it stays usable only while that property lives in
    // the tree.
    return p->value.data();
}

ConfigTreeNode* ConfigFile::getTheLastChildItem(ConfigTreeNode* node) const {
    // Null for a null node or one with no children.
    if (node == nullptr || node->firstChild == nullptr) return nullptr;
    ConfigTreeNode* last = node->firstChild;
    while (last->nextSibling != nullptr) last = last->nextSibling;
    return last;
}

bool ConfigFile::remove(ConfigTreeNode* node) {
    // A node with a parent lies in its parent's child list; one without lies in the top-level list
    // starting at mRoot.
    ConfigTreeNode** link = node->parent != nullptr ? &node->parent->firstChild : &mRoot;
    while (*link != nullptr && *link != node) link = &(*link)->nextSibling;
    QZK_ASSERT_MSG(*link != nullptr, "__null != node");
    *link = node->nextSibling;
    deleteItem(node);
    return true;
}

// Frees the whole subtree but leaves the links that point to node; remove unlinks first.
void ConfigFile::deleteItem(ConfigTreeNode* node) {
    if (node == nullptr) return;
    ConfigTreeNode* child = node->firstChild;
    while (child != nullptr) {
        // The next sibling is read before the child is freed.
        ConfigTreeNode* next = child->nextSibling;
        deleteItem(child);
        child = next;
    }
    for (ConfigDataNode* p : node->properties) delete p;
    delete node;
}

void ConfigFile::release() {
    // Removes only the first top-level node; its next sibling becomes mRoot.
    if (mRoot != nullptr) remove(mRoot);
}

// Clearing parent keeps remove looking for the node in the top-level list.
void ConfigFile::appendTopLevel(ConfigTreeNode* node) {
    node->parent = nullptr;
    node->nextSibling = nullptr;
    if (mRoot == nullptr) {
        mRoot = node;
        return;
    }
    ConfigTreeNode* last = mRoot;
    while (last->nextSibling != nullptr) last = last->nextSibling;
    last->nextSibling = node;
}
