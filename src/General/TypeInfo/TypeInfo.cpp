// The type records, the registry's indexes, the start-up numbering and the
// root class BaseObject.
#include "General/TypeInfo/TypeInfo.h"

#include <cctype>

#include "General/Debug/Assert.h"
#include "General/TypeInfo/ScriptManager.h"

namespace {
// The name starts at the first letter: "16MsgKartHippoJump" becomes "MsgKartHippoJump".
const char* skipToFirstLetter(const char* text) {
    if (text == nullptr) return nullptr;
    while (*text != '\0' && !std::isalpha(static_cast<unsigned char>(*text))) ++text;
    return text;
}
}  // namespace

// mHasName records whether a name was given, so getTypeName answers "null" for a record made
// without one.
TypeInfo::TypeInfo(int typeId, const char* name, const TypeInfo* base, ObjectCreatorFunc creator,
                   unsigned size, TypeInitializeHook hook)
    : mTypeID(typeId),
      mName(skipToFirstLetter(name)),
      mHasName(name != nullptr),
      mBase(base),
      mSize(size),
      mCreator(creator),
      mHook(hook),
      mFirstNumber(0),
      mEndNumber(0),
      mLiveCount(0) {
    // The record enters the registry when it is constructed, so static records register during
    // static initialisation.
    TypeInfoManager::instance()->addClassObject(this);
}

TypeInfo::~TypeInfo() = default;

const char* TypeInfo::getTypeName() const {
    return mHasName ? mName.c_str() : "null";
}

bool TypeInfo::isKindOf(const TypeInfo* t) const {
    // Numbers form nested intervals: if BaseObject is 0 with end 4 and A is 1 with end 3, then B
    // at 2 is a kind of both, and each record is a kind of itself.
    return t != nullptr && t->mFirstNumber <= mFirstNumber && mFirstNumber < t->mEndNumber;
}

bool TypeInfo::isChildOf(const TypeInfo* t) const {
    // The strict < excludes t itself, so a record is never a child of itself.
    return t != nullptr && t->mFirstNumber < mFirstNumber && mFirstNumber < t->mEndNumber;
}

BaseObject* TypeInfo::createObject() const { return mCreator != nullptr ? mCreator() : nullptr; }

bool TypeInfoManager::addClassObject(TypeInfo* addpTypeInfo) {
    QZK_ASSERT(addpTypeInfo);
    // The counter advances on every registration, including ones that bring their own id; a record
    // bringing 0 gets the count of earlier registrations, so the third registration gets 2.
    int taken = mCounter++;
    if (addpTypeInfo->mTypeID == 0) addpTypeInfo->mTypeID = taken;
    mIdIndex[addpTypeInfo->mTypeID] = addpTypeInfo;
    // The key is the name's character pointer, so lookups find a record only through the same
    // interned pointer that StringID produced.
    mNameIndex[addpTypeInfo->mName.c_str()] = addpTypeInfo;
    return true;
}

TypeInfo* TypeInfoManager::getTypeInfo(int typeId) const {
    auto it = mIdIndex.find(typeId);
    return it != mIdIndex.end() ? it->second : nullptr;
}

TypeInfo* TypeInfoManager::getTypeInfo(StringID name) const {
    auto it = mNameIndex.find(name.c_str());
    return it != mNameIndex.end() ? it->second : nullptr;
}

TypeInfo* name2TypeInfo(const char* name) {
    if (name == nullptr) return nullptr;
    return TypeInfoManager::instance()->getTypeInfo(StringID(name));
}

// Every pair of records is compared, so each child list is filled in ascending order of child id,
// because the map iterates by id.
TypeInfoInit::TypeInfoInit() : mNumber(0) {
    const std::map<int, TypeInfo*>& index = TypeInfoManager::instance()->getIdIndex();
    for (const auto& [id, pBase] : index) {
        QZK_ASSERT(pBase);
        for (const auto& [childId, pChild] : index) {
            QZK_ASSERT(pChild);
            if (pChild->mBase == pBase) pBase->mChildren.push_back(pChild);
        }
    }
    // Numbering starts at BaseObject's record, so a record not reachable from it through base
    // links keeps 0 for both numbers.
    InitType(&BaseObject::mTypeInfo);
}

void TypeInfoInit::InitType(TypeInfo* pTypeInfo) {
    if (pTypeInfo->mHook != nullptr) pTypeInfo->mHook();
    // A record's hook runs before it takes its number, and before any hook of its subtree.
    pTypeInfo->mFirstNumber = mNumber++;
    for (TypeInfo* child : pTypeInfo->mChildren) InitType(child);
    // The end is set after all children are numbered, so it is one past the subtree's highest
    // number: with A at 1 and its only child B at 2, A's end is 3.
    pTypeInfo->mEndNumber = mNumber;
}

// BaseObject brings the id -1 and no creator, so it is abstract and never takes an id from the
// counter.
TypeInfo BaseObject::mTypeInfo(-1, "BaseObject", nullptr, nullptr, sizeof(BaseObject), &BaseObject::InitializeHook);

// Every BaseObject, whatever its class, is counted here in the root record as well as in its own
// class record.
BaseObject::BaseObject() : mpTypeInfo(&mTypeInfo) { mTypeInfo.addInstance(); }

BaseObject::BaseObject(const BaseObject&) : mpTypeInfo(&mTypeInfo) { mTypeInfo.addInstance(); }

BaseObject::~BaseObject() { mTypeInfo.removeInstance(); }

void BaseObject::Serialize(Archive&) {}

void BaseObject::InitializeHook() { EnsureScriptManager(); }
