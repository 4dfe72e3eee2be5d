// SPDX-License-Identifier: GPL-3.0-or-later
#include "Base/FreedMemory.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <vector>

#include <QCoreApplication>
#include <QMutex>
#include <QThreadPool>

#include "Base/Clock.h"
#include "Base/Dispatch.h"

namespace FreedMemory {

void release() { ::malloc_trim(0); }

void releaseInBackground() { QThreadPool::globalInstance()->start([] { release(); }); }

namespace {
// Long enough for the pieces of one piece of work (a capture's save, then its thumbnail and its
// recognised text) to end before it, short enough that the memory is back within seconds.
constexpr int kReleaseSoonDelayMs = 2000;
std::atomic<quint64> releaseRound{0};

struct Caches {
  QMutex mutex;
  std::map<const void*, std::function<void()>> releases;
};
Caches& caches() {
  static Caches kept;
  return kept;
}

// Each cache lets go of its memory and then releases what is freed; without one, the release
// comes at once.
void releaseWithCaches() {
  std::vector<std::function<void()>> releases;
  {
    QMutexLocker lock(&caches().mutex);
    for (const auto& [owner, release] : caches().releases) releases.push_back(release);
  }
  if (releases.empty()) releaseInBackground();
  for (const auto& release : releases) release();
}
}  // namespace

void releaseSoon() {
  const quint64 mine = ++releaseRound;
  Dispatch::mainAsync([mine] {
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) return;
    Clock::shared().callAfter(kReleaseSoonDelayMs, application, [mine] {
      if (mine == releaseRound.load()) releaseWithCaches();
    });
  });
}

void keepCachesReleased(const void* owner, std::function<void()> releaseCaches) {
  QMutexLocker lock(&caches().mutex);
  caches().releases[owner] = std::move(releaseCaches);
}

void forgetCaches(const void* owner) {
  QMutexLocker lock(&caches().mutex);
  caches().releases.erase(owner);
}

void makeRoomInThreadHeap(std::size_t bytes) {
#if defined(__GLIBC__)
  // Blocks below the size the allocator maps on their own (128 KiB, see keepLargeBlocksMapped)
  // come from the heap, and each grows it by its whole size in one step. Freed together, they
  // leave the heap its room and hand their pages back.
  constexpr std::size_t kBlock = 120 * 1024;
  std::vector<void*> blocks;
  blocks.reserve(bytes / kBlock + 1);
  for (std::size_t made = 0; made < bytes; made += kBlock)
    if (void* block = std::malloc(kBlock)) blocks.push_back(block);
  for (void* block : blocks) std::free(block);
#else
  (void)bytes;
#endif
}

void keepLargeBlocksMapped() {
#if defined(__GLIBC__)
  // Setting the size at all turns off its raising (and that of the trim threshold with it).
  constexpr int kMappedBlockMinimum = 128 * 1024;
  ::mallopt(M_MMAP_THRESHOLD, kMappedBlockMinimum);
#endif
}

void endIdleWorkersSoon() {
  constexpr int kIdleWorkerMs = 3000;
  QThreadPool::globalInstance()->setExpiryTimeout(kIdleWorkerMs);
}

void shareHeaps() {
#if defined(__GLIBC__)
  ::mallopt(M_ARENA_MAX, 4);
#endif
}

}  // namespace FreedMemory
