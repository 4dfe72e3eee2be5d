#include "Platform/Memory/ManualMemoryPressureSource.h"
