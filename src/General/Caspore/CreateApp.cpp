// The exported entry: creates the application object.
#include "General/Caspore/CreateApp.h"

#include "General/Caspore/EgApp.h"

extern "C" __attribute__((visibility("default"))) boost::shared_ptr<CAppInterface> CreateApp(void* param) {
    return boost::shared_ptr<CAppInterface>(new EgApp(param));
}
