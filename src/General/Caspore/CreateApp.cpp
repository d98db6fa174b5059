// The exported entry: creates the application object.
#include "General/Caspore/CreateApp.h"

#include "General/Caspore/EgApp.h"

// The shared pointer's count block is boost::detail::sp_counted_impl_p<EgApp>:
// the last owner to let go destroys the application object through its
// virtual destructor, and a count block that cannot be made destroys the
// new object at once.
extern "C" __attribute__((visibility("default"))) boost::shared_ptr<CAppInterface> CreateApp(void* param) {
    return boost::shared_ptr<CAppInterface>(new EgApp(param));
}
