// XmlArchive: the XML archive. The objects are child elements of the root
// element "Archive"; each object record is an element named by the caller
// with the attributes "Version" ("1.0"), "ArchiveHandle" (-1 for a first
// appearance, else the earlier handle) and, for a first appearance, "TypeID"
// (0 for null). Fields are child elements named by the caller with "Type" =
// "struct" and one " %02X" group per byte; nested objects are child elements
// of their owner's element, loaded in the order they were stored.
#pragma once
#include <string>
#include <vector>

#include <tinyxml.h>

#include "General/TypeInfo/Serialize/Archive.h"

class XmlArchive : public Archive {
public:
    // A storing archive starts an empty document and writes path when
    // flushed and when destroyed; a loading one reads path with Read().
    XmlArchive(const char* path, bool storing);
    ~XmlArchive() override;

    void StoreTypeInfo(const BaseObject* obj) override;
    // A child element of the current object (nothing for a null name).
    void Store(const void* data, unsigned size, const char* name) override;
    // From the current object's first child of that name whose "Type" is
    // "struct"; a missing element or text that does not hold size hex bytes
    // leaves the field as it was.
    void Load(void* data, unsigned size, const char* name) override;
    using Archive::Load;
    void Read() override;
    // Saves the document; nothing after a failed store.
    void Flush() override;

    const TiXmlDocument& GetDocument() const { return mDoc; }

protected:
    bool acceptsObjectName(const char* name) const override { return name != nullptr; }
    void beginObjectStore(int32_t handle, const char* name) override;
    void endObjectStore() override;
    bool beginObjectLoad(const char* name, int32_t& handle) override;
    bool readTypeId(int32_t& typeId) override;
    void enterObjectLoad() override;
    void leaveObjectLoad() override;

private:
    // One element whose fields and nested objects are being read.
    struct Frame {
        TiXmlElement* element;
        TiXmlElement* lastObject;  // the last object record read below it
    };

    std::string mPath;
    TiXmlDocument mDoc;
    TiXmlElement* mCurrent;  // storing: the element receiving fields and records
    TiXmlElement* mPending;  // loading: the record whose handle was just read
    std::vector<Frame> mFrames;
};
