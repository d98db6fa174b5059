// Singleton access with two policies. Tag_Singleton_Auto keeps a
// function-local static destroyed at program exit. Tag_Singleton_Manual keeps
// a heap object that its owner makes with create() (or that its first use
// makes) and deletes with destroy(). After destroy() a use does not quietly
// make a new object: it stops the program naming the type, unless the type
// declares `static constexpr bool kRecreatedOnUse = true;` (objects that any
// user may bring back, such as the render modules); create() makes it again.
#pragma once
#include <string>

#include "General/Base/TypeName.h"
#include "General/Debug/Assert.h"

struct Tag_Singleton_Manual {};
struct Tag_Singleton_Auto {};

template <class T, class Policy = Tag_Singleton_Manual>
class Singleton;

template <class T>
class Singleton<T, Tag_Singleton_Manual> {
public:
    // Makes the object when there is none and returns it.
    static T* create() {
        if (instance_ == nullptr) instance_ = new T;
        QZK_ASSERT(instance_);
        destroyed_ = false;
        return instance_;
    }
    // The object; one that was never made is made by this first use.
    static T* instance() {
        if (instance_ != nullptr) return instance_;
        if (destroyed_ && !recreatedOnUse()) usedAfterDestroy();
        return create();
    }
    static bool exists() { return instance_ != nullptr; }
    // Deletes the object (if any) and clears the slot; from now on only
    // create() makes it again (or a use, for types recreated on use).
    static void destroy() {
        T* p = instance_;
        instance_ = nullptr;
        destroyed_ = true;
        delete p;
    }
    static T* instance_;

private:
    static constexpr bool recreatedOnUse() {
        if constexpr (requires { T::kRecreatedOnUse; }) return T::kRecreatedOnUse;
        else return false;
    }
    [[noreturn]] static void usedAfterDestroy() {
        static const std::string text = std::string(qzk::typeName<T>()) + " used after it was destroyed";
        qzk::assertFailed(text.c_str(), __FILE__, __LINE__, __PRETTY_FUNCTION__);
    }
    static inline bool destroyed_ = false;
};

template <class T>
T* Singleton<T, Tag_Singleton_Manual>::instance_ = nullptr;

template <class T>
class Singleton<T, Tag_Singleton_Auto> {
public:
    static T* instance() {
        static T object;
        return &object;
    }
};
