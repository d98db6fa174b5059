// The game library's entry point. The device calls CreateApp once after
// loading the library and receives the application object as a shared
// pointer to its application interface; the object is destroyed, through
// its virtual destructor, when the last owner lets go (which must happen
// before the library is unloaded).
#pragma once
#include <boost/shared_ptr.hpp>

#include "Platform/AppInterface.h"

extern "C" __attribute__((visibility("default"))) boost::shared_ptr<CAppInterface> CreateApp(void* param);

// The type the device looks the entry up as.
typedef boost::shared_ptr<CAppInterface> (*CreateAppFunc)(void* param);
