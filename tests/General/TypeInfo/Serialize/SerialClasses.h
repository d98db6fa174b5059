// Registered classes with fields and references for the archive tests.
#pragma once
#include <cstdint>
#include <set>

#include "General/TypeInfo/Serialize/Archive.h"
#include "General/TypeInfo/TypeFactory.h"

// Stores or loads one plain field, as the archive's direction says.
template <class T>
void serialField(Archive& ar, T& value, const char* name) {
    if (ar.IsStoring()) ar.Store(&value, sizeof value, name);
    else ar.Load(&value, sizeof value, name);
}

// Stores or loads one reference.
template <class T>
void serialRef(Archive& ar, T*& ref, const char* name) {
    if (ar.IsStoring()) ar.StoreObject(ref, name);
    else ref = dynamic_cast<T*>(ar.LoadObject(name));
}

class SerialNode : public TypeInfoSupport<SerialNode, BaseObject, Tag_Concrete_Class> {
public:
    SerialNode();
    ~SerialNode() override;
    void Serialize(Archive& ar) override;

    int32_t value = 0;
    uint8_t bytes[50] = {};  // longer than any fixed text buffer of 128 characters holds
    SerialNode* left = nullptr;
    SerialNode* right = nullptr;

    // Every node alive, so a test can free a loaded graph and find leaks.
    static std::set<SerialNode*>& live();
    static void deleteAll();
};

class SerialShape : public TypeInfoSupport<SerialShape, BaseObject, Tag_Abstract_Class> {
public:
    virtual int corners() const = 0;
};

// A node whose class record has the type id 0.
class SerialIdZero : public SerialNode {
public:
    SerialIdZero();
};
extern TypeInfo sIdZeroRecord;

void touchSerialClasses();
