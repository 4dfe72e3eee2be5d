#include "App/AppHotkeys.h"

#include "Actions/GlobalHotkeyRegistry.h"
#include "Base/UserDefaults.h"

AppHotkeys::AppHotkeys(GlobalHotkeys& platform, UserDefaults& defaults, HotkeySet::Actions actions)
    : m_registry(std::make_unique<GlobalHotkeyRegistry>(platform)) {
  defaults.registerDefaults(HotkeySet::registeredDefaults());
  m_set = std::make_unique<HotkeySet>(*m_registry, defaults, std::move(actions));
}

AppHotkeys::~AppHotkeys() {
  if (m_set) m_set->releaseAll();
  m_set.reset();
  m_registry.reset();
}

void AppHotkeys::registerHotkeys() { m_set->registerHotkeys(); }

void AppHotkeys::releaseAll() { m_set->releaseAll(); }
