// Singleton access with two policies. Tag_Singleton_Manual keeps a heap object
// that its owner makes with create() and deletes with destroy().
// Tag_Singleton_Auto keeps a function-local static object, made by create()
// and destroyed at program exit.
// instance() never quietly makes an object: a use before create() stops the
// program naming the type, and so does a use after destroy(). Two
// declarations in the type opt out, for the services whose uses make them:
//   `static constexpr bool kMadeOnFirstUse = true;` a use before the first
//   create() makes the object (a use after destroy() still stops);
//   `static constexpr bool kRecreatedOnUse = true;` any use that finds no
//   object makes one, the first and each one after destroy() (objects that
//   any user may bring back, such as the render modules).
// docs/architecture.md lists the types that opt out and why.
#pragma once
#include <string>

#include "General/Base/TypeName.h"
#include "General/Debug/Assert.h"

struct Tag_Singleton_Manual {};
struct Tag_Singleton_Auto {};

namespace singleton_detail {

template <class T>
constexpr bool recreatedOnUse() {
    if constexpr (requires { T::kRecreatedOnUse; }) return T::kRecreatedOnUse;
    else return false;
}

template <class T>
constexpr bool madeOnFirstUse() {
    if constexpr (requires { T::kMadeOnFirstUse; }) return T::kMadeOnFirstUse || recreatedOnUse<T>();
    else return recreatedOnUse<T>();
}

// Stops the program with "<type> used <when>".
template <class T>
[[noreturn]] void stop(const char* when, const char* function) {
    const std::string text = std::string(qzk::typeName<T>()) + " used " + when;
    qzk::assertFailed(text.c_str(), __FILE__, __LINE__, function);
}

}  // namespace singleton_detail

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
    // The object; without one the program stops naming the type, unless the
    // type is one its uses make (see the top of this file).
    static T* instance() {
        if (instance_ != nullptr) return instance_;
        if (destroyed_) {
            if (!singleton_detail::recreatedOnUse<T>())
                singleton_detail::stop<T>("after it was destroyed", __PRETTY_FUNCTION__);
        } else if (!singleton_detail::madeOnFirstUse<T>()) {
            singleton_detail::stop<T>("before it was created", __PRETTY_FUNCTION__);
        }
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
    static inline bool destroyed_ = false;
};

template <class T>
T* Singleton<T, Tag_Singleton_Manual>::instance_ = nullptr;

template <class T>
class Singleton<T, Tag_Singleton_Auto> {
public:
    // Makes the object on the first call (it lives until program exit) and
    // returns it.
    static T* create() {
        static T object;
        made_ = true;
        return &object;
    }
    // The object; without one the program stops naming the type, unless the
    // type's uses make it.
    static T* instance() {
        if (!made_ && !singleton_detail::madeOnFirstUse<T>())
            singleton_detail::stop<T>("before it was created", __PRETTY_FUNCTION__);
        return create();
    }
    static bool exists() { return made_; }

private:
    static inline bool made_ = false;
};
