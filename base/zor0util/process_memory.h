// SPDX-License-Identifier: MIT
// The allocator policy of a whole program.
#pragma once

// Tells the process's allocator to keep the memory it frees for the next
// allocations instead of handing it back to the system. The terrain model,
// the contours and the drawings make and free arrays of tens of megabytes one
// after another; glibc maps every block above its threshold (at most 32 MB)
// afresh and unmaps it when freed, so that each new array is faulted in and
// cleared by the kernel page by page again (half the page faults of a
// triangulation of a million points). The price is that the memory stays
// with the process until it ends.
//
// Called once at the start of main by the programs (the command line and the
// benchmark drivers); the libraries never call it: the policy belongs to
// whoever owns the process. Does nothing under another C library or an
// allocator that ignores it (the sanitizers' own).
void TrattieniMemoriaLiberata();
