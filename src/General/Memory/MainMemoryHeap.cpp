// The process-wide heap object; it manages no region until it is initialised.
#include "General/Memory/MemoryHeap.h"

MemoryHeap gMainMemoryHeap;
