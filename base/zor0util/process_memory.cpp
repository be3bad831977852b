// SPDX-License-Identifier: MIT
#include "process_memory.h"

#include <climits>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void TrattieniMemoriaLiberata()
{
#if defined(__GLIBC__)
    // Every block from the heaps (never mapped by itself), and the top of the
    // heap never trimmed back to the system.
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, INT_MAX);
#endif
}
