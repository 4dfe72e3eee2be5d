/*
 * Holds the unowned process-wide gate; shared() needs setShared() first, which hasShared() can
 * confirm.
 */
#include "Actions/RevealGate.h"

namespace {
RevealGate* g_shared = nullptr;
}

RevealGate& RevealGate::shared() {
  Q_ASSERT(g_shared);
  return *g_shared;
}

void RevealGate::setShared(RevealGate* gate) { g_shared = gate; }
bool RevealGate::hasShared() { return g_shared != nullptr; }
