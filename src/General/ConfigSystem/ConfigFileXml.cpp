// The XML form of the configuration: node elements ("nodeType" "childNode")
// holding property groups ("nodeProperty") and child nodes, read with TinyXML.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <tinyxml.h>

#include "General/Base/XmlFileText.h"
#include "General/Base/XmlNesting.h"
#include "General/ConfigSystem/ConfigFile.h"
#include "General/Debug/Trace.h"

using ConfigDefine::ConfigDataNode;

namespace {
void putDoubles(ConfigDataNode* p, const double* values, int count) {
    p->value.resize(sizeof(double) * count);
    std::memcpy(p->value.data(), values, sizeof(double) * count);
}

template <class T>
void putScalarInConfigFileXml(ConfigDataNode* p, T value) {
    p->value.resize(sizeof(T));
    std::memcpy(p->value.data(), &value, sizeof(T));
}

// A missing numeric attribute reads as 0. The text is read as atoi reads it
// (leading blanks, a sign, the digits up to the first other character), but
// a number beyond the 32-bit range saturates instead of being undefined: to
// INT_MIN below it and to UINT_MAX above it, so that the unsigned types keep
// their whole range.
int64_t integerAttribute(const TiXmlElement* e, const char* name) {
    const char* text = e->Attribute(name);
    if (text == nullptr) return 0;
    const long long value = std::strtoll(text, nullptr, 10);
    if (value > static_cast<long long>(UINT32_MAX)) return UINT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return value;
}
// The signed types saturate at INT_MAX as well.
int32_t intAttribute(const TiXmlElement* e, const char* name) {
    const int64_t value = integerAttribute(e, name);
    return value > INT32_MAX ? INT32_MAX : static_cast<int32_t>(value);
}
// The unsigned types keep the low 32 bits (so "-1" is UINT_MAX, as with atoi).
uint32_t uintAttribute(const TiXmlElement* e, const char* name) {
    return static_cast<uint32_t>(integerAttribute(e, name));
}
double realAttribute(const TiXmlElement* e, const char* name) {
    const char* text = e->Attribute(name);
    return text != nullptr ? std::atof(text) : 0.0;
}

// Fills the value of p from the attributes of e; false for a bad or missing value.
bool readXmlValue(ConfigDataNode* p, const TiXmlElement* e) {
    using namespace ConfigDefine;
    const char* value = e->Attribute("value");
    switch (p->type) {
        case TYPE_BOOL:
            if (value != nullptr && std::strcmp(value, "true") == 0) putScalarInConfigFileXml<uint8_t>(p, 1);
            else if (value != nullptr && std::strcmp(value, "false") == 0) putScalarInConfigFileXml<uint8_t>(p, 0);
            else return false;
            return true;
        case TYPE_CHAR:
        case TYPE_UCHAR:
        case TYPE_STRING:
            if (value == nullptr) return false;
            p->value.assign(value, value + std::strlen(value) + 1);
            return true;
        case TYPE_SHORT:
            putScalarInConfigFileXml<int16_t>(p, static_cast<int16_t>(intAttribute(e, "value")));
            return true;
        case TYPE_USHORT:
            putScalarInConfigFileXml<uint16_t>(p, static_cast<uint16_t>(intAttribute(e, "value")));
            return true;
        case TYPE_INT:
        case TYPE_LONG: putScalarInConfigFileXml<int32_t>(p, intAttribute(e, "value")); return true;
        case TYPE_UINT:
        case TYPE_ULONG: putScalarInConfigFileXml<uint32_t>(p, uintAttribute(e, "value")); return true;
        case TYPE_FLOAT: putScalarInConfigFileXml<float>(p, static_cast<float>(realAttribute(e, "value"))); return true;
        case TYPE_VECTOR2:
        case TYPE_VECTOR3:
        case TYPE_VECTOR4: {
            double v[4];
            int n = doubleCount(p->type);
            char key[24];
            for (int i = 0; i < n; ++i) {
                std::snprintf(key, sizeof key, "v%d", i);
                v[i] = realAttribute(e, key);
            }
            putDoubles(p, v, n);
            return true;
        }
        case TYPE_MATRIX2X2:
        case TYPE_MATRIX3X3:
        case TYPE_MATRIX4X4: {
            double m[16];
            int size = p->type == TYPE_MATRIX2X2 ? 2 : p->type == TYPE_MATRIX3X3 ? 3 : 4;
            char key[24];
            for (int r = 0; r < size; ++r)
                for (int c = 0; c < size; ++c) {
                    std::snprintf(key, sizeof key, "v%d%d", r, c);
                    m[r * size + c] = realAttribute(e, key);
                }
            putDoubles(p, m, size * size);
            return true;
        }
        default: return false;
    }
}
}  // namespace

