// Heap policy: how soon the process's heap gives freed memory back to the system.
#pragma once

namespace engine {

/// From now on every block of a quarter of a megabyte or more gets pages of its own, returned the moment
/// it is freed. glibc's default raises that bound to the size of each such block freed, so a burst of
/// large temporaries (painting the art, preparing music) leaves later large blocks inside the heap, where
/// freeing them keeps their pages. Does nothing where the C library has no such setting.
void returnLargeBlocks();

/// From now on every thread allocates from the one heap: glibc gives each thread that allocates a heap of
/// its own (the music's, the sound device's), whose free pages only a trim gives back. Does nothing where
/// the C library has no such setting.
void shareOneHeap();

/// Gives back to the system the free pages of every heap of the process, e.g. once start-up's
/// temporaries are gone.
void trimHeap();

}  // namespace engine
