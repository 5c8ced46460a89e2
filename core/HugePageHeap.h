#pragma once
// A full result table is tens of thousands of rows of texts: built in 4 KiB pages, a large
// bulletin spends a third of its decoding time in page faults. The C library backs its heap
// with transparent huge pages only when told so at process start, through GLIBC_TUNABLES.

// Restarts the process once with the heap tunable set, unless it is set already or the
// restart is not possible; returns only when the process goes on as it is.
void UseHugePageHeap(char** argv);
