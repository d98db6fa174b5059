// The run-time type registry: one TypeInfo record per participating class,
// the registry that indexes them by id and by name, the start-up numbering
// that turns kind-of tests into interval tests, and the root class BaseObject.
#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "General/Base/Singleton.h"
#include "General/Base/StringID.h"

class BaseObject;
class Archive;
class IProperty;
class IMethod;

typedef BaseObject* (*ObjectCreatorFunc)();
typedef void (*TypeInitializeHook)();

class TypeInfo {
public:
    // Fills the record and registers it; id 0 asks the registry for one.
    TypeInfo(int typeId, const char* name, const TypeInfo* base, ObjectCreatorFunc creator,
             unsigned size, TypeInitializeHook hook);
    ~TypeInfo();
    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;

    int getTypeID() const { return mTypeID; }
    // The depth-first number given at start-up (0 before).
    int getSecondTypeID() const { return mFirstNumber; }
    // One past the highest number of this class's subtree (0 before numbering).
    int getEndTypeID() const { return mEndNumber; }
    const char* getTypeName() const;
    StringID getName() const { return mName; }
    unsigned getTypeSize() const { return mSize; }
    const TypeInfo* getBaseTypeInfo() const { return mBase; }
    const std::vector<TypeInfo*>& getChildren() const { return mChildren; }
    int getLiveCount() const { return mLiveCount; }
    bool isAbstract() const { return mCreator == nullptr; }

    // t.first <= this.first < t.end
    bool isKindOf(const TypeInfo* t) const;
    // t.first < this.first < t.end (strictly derived)
    bool isChildOf(const TypeInfo* t) const;

    // A new object of the class, or null for an abstract class.
    BaseObject* createObject() const;

    // Kept by the constructors and destructors of the registered classes.
    void addInstance() { ++mLiveCount; }
    void removeInstance() { --mLiveCount; }

private:
    friend class TypeInfoManager;
    friend class TypeInfoInit;

    int mTypeID;
    StringID mName;
    bool mHasName;
    const TypeInfo* mBase;
    unsigned mSize;
    ObjectCreatorFunc mCreator;
    TypeInitializeHook mHook;
    int mFirstNumber;
    int mEndNumber;
    std::vector<TypeInfo*> mChildren;
    int mLiveCount;
    std::map<const char*, IProperty*> mProperties;
    std::map<const char*, IMethod*> mMethods;
};

// The registry of every record, created by the first registration.
class TypeInfoManager {
public:
    // Made by the first registration, during static initialisation.
    static constexpr bool kMadeOnFirstUse = true;
    static TypeInfoManager* instance() { return Singleton<TypeInfoManager, Tag_Singleton_Auto>::instance(); }

    // Assigns the id (when the record brings 0) and enters both indexes;
    // an existing key keeps its node and gets the new record.
    bool addClassObject(TypeInfo* pTypeInfo);
    TypeInfo* getTypeInfo(int typeId) const;
    TypeInfo* getTypeInfo(StringID name) const;
    const std::map<int, TypeInfo*>& getIdIndex() const { return mIdIndex; }

private:
    int mCounter = 0;
    std::map<int, TypeInfo*> mIdIndex;
    std::map<const char*, TypeInfo*> mNameIndex;
};

// Interns the name and looks it up in the name index.
TypeInfo* name2TypeInfo(const char* name);

// The start-up numbering pass; the first instance() runs it once.
class TypeInfoInit {
public:
    // Its first use numbers the registry.
    static constexpr bool kMadeOnFirstUse = true;
    TypeInfoInit();
    static TypeInfoInit* instance() { return Singleton<TypeInfoInit, Tag_Singleton_Auto>::instance(); }
    // Numbers one subtree depth-first, running hooks parent before children.
    void InitType(TypeInfo* pTypeInfo);
    int getRunningNumber() const { return mNumber; }

private:
    int mNumber;
};

// The root of the object model: a virtual table and the object's type record.
class BaseObject {
public:
    BaseObject();
    BaseObject(const BaseObject& other);
    BaseObject& operator=(const BaseObject&) { return *this; }
    virtual ~BaseObject();
    virtual void Serialize(Archive& ar);

    const TypeInfo* GetTypeInfo() const { return mpTypeInfo; }
    bool isKindOf(const TypeInfo* t) const { return mpTypeInfo->isKindOf(t); }
    bool isChildOf(const TypeInfo* t) const { return mpTypeInfo->isChildOf(t); }

    static void InitializeHook();
    static TypeInfo mTypeInfo;

protected:
    const TypeInfo* mpTypeInfo;
};
