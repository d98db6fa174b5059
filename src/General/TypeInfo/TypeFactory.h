// TypeInfoSupport: the class template through which a class joins the type
// registry (one static record per class, the instance count kept by every
// constructor level), the abstract/concrete tags, the default creation
// policy and ObjectFactory, which creates objects by class name or id.
#pragma once
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "General/TypeInfo/TypeInfo.h"

struct Tag_Abstract_Class {};
struct Tag_Concrete_Class {};

// Creation policy: a default-constructed T on the heap.
template <class T>
struct DefaultObjectCreater {
    static BaseObject* create() { return new T; }
};

template <class T, class Base, class Tag, class Creator = DefaultObjectCreater<T>, int N = 0>
class TypeInfoSupport : public Base {
public:
    static_assert(std::is_same_v<Tag, Tag_Abstract_Class> || std::is_same_v<Tag, Tag_Concrete_Class>,
                  "the tag is Tag_Abstract_Class or Tag_Concrete_Class");

    template <class... Args>
    explicit(sizeof...(Args) == 1) TypeInfoSupport(Args&&... args) : Base(std::forward<Args>(args)...) {
        enter();
    }
    TypeInfoSupport(const TypeInfoSupport& other) : Base(other) { enter(); }
    TypeInfoSupport& operator=(const TypeInfoSupport& other) {
        Base::operator=(other);
        return *this;
    }
    ~TypeInfoSupport() { mTypeInfo.removeInstance(); }

    // A new T for a concrete class, null for an abstract one.
    static BaseObject* Create() {
        if constexpr (std::is_same_v<Tag, Tag_Concrete_Class>) return Creator::create();
        else return nullptr;
    }
    // The default hook does nothing; a class may declare its own.
    static void InitializeHook() {}

    static TypeInfo mTypeInfo;

private:
    void enter() {
        this->mpTypeInfo = &mTypeInfo;
        mTypeInfo.addInstance();
    }
};

// Registered under the platform's run-time name of T (its leading length
// digits are skipped by the record), with T's own hook when it declares one.
template <class T, class Base, class Tag, class Creator, int N>
TypeInfo TypeInfoSupport<T, Base, Tag, Creator, N>::mTypeInfo(
    0, typeid(T).name(), &Base::mTypeInfo,
    std::is_same_v<Tag, Tag_Concrete_Class> ? &TypeInfoSupport::Create : nullptr,
    static_cast<unsigned>(sizeof(T)), &T::InitializeHook);

class ObjectFactory {
public:
    // Null when the class is unknown or abstract.
    static BaseObject* Create(const char* className);
    static BaseObject* Create(int typeId);
};
