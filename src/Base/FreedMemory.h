// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>

// Hands memory the process has freed back to the system. After a large short-lived working set
// (the rows read at start-up, say) the allocator keeps the freed pages as resident reserve for a
// long time; releasing them makes the resident size follow what is actually in use.
namespace FreedMemory {
// Releases the freed memory now, on the calling thread (a few milliseconds per hundred MB).
void release();
// Releases it on a worker thread, so that the caller never waits for it.
void releaseInBackground();
// Releases it on a worker thread a moment after the last call, from any thread: for the end of
// work that held a large item or many rows for a while (a capture stored, an item served to
// another program, an export). Calls in quick succession (a burst of copies) make one release,
// once they stop. The caches given with keepCachesReleased let go of their memory first.
void releaseSoon();
// Caches that keep memory the program may not use again for a long time (the page caches of a
// store's connections, which a burst of saves fills) let go of it at each releaseSoon: after the
// quiet moment `releaseCaches` runs in place of the release; it lets go of the cache on the
// thread the cache belongs to and then calls releaseInBackground(). One function for each
// `owner`, kept until forgetCaches(owner); from any thread.
void keepCachesReleased(const void* owner, std::function<void()> releaseCaches);
void forgetCaches(const void* owner);
// Keeps the allocator to a few heaps shared by the threads instead of up to one per thread: the
// load and the warm-up allocate and free on many threads, and every heap keeps free room of its
// own resident. Four heaps keep a 100,000-item history within 250 MB once idle, at ~80 ms more
// of its load than eight (which leave ~10 MB more resident); a 10,000-item load does not feel
// the difference. Call first thing in main, before any thread starts.
void shareHeaps();
// Keeps blocks of 128 KiB and more mapped on their own, whatever was freed before, so that the
// memory of a large item goes back to the system as soon as it is freed. By default the
// allocator raises that size to the largest mapped block freed so far (up to 32 MiB) and then
// keeps up to twice as much free room resident at the top of each thread's heap, which nothing
// gives back later (malloc_trim trims only the main heap's top): after a large picture was read
// and recognised, some 15 MB stayed resident for the rest of the session. Call first thing in
// main, with shareHeaps.
void keepLargeBlocksMapped();
// Ends the threads of the shared worker pool a few seconds after their last work (Qt keeps them
// half a minute). Painting a window spreads its larger fills over that pool, a thread for each
// band of rows, up to one per core: the copy notice, which animates at every copy, starts a
// dozen of them in the first copies and then keeps each in use in turn, so that all of them,
// with their stacks and their share of the heaps, stayed resident while the program was idle.
// A pool thread costs some tens of microseconds to start again. Call in main once the
// application exists.
void endIdleWorkersSoon();
// Makes room in the calling thread's heap for about `bytes` more at once, without keeping any
// of it resident. The allocator grows a thread's heap a page at a time, and each step changes
// the address space, which stalls the page faults of every other thread meanwhile: threads that
// each allocate a few MB at once (the start-up load's readers) would spend much of their time
// waiting on each other. Call at the start of such a thread.
void makeRoomInThreadHeap(std::size_t bytes);
}  // namespace FreedMemory
