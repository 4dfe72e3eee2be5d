// SPDX-License-Identifier: GPL-3.0-or-later
#include "App/AppHotkeys.h"

#include "Actions/GlobalHotkeyRegistry.h"
#include "Base/UserDefaults.h"
#include "Text/TransformationPasteHotkey.h"

// Joins a hotkey set to a registry of the platform's grabs and passes register and release calls
// on to the set. The registry is made first and destroyed last, since the set is built on it.
AppHotkeys::AppHotkeys(GlobalHotkeys& platform, UserDefaults& defaults, HotkeySet::Actions actions,
                       TransformationPasteHotkeyStore* transformations)
    : m_registry(std::make_unique<GlobalHotkeyRegistry>(platform)) {
  defaults.registerDefaults(HotkeySet::registeredDefaults());
  HotkeySet::TransformationSource source;
  // The lambda keeps the bare pointer, so the store must outlive the set. Each call builds the
  // list afresh from the store; with a null pointer the source stays empty.
  if (transformations)
    source = [transformations] { return transformationHotkeys(*transformations); };
  m_set = std::make_unique<HotkeySet>(*m_registry, defaults, std::move(actions), std::move(source));
}

QList<HotkeySet::TransformationHotkey> AppHotkeys::transformationHotkeys(
    const TransformationPasteHotkeyStore& store) {
  QList<HotkeySet::TransformationHotkey> list;
  // The enabled ones with a combination; the hotkey set registers those.
  for (const TransformationPasteHotkey& h : store.enabledHotkeys())
    list.append({h.id, h.modifiers, h.keyCode, QVariant::fromValue(h.action), h.isEnabled});
  return list;
}

AppHotkeys::~AppHotkeys() {
  // Hotkeys are released while both set and registry still exist.
  if (m_set) m_set->releaseAll();
  m_set.reset();
  m_registry.reset();
}

void AppHotkeys::registerHotkeys() { m_set->registerHotkeys(); }

void AppHotkeys::releaseAll() { m_set->releaseAll(); }
