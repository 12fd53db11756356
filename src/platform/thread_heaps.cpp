#include "platform/thread_heaps.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace quorelle::platform {

void keepThreadHeapsFew()
{
#if defined(__GLIBC__)
    // Four heaps still spare the program's thread from waiting on the decoders' allocations;
    // with four, the resident size over hundreds of page videos stays where it was after twenty.
    mallopt(M_ARENA_MAX, 4);
#endif
}

} // namespace quorelle::platform
