#include "Base/FreedMemory.h"

#include <malloc.h>

#include <QThreadPool>

namespace FreedMemory {

void release() { ::malloc_trim(0); }

void releaseInBackground() { QThreadPool::globalInstance()->start([] { release(); }); }

void shareHeaps() {
#if defined(__GLIBC__)
  ::mallopt(M_ARENA_MAX, 4);
#endif
}

}  // namespace FreedMemory
