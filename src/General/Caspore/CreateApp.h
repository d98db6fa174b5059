// The game library's entry point. The device calls CreateApp once after
// loading the library and receives the application object as a shared
// pointer to its application interface; the object is destroyed, through
// its virtual destructor, when the last owner lets go (which must happen
// before the library is unloaded).
#pragma once
#include <boost/shared_ptr.hpp>

#include "Platform/AppInterface.h"

// The device looks the entry up by its C name but receives a C++ object.
#ifdef __clang__
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wreturn-type-c-linkage"
#endif
extern "C" __attribute__((visibility("default"))) boost::shared_ptr<CAppInterface> CreateApp(void* param);
#ifdef __clang__
#pragma clang diagnostic pop
#endif

// The type the device looks the entry up as.
typedef boost::shared_ptr<CAppInterface> (*CreateAppFunc)(void* param);
