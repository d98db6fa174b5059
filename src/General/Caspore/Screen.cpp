// Definitions of the exported screen size.
#include "General/Caspore/Screen.h"

extern "C" {
const int32_t SCREEN_WIDTH = 320;
const int32_t SCREEN_HEIGHT = 240;
}
