#include "Support/Fakes/MemoryMemoryPressureSource.h"
