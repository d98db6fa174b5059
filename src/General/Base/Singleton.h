// Singleton access with two policies: Tag_Singleton_Manual keeps a heap object
// created on first use and deleted by its owner; Tag_Singleton_Auto keeps a
// function-local static destroyed at program exit.
#pragma once
#include "General/Debug/Assert.h"

struct Tag_Singleton_Manual {};
struct Tag_Singleton_Auto {};

template <class T, class Policy = Tag_Singleton_Manual>
class Singleton;

template <class T>
class Singleton<T, Tag_Singleton_Manual> {
public:
    static T* instance() {
        if (instance_ == nullptr) instance_ = new T;
        QZK_ASSERT(instance_);
        return instance_;
    }
    static bool exists() { return instance_ != nullptr; }
    // Deletes the object (if any) and clears the slot.
    static void destroy() {
        T* p = instance_;
        instance_ = nullptr;
        delete p;
    }
    static T* instance_;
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
