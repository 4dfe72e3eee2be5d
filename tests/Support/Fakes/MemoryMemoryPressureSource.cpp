// SPDX-License-Identifier: GPL-3.0-or-later
#include "Support/Fakes/MemoryMemoryPressureSource.h"
