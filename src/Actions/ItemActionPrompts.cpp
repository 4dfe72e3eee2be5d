#include "Actions/ItemActionPrompts.h"

namespace {
ItemActionPrompts* g_shared = nullptr;
}

ItemActionPrompts& ItemActionPrompts::shared() {
  Q_ASSERT(g_shared);
  return *g_shared;
}

void ItemActionPrompts::setShared(ItemActionPrompts* prompts) { g_shared = prompts; }
bool ItemActionPrompts::hasShared() { return g_shared != nullptr; }