bool ConfigFile::loadPropertyFromXML(ConfigTreeNode* node, const TiXmlElement* e) {
    const char* name = e->Attribute("name");
    const char* type = e->Attribute("type");
    int32_t code = ConfigDefine::typeFromName(type);
    if (name == nullptr || code == 0) {
        TRACE("[ConfigFile] Property \"%s\" of node \"%s\" has no name or an unknown type \"%s\".\n",
              name ? name : "", node->name.c_str(), type ? type : "");
        return false;
    }
    auto* p = new ConfigDataNode;
    p->type = code;
    p->name = StringID(name);
    if (!readXmlValue(p, e)) {
        TRACE("[ConfigFile] Property \"%s\" of node \"%s\" has a bad value.\n", name, node->name.c_str());
        delete p;
        return false;
    }
    node->properties.push_back(p);
    return true;
}

bool ConfigFile::loadItemFromXMLFile(ConfigTreeNode* node, const TiXmlElement* element) {
    const char* name = element->Attribute("name");
    const char* nodeType = element->Attribute("nodeType");
    if (name == nullptr || nodeType == nullptr || std::strcmp(nodeType, "childNode") != 0) {
        TRACE("[ConfigFile] Element <%s> is not a named \"childNode\".\n", element->Value());
        return false;
    }
    node->name = name;
    for (const TiXmlElement* e = element->FirstChildElement(); e != nullptr; e = e->NextSiblingElement()) {
        const char* kind = e->Attribute("nodeType");
        if (kind == nullptr) {
            TRACE("[ConfigFile] Element <%s> in node \"%s\" has no nodeType.\n", e->Value(), node->name.c_str());
            return false;
        }
        if (std::strcmp(kind, "nodeProperty") == 0) {
            for (const TiXmlElement* pe = e->FirstChildElement(); pe != nullptr; pe = pe->NextSiblingElement())
                if (!loadPropertyFromXML(node, pe)) return false;
        } else if (std::strcmp(kind, "childNode") == 0) {
            if (mXmlDepth >= kMaxDepth) {
                const char* childName = e->Attribute("name");
                TRACE("[ConfigFile] \"%s\": node \"%s\" in \"%s\" lies deeper than %d levels; it is skipped.\n",
                      mXmlFile != nullptr ? mXmlFile : "", childName != nullptr ? childName : "", node->name.c_str(),
                      kMaxDepth);
                continue;
            }
            auto* child = new ConfigTreeNode;
            ++mXmlDepth;
            loadItemFromXMLFile(child, e);
            --mXmlDepth;
            appendChild(node, child);
        }
    }
    return true;
}

bool ConfigFile::loadFromXMLFile(const char* fileName) {
    std::string text;
    Platform::FileSystem::ReadResult read;
    if (!readXmlFileText(fileName, kLargestFile, text, read)) {
        TRACE("[ConfigFile] Cannot read \"%s\": %s.\n", fileName ? fileName : "", read.why.c_str());
        return false;
    }
    // The container, a property group and its property lie around the
    // nodes; elements nested beyond that are refused before the parser,
    // whose stack grows with the nesting, reads the file.
    if (xmlNestingDepth(text) > kMaxXmlNesting) {
        TRACE("[ConfigFile] \"%s\" nests its elements deeper than %d levels; the file is not read.\n", fileName,
              kMaxXmlNesting);
        return false;
    }
    TiXmlDocument doc;
    doc.Parse(text.c_str());
    if (doc.Error()) {
        TRACE("[ConfigFile] Cannot read \"%s\": %s\n", fileName, doc.ErrorDesc());
        return false;
    }
    mXmlFile = fileName;
    const bool loaded = loadXmlDocument(doc);
    mXmlFile = nullptr;
    return loaded;
}

// Nodes deeper than kMaxDepth are skipped (see loadItemFromXMLFile).
bool ConfigFile::loadXmlDocument(const TiXmlDocument& doc) {
    const TiXmlElement* container = doc.FirstChildElement();
    if (container == nullptr) return false;
    while (mRoot != nullptr) remove(mRoot);

    const TiXmlElement* e = container->FirstChildElement();
    if (e == nullptr) return true;
    auto* first = new ConfigTreeNode;
    mXmlDepth = 1;
    if (loadItemFromXMLFile(first, e)) mRoot = first;
    else deleteItem(first);
    // After a failed first node the tree stays empty; the rest is still read.
    for (e = e->NextSiblingElement(); e != nullptr; e = e->NextSiblingElement()) {
        auto* node = new ConfigTreeNode;
        mXmlDepth = 1;
        if (!loadItemFromXMLFile(node, e)) {
            deleteItem(node);
            return false;
        }
        if (mRoot != nullptr) appendTopLevel(node);
        else deleteItem(node);
    }
    return true;
}
