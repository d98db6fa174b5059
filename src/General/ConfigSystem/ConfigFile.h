// ConfigFile: a tree of named settings read from an XML file or a binary
// ".par" property file, answering typed queries addressed by dotted paths
// ("Module.Car" and a property name).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "General/ConfigSystem/ConfigDefine.h"
#include "General/ConfigSystem/ConfigTreeNode.h"
#include "General/Math/Fixed.h"

class File;
class TiXmlDocument;
class TiXmlElement;

class ConfigFile {
public:
    static constexpr int kPathSize = 256;      // currentPath, terminator included
    static constexpr int kFullPathSize = 255;  // a composed path, terminator included
    static constexpr int kMaxDepth = 64;       // nesting of nodes
    static constexpr int kMaxXmlNesting = kMaxDepth + 3;  // XML elements: nodes, container, group, property
    // The largest settings file read: 1 MiB, over a hundred times the size
    // of a title's whole game settings; a larger one is refused unread.
    static constexpr uint64_t kLargestFile = uint64_t{1} << 20;

    ConfigFile();
    ~ConfigFile();
    ConfigFile(const ConfigFile&) = delete;
    ConfigFile& operator=(const ConfigFile&) = delete;

    // ".xml" or ".par" after the last dot; anything else is refused.
    bool load(const char* fileName);
    bool loadFromXMLFile(const char* fileName);
    bool loadItemFromXMLFile(ConfigTreeNode* node, const TiXmlElement* element);
    bool loadFromBinaryFile(const char* fileName);
    bool loadItemFromBinaryFile(ConfigTreeNode* node, File* file);

    // A path longer than 255 characters is refused and the old path stays.
    void setCurrentPath(const char* path);
    std::string getCurrentPath() const { return mCurrentPath; }

    ConfigDefine::ConfigDataNode* findPropertyNodeFrom(const char* name) const;

    bool getProperty_Bool(const char* name, bool& out) const;
    bool getProperty_Char(const char* name, char& out) const;
    bool getProperty_UChar(const char* name, unsigned char& out) const;
    bool getProperty_Short(const char* name, short& out) const;
    bool getProperty_UShort(const char* name, unsigned short& out) const;
    bool getProperty_Int(const char* name, int& out) const;
    bool getProperty_UInt(const char* name, unsigned int& out) const;
    bool getProperty_Long(const char* name, int32_t& out) const;
    bool getProperty_ULong(const char* name, uint32_t& out) const;
    bool getProperty_Float(const char* name, float& out) const;
    bool getProperty_Real(const char* name, Fixed& out) const;
    bool getProperty_Vec2(const char* name, ConfigDefine::tVector<double, 2>& out) const;
    bool getProperty_Vec3(const char* name, ConfigDefine::tVector<double, 3>& out) const;
    bool getProperty_Vec4(const char* name, ConfigDefine::tVector<double, 4>& out) const;
    bool getProperty_Matrix2X2(const char* name, ConfigDefine::tMatrix<double, 2, 2>& out) const;
    bool getProperty_Matrix3X3(const char* name, ConfigDefine::tMatrix<double, 3, 3>& out) const;
    bool getProperty_Matrix4X4(const char* name, ConfigDefine::tMatrix<double, 4, 4>& out) const;
    // Copies the text and its terminator into buf of bufSize bytes; on
    // failure (also when the text does not fit) buf receives an empty text.
    bool getProperty_String(const char* name, char* buf, size_t bufSize) const;
    bool getProperty_String(const char* name, std::string& out) const;

    // The raw value block of a text, vector or matrix property, or null.
    const void* getProperty(const char* name) const;

    ConfigTreeNode* getRoot() const { return mRoot; }
    ConfigTreeNode* getTheLastChildItem(ConfigTreeNode* node) const;
    bool remove(ConfigTreeNode* node);
    void deleteItem(ConfigTreeNode* node);
    void release();

private:
    const ConfigDefine::ConfigDataNode* findTyped(const char* name, int32_t type) const;
    bool copyBlock(const char* name, void* out, size_t bytes) const;
    void appendTopLevel(ConfigTreeNode* node);
    bool loadPropertyFromXML(ConfigTreeNode* node, const TiXmlElement* element);
    bool loadXmlDocument(const TiXmlDocument& doc);
    bool loadItemFromBinaryFile(ConfigTreeNode* node, File* file, int depth);
    bool loadPropertyFromBinary(ConfigTreeNode* node, File* file);

    ConfigTreeNode* mRoot;
    char mCurrentPath[kPathSize] = {};
    const char* mXmlFile = nullptr;  // the XML file being read, for its traces
    int mXmlDepth = 0;               // level of the node being read (top level 1)
};

// Appends child as the last child of parent.
void appendChild(ConfigTreeNode* parent, ConfigTreeNode* child);
