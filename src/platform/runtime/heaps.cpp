#include "platform/runtime/heaps.h"

#include <malloc.h>

namespace glimmer::inline platform {

void Heaps::HandBackBigBlocks() {
    // Setting the bar also keeps glibc from raising it, and from raising the point at which a heap's free top is
    // trimmed.
    mallopt(M_MMAP_THRESHOLD, BigBlockBytes);
}

void Heaps::GiveBackFreePages() {
    malloc_trim(0);
}

}  // namespace glimmer::inline platform
