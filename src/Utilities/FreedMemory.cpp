#include "Utilities/FreedMemory.h"

#include <QThreadPool>

#include <malloc.h>

namespace FreedMemory {

void release() { ::malloc_trim(0); }

void releaseInBackground() { QThreadPool::globalInstance()->start([] { release(); }); }

}  // namespace FreedMemory
