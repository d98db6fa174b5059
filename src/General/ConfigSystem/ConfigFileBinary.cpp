// The binary ".par" form of the configuration: little-endian node records
// (name, child count, property count, properties, children) read with File.
// Every length and count is checked against what is left of the file.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "General/Base/File.h"
#include "General/ConfigSystem/ConfigFile.h"
#include "General/Debug/Trace.h"

using ConfigDefine::ConfigDataNode;

namespace {
// Longest property name taken; the name buffer holds one more zeroed byte, so the name always ends
// with a terminator.
constexpr int32_t kMaxPropertyName = 254;
// Smallest records: a property is a name length, a type and a 1-byte value;
// a child node is a name length, one name byte and the two counts.
constexpr int64_t kMinPropertyBytes = 9;
// Used only to refuse counts the rest of the file cannot hold: 2 properties and 1 child need at
// least 2*9+13 = 31 bytes.
constexpr int64_t kMinChildBytes = 13;

// Bytes still unread between the read position and the end of the file.
int64_t remaining(File* file) { return static_cast<int64_t>(file->getFileSize()) - file->tell(); }

bool readExact(File* file, void* dst, int64_t bytes) {
    // A negative or too large count fails before any read, so no read runs past the end; zero
    // succeeds without touching the file.
    if (bytes < 0 || bytes > remaining(file)) return false;
    return bytes == 0 || file->read(dst, 1, static_cast<unsigned>(bytes)) == static_cast<unsigned>(bytes);
}

bool readDouble(File* file, double& out) {
    unsigned char b[8];
    if (!readExact(file, b, 8)) return false;
    uint64_t bits = 0;
    // Little-endian: b[0] is the lowest byte, so the loop starts at b[7] and shifts each earlier
    // byte in below it; the bits are then taken unchanged as a double.
    for (int i = 7; i >= 0; --i) bits = (bits << 8) | b[i];
    std::memcpy(&out, &bits, sizeof out);
    return true;
}

// Truncated toward zero and saturated; not-a-number gives 0.
int32_t toInt32(double d) {
    // Examples: 3.9 gives 3, -3.9 gives -3, 3e9 gives INT32_MAX; NaN fails every comparison, so it
    // is tested first.
    if (std::isnan(d)) return 0;
    double t = std::trunc(d);
    if (t >= 2147483647.0) return INT32_MAX;
    if (t <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(t);
}
uint32_t toUInt32(double d) {
    // Examples: -5.5 gives 0, 4.7 gives 4, 5e9 gives UINT32_MAX.
    if (std::isnan(d)) return 0;
    double t = std::trunc(d);
    if (t <= 0.0) return 0;
    if (t >= 4294967295.0) return UINT32_MAX;
    return static_cast<uint32_t>(t);
}

template <class T>
void putScalar(ConfigDataNode* p, T value) {
    // The block becomes exactly sizeof(T) bytes of the value, in the host's byte order.
    p->value.resize(sizeof(T));
    std::memcpy(p->value.data(), &value, sizeof(T));
}

bool readBinaryValue(ConfigDataNode* p, File* file) {
    using namespace ConfigDefine;
    // Every number type is stored in the file as a double and converted here to the property's own
    // type.
    double d = 0.0;
    switch (p->type) {
        case TYPE_BOOL: {
            unsigned char b;
            if (!readExact(file, &b, 1)) return false;
            putScalar<uint8_t>(p, b != 0 ? 1 : 0);
            return true;
        }
        case TYPE_CHAR:
        case TYPE_UCHAR:
        case TYPE_STRING: {
            // Four bytes are needed for the length itself.
            if (remaining(file) < 4) return false;
            int32_t length = file->readInt();
            if (length < 0 || length > remaining(file)) return false;
            // A length of 3 makes a 4-byte zeroed block; reading 3 bytes leaves the last byte zero
            // as the terminator.
            p->value.assign(static_cast<size_t>(length) + 1, 0);
            return readExact(file, p->value.data(), length);
        }
        case TYPE_SHORT:
            if (!readDouble(file, d)) return false;
            putScalar<int16_t>(p, static_cast<int16_t>(toInt32(d)));
            return true;
        case TYPE_USHORT:
            if (!readDouble(file, d)) return false;
            putScalar<uint16_t>(p, static_cast<uint16_t>(toUInt32(d)));
            return true;
        case TYPE_INT:
        case TYPE_LONG:
            if (!readDouble(file, d)) return false;
            putScalar<int32_t>(p, toInt32(d));
            return true;
        case TYPE_UINT:
        case TYPE_ULONG:
            if (!readDouble(file, d)) return false;
            putScalar<uint32_t>(p, toUInt32(d));
            return true;
        case TYPE_FLOAT:
            if (!readDouble(file, d)) return false;
            putScalar<float>(p, static_cast<float>(d));
            return true;
        // Reached only for the vector and matrix codes, each read as doubleCount doubles in order;
        // any other code fails.
        default: {
            int n = doubleCount(p->type);
            if (n == 0) return false;
            p->value.resize(sizeof(double) * n);
            for (int i = 0; i < n; ++i) {
                if (!readDouble(file, d)) return false;
                std::memcpy(p->value.data() + sizeof(double) * i, &d, sizeof d);
            }
            return true;
        }
    }
}
}  // namespace

bool ConfigFile::loadPropertyFromBinary(ConfigTreeNode* node, File* file) {
    if (remaining(file) < 4) return false;
    int32_t nameLength = file->readInt();
    // The name length is checked against both the buffer and the rest of the file before the name
    // is read.
    if (nameLength < 0 || nameLength > kMaxPropertyName || nameLength > remaining(file)) {
        TRACE("[ConfigFile] Property name length %d in node \"%s\" is out of range.\n", nameLength,
              node->name.c_str());
        return false;
    }
    char name[kMaxPropertyName + 1] = {};
    if (!readExact(file, name, nameLength)) return false;
    int32_t type = file->readInt();
    // The type is checked before any property is allocated.
    if (type < ConfigDefine::kFirstType || type > ConfigDefine::kLastType) {
        TRACE("[ConfigFile] Property \"%s\" in node \"%s\" has the unknown type %d.\n", name, node->name.c_str(),
              type);
        return false;
    }
    auto* p = new ConfigDataNode;
    p->type = type;
    p->name = StringID(name);
    // On failure the property is freed and node keeps only the properties read before it.
    if (!readBinaryValue(p, file)) {
        TRACE("[ConfigFile] Value of property \"%s\" in node \"%s\" runs past the end of the file.\n", name,
              node->name.c_str());
        delete p;
        return false;
    }
    node->properties.push_back(p);
    return true;
}

bool ConfigFile::loadItemFromBinaryFile(ConfigTreeNode* node, File* file) {
    return loadItemFromBinaryFile(node, file, 0);
}

bool ConfigFile::loadItemFromBinaryFile(ConfigTreeNode* node, File* file, int depth) {
    // Top-level nodes come in at depth 0, so a node at depth 65 stops the read.
    if (depth > kMaxDepth) {
        // The rest of the file is not trusted: skip to its end.
        TRACE("[ConfigFile] Nodes nested deeper than %d levels; the rest of the file is ignored.\n", kMaxDepth);
        // At the end of the file remaining is 0, so every loop above this call stops as well.
        file->seek(0, SEEK_END);
        return false;
    }
    if (remaining(file) <= 0) return false;
    int32_t nameLength = file->readInt();
    // A zero name length ends the list without a trace; at top level it ends loading.
    if (nameLength == 0) return false;
    if (nameLength < 0 || nameLength > remaining(file)) {
        TRACE("[ConfigFile] Node name length %d is out of range.\n", nameLength);
        return false;
    }
    std::string name(static_cast<size_t>(nameLength), '\0');
    if (!readExact(file, name.data(), nameLength)) return false;
    node->name = StringID(name.c_str()).c_str();
    int32_t childCount = file->readInt();
    int32_t propertyCount = file->readInt();
    if (childCount < 0 || propertyCount < 0 ||
        propertyCount * kMinPropertyBytes + childCount * kMinChildBytes > remaining(file)) {
        TRACE("[ConfigFile] Node \"%s\" has %d children and %d properties, more than the file holds.\n",
              node->name.c_str(), childCount, propertyCount);
        return false;
    }
    // Within a record all properties come before the children.
    for (int32_t i = 0; i < propertyCount; ++i)
        if (!loadPropertyFromBinary(node, file)) return false;
    // The loop also stops once the file is used up; each child is attached even when its own read
    // stops early, keeping whatever it read.
    for (int32_t i = 0; i < childCount && remaining(file) > 0; ++i) {
        auto* child = new ConfigTreeNode;
        loadItemFromBinaryFile(child, file, depth + 1);
        appendChild(node, child);
    }
    return true;
}

bool ConfigFile::loadFromBinaryFile(const char* fileName) {
    File file;
    if (fileName == nullptr || !file.open(fileName, "rb", kLargestFile)) return false;
    while (mRoot != nullptr) remove(mRoot);
    auto* first = new ConfigTreeNode;
    bool ok = loadItemFromBinaryFile(first, &file, 0);
    // The first node becomes mRoot whatever its read returned.
    mRoot = first;
    // Further top-level nodes are added until a read fails; the node of that failed read is freed.
    while (ok) {
        auto* node = new ConfigTreeNode;
        ok = loadItemFromBinaryFile(node, &file, 0);
        if (ok) appendTopLevel(node);
        else deleteItem(node);
    }
    file.close();
    // True whenever the file opened, whatever was read.
    return true;
}
