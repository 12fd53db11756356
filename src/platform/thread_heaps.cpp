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
    // Large blocks (a decoder's buffers, a video frame) are mapped on their own and given back
    // when freed. Left to itself the C library raises this bound to the size of every mapped
    // block freed, after which such blocks come from the heaps, and a page of video after another
    // left the heaps full of holes: some 25 MB more over 500 page videos than after 20. Set once,
    // the bound stays.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

} // namespace quorelle::platform
