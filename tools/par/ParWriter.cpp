// The ".par" writer: 32-bit little-endian counts and lengths, numbers as
// little-endian doubles, texts without terminator.
#include "ParWriter.h"

#include "tools/common/ToolIO.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {
using ConfigDefine::ConfigDataNode;

// Collects the output bytes; the shifts write little-endian whatever the host's byte order.
struct Out {
    std::vector<unsigned char> bytes;
    void u32(uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>(v >> (8 * i)));
    }
    void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
    // Copies the double's bits unchanged through memcpy, then writes them low byte first.
    void f64(double d) {
        uint64_t bits;
        std::memcpy(&bits, &d, sizeof bits);
        for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<unsigned char>(bits >> (8 * i)));
    }
    // Copies exactly n bytes and adds no terminator; the length is written before it.
    void text(const char* s, size_t n) { bytes.insert(bytes.end(), s, s + n); }
};

// Reads the first sizeof(T) stored bytes in the host's order; a value shorter than T reads as
// zero.
template <class T>
T scalar(const ConfigDataNode* p) {
    T v{};
    if (p->value.size() >= sizeof(T)) std::memcpy(&v, p->value.data(), sizeof(T));
    return v;
}

// Writes name length, name, type number, then the value in the type's form; false with a message
// only for an over-long name.
bool writeProperty(Out& out, const ConfigDataNode* p, std::string& error) {
    using namespace ConfigDefine;
    const char* name = p->name.c_str();
    size_t nameLength = std::strlen(name);
    // Names over 254 bytes are refused; the length counts up to the first NUL in the name.
    if (nameLength > 254) {
        error = std::string("property name longer than 254 bytes: ") + name;
        return false;
    }
    out.i32(static_cast<int32_t>(nameLength));
    out.text(name, nameLength);
    out.i32(p->type);
    switch (p->type) {
        // A bool is one byte, 0 or 1, whatever non-zero value was stored.
        case TYPE_BOOL: out.bytes.push_back(scalar<uint8_t>(p) != 0 ? 1 : 0); break;
        case TYPE_CHAR:
        case TYPE_UCHAR:
        case TYPE_STRING: {
            const char* s = reinterpret_cast<const char*>(p->value.data());
            // The text ends at the first NUL inside the stored bytes, or at their end if there is
            // none.
            size_t n = strnlen(s, p->value.size());
            out.i32(static_cast<int32_t>(n));
            out.text(s, n);
            break;
        }
        // Every integer kind and float is widened to a double: a short of -3 is written as -3.0.
        case TYPE_SHORT: out.f64(scalar<int16_t>(p)); break;
        case TYPE_USHORT: out.f64(scalar<uint16_t>(p)); break;
        case TYPE_INT:
        case TYPE_LONG: out.f64(scalar<int32_t>(p)); break;
        case TYPE_UINT:
        case TYPE_ULONG: out.f64(scalar<uint32_t>(p)); break;
        case TYPE_FLOAT: out.f64(scalar<float>(p)); break;
        default:
            // Any other type is written as doubleCount(type) doubles copied from the stored value,
            // in order.
            for (int i = 0; i < doubleCount(p->type); ++i) {
                double d = 0.0;
                std::memcpy(&d, p->value.data() + sizeof(double) * i, sizeof d);
                out.f64(d);
            }
            break;
    }
    return true;
}

// Writes name length, name, child count and property count, then the properties, then each child
// the same way, depth first.
bool writeNode(Out& out, const ConfigTreeNode* node, std::string& error) {
    // An empty name would write a zero length, which reads as the end of the list.
    if (node->name.empty()) {
        error = "a node without a name cannot be written (a zero name length ends the list)";
        return false;
    }
    int32_t children = 0;
    // The children are counted first because their count is written before any of them.
    for (const ConfigTreeNode* c = node->firstChild; c != nullptr; c = c->nextSibling) ++children;
    out.i32(static_cast<int32_t>(node->name.size()));
    out.text(node->name.data(), node->name.size());
    out.i32(children);
    out.i32(static_cast<int32_t>(node->properties.size()));
    for (const ConfigDataNode* p : node->properties)
        if (!writeProperty(out, p, error)) return false;
    for (const ConfigTreeNode* c = node->firstChild; c != nullptr; c = c->nextSibling)
        if (!writeNode(out, c, error)) return false;
    return true;
}

// The node's name at depth * 2 spaces, its properties two spaces further in, then the children one
// level deeper.
void dumpNode(const ConfigTreeNode* node, int depth, FILE* out) {
    std::fprintf(out, "%*s%s\n", depth * 2, "", node->name.c_str());
    for (const ConfigDataNode* p : node->properties) {
        std::fprintf(out, "%*s- %s (%s) =", depth * 2 + 2, "", p->name.c_str(), ConfigDefine::typeName(p->type));
        using namespace ConfigDefine;
        switch (p->type) {
            case TYPE_BOOL: std::fprintf(out, " %s", scalar<uint8_t>(p) ? "true" : "false"); break;
            case TYPE_CHAR:
            case TYPE_UCHAR:
            // Prints the stored bytes up to their first NUL.
            case TYPE_STRING: std::fprintf(out, " \"%s\"", reinterpret_cast<const char*>(p->value.data())); break;
            case TYPE_SHORT: std::fprintf(out, " %d", scalar<int16_t>(p)); break;
            case TYPE_USHORT: std::fprintf(out, " %u", scalar<uint16_t>(p)); break;
            case TYPE_INT:
            case TYPE_LONG: std::fprintf(out, " %d", scalar<int32_t>(p)); break;
            case TYPE_UINT:
            case TYPE_ULONG: std::fprintf(out, " %u", scalar<uint32_t>(p)); break;
            case TYPE_FLOAT: std::fprintf(out, " %.9g", scalar<float>(p)); break;
            default:
                for (int i = 0; i < doubleCount(p->type); ++i) {
                    double d;
                    std::memcpy(&d, p->value.data() + sizeof(double) * i, sizeof d);
                    std::fprintf(out, " %.17g", d);
                }
        }
        std::fprintf(out, "\n");
    }
    for (const ConfigTreeNode* c = node->firstChild; c != nullptr; c = c->nextSibling) dumpNode(c, depth + 1, out);
}
}  // namespace

// Encodes every top-level sibling into memory first, so nothing is written when any node fails.
bool writePar(const ConfigFile& config, const char* path, std::string& error) {
    Out out;
    for (const ConfigTreeNode* n = config.getRoot(); n != nullptr; n = n->nextSibling)
        if (!writeNode(out, n, error)) return false;
    if (!qzk_tool::writeFile(path, std::string(out.bytes.begin(), out.bytes.end()))) {
        error = std::string("cannot write ") + path;
        return false;
    }
    return true;
}

// Prints each top-level sibling at depth 0, in order.
void dumpTree(const ConfigFile& config, FILE* out) {
    for (const ConfigTreeNode* n = config.getRoot(); n != nullptr; n = n->nextSibling) dumpNode(n, 0, out);
}
