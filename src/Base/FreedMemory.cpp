#include "Base/FreedMemory.h"

#include <malloc.h>

#include <QThreadPool>

namespace FreedMemory {

void release() { ::malloc_trim(0); }

void releaseInBackground() { QThreadPool::globalInstance()->start([] { release(); }); }

}  // namespace FreedMemory
