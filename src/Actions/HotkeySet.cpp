// SPDX-License-Identifier: GPL-3.0-or-later
#include "Actions/HotkeySet.h"

#include <QPointer>
#include <algorithm>

#include "Actions/GlobalHotkeyRegistry.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Launcher/ActionNames.h"
#include "Platform/GlobalHotkeys.h"

// A feature hotkey: its registry name and identifier, and its three settings (the switch, the
// modifier mask and the key code), whose defaults are the combinations below.
struct HotkeySet::Feature {
  QString name;
  quint32 identifier;
  const Settings::Setting<bool>& enable;
  const Settings::Setting<qint64>& modifiers;
  const Settings::Setting<qint64>& keyCode;
};

namespace {

// The combinations of the numbered paste hotkeys, by slot (their defaults: Ctrl+Alt+Shift with
// the digits 1 to 9, then 0).
constexpr const Settings::Setting<qint64>* kPasteModifiers[10] = {
    &Settings::customPasteHotkey0Modifiers, &Settings::customPasteHotkey1Modifiers,
    &Settings::customPasteHotkey2Modifiers, &Settings::customPasteHotkey3Modifiers,
    &Settings::customPasteHotkey4Modifiers, &Settings::customPasteHotkey5Modifiers,
    &Settings::customPasteHotkey6Modifiers, &Settings::customPasteHotkey7Modifiers,
    &Settings::customPasteHotkey8Modifiers, &Settings::customPasteHotkey9Modifiers};
constexpr const Settings::Setting<qint64>* kPasteKeyCodes[10] = {
    &Settings::customPasteHotkey0KeyCode, &Settings::customPasteHotkey1KeyCode,
    &Settings::customPasteHotkey2KeyCode, &Settings::customPasteHotkey3KeyCode,
    &Settings::customPasteHotkey4KeyCode, &Settings::customPasteHotkey5KeyCode,
    &Settings::customPasteHotkey6KeyCode, &Settings::customPasteHotkey7KeyCode,
    &Settings::customPasteHotkey8KeyCode, &Settings::customPasteHotkey9KeyCode};

using Route = std::function<void()> HotkeySet::Actions::*;

// The routes of the feature hotkeys, in the order of HotkeySet::features().
constexpr Route kFeatureRoutes[] = {
    &HotkeySet::Actions::toggleHistoryWindow, &HotkeySet::Actions::popupHistory,
    &HotkeySet::Actions::appendText,          &HotkeySet::Actions::copyPreviewReopen,
    &HotkeySet::Actions::togglePasteStack,    &HotkeySet::Actions::showFileShelf,
    &HotkeySet::Actions::screenCapture};

QPair<qint64, qint64> defaultPasteCombination(int slot) {
  return {HotkeySet::defaultPasteModifiers(), HotkeySet::defaultPasteKeyCode(slot)};
}

// Unchecked: a combination the table would refuse is the registry's to report, not to hide.
QPair<qint64, qint64> storedPasteCombination(const UserDefaults& defaults, int slot) {
  return {HotkeySet::pasteModifiers(slot).getUnchecked(defaults),
          HotkeySet::pasteKeyCode(slot).getUnchecked(defaults)};
}

}  // namespace

// In the order registerHotkeys handles them: the file shelf (7) before the screen capture (6).
// The defaults take no combination a desktop (GNOME, KDE Plasma, Xfce), a terminal, a browser or
// an editor uses: Quick Paste is Alt+Z, every other one Ctrl+Alt+Shift with a key (Command is
// Ctrl, Option is Alt). Ctrl+Shift+C, for one, is a terminal's copy.
const QList<HotkeySet::Feature>& HotkeySet::features() {
  static const QList<Feature> list = {
      {"history", 1, Settings::enableHistoryWindowHotkey, Settings::historyWindowHotkeyModifiers,
       Settings::historyWindowHotkeyKeyCode},  // Ctrl+Alt+Shift+H
      {"popup", 2, Settings::enablePopupHistoryHotkey, Settings::popupHistoryHotkeyModifiers,
       Settings::popupHistoryHotkeyKeyCode},  // Alt+Z
      {"append", 3, Settings::enableAppendTextHotkey, Settings::appendTextHotkeyModifiers,
       Settings::appendTextHotkeyKeyCode},  // Ctrl+Alt+Shift+J
      {"dynamicIsland", 4, Settings::enableCopyPreviewReopenHotkey,
       Settings::copyPreviewReopenHotkeyModifiers,
       Settings::copyPreviewReopenHotkeyKeyCode},  // Ctrl+Alt+Shift+P
      {"pasteStack", 5, Settings::enablePasteStackHotkey, Settings::pasteStackHotkeyModifiers,
       Settings::pasteStackHotkeyKeyCode},  // Ctrl+Alt+Shift+K
      {"fileShelf", 7, Settings::enableFileShelfHotkey, Settings::fileShelfHotkeyModifiers,
       Settings::fileShelfHotkeyKeyCode},  // Ctrl+Alt+Shift+F
      {"screenCapture", 6, Settings::enableScreenCaptureHotkey,
       Settings::screenCaptureHotkeyModifiers,
       Settings::screenCaptureHotkeyKeyCode},  // Ctrl+Alt+Shift+T
  };
  return list;
}

HotkeySet::HotkeySet(GlobalHotkeyRegistry& registry, UserDefaults& defaults, Actions actions,
                     TransformationSource transformations, QObject* parent)
    : QObject(parent),
      m_registry(registry),
      m_defaults(defaults),
      m_actions(std::move(actions)),
      m_transformations(std::move(transformations)),
      m_lastFeature(features().size(), {0, 0}) {
  connect(&m_registry, &GlobalHotkeyRegistry::combinationChangedByDesktop, this,
          &HotkeySet::keepDesktopCombination);
}

void HotkeySet::keepDesktopCombination(const QString& name, qint64 keyCode, qint64 modifiers) {
  for (const Feature& f : features())
    if (name == f.name) {
      // A combination outside the settings' ranges (no key the desktop can give) is not kept.
      f.modifiers.set(modifiers, m_defaults);
      f.keyCode.set(keyCode, m_defaults);
      return;
    }
  if (name.startsWith(QLatin1String("paste."))) {
    const int changed = name.mid(6).toInt();
    if (changed < 0 || changed > 9) return;
    // The numbered paste hotkeys' own combinations become stored ones, so that the others
    // stay as they are when the custom ones are turned on.
    if (!Settings::useCustomPasteHotkeys.get(m_defaults)) {
      for (int slot = 0; slot < 10; ++slot) {
        const auto [slotModifiers, slotKeyCode] = pasteCombination(m_defaults, slot);
        pasteModifiers(slot).set(slotModifiers, m_defaults);
        pasteKeyCode(slot).set(slotKeyCode, m_defaults);
      }
    }
    pasteModifiers(changed).set(modifiers, m_defaults);
    pasteKeyCode(changed).set(keyCode, m_defaults);
    Settings::useCustomPasteHotkeys.set(true, m_defaults);
  }
}

HotkeySet::~HotkeySet() = default;

QVariantMap HotkeySet::registeredDefaults() {
  QVariantMap map;
  for (const Feature& f : features()) {
    map.insert(f.enable.key(), f.enable.defaultValue());
    map.insert(f.modifiers.key(), f.modifiers.defaultValue());
    map.insert(f.keyCode.key(), f.keyCode.defaultValue());
  }
  map.insert(Settings::enableHotkeyPaste.key(), Settings::enableHotkeyPaste.defaultValue());
  map.insert(Settings::useCustomPasteHotkeys.key(), Settings::useCustomPasteHotkeys.defaultValue());
  return map;
}

std::optional<HotkeySet::Holder> HotkeySet::holderOf(const UserDefaults& defaults,
                                                    qint64 modifiers, qint64 keyCode,
                                                    const QString& ownModifiersKey) {
  for (const Feature& f : features()) {
    if (f.modifiers.key() == ownModifiersKey) continue;
    if (!f.enable.get(defaults)) continue;
    if (f.modifiers.getUnchecked(defaults) == modifiers &&
        f.keyCode.getUnchecked(defaults) == keyCode)
      return Holder{f.name, f.enable.key()};
  }
  if (!Settings::enableHotkeyPaste.get(defaults)) return std::nullopt;
  const bool custom = Settings::useCustomPasteHotkeys.get(defaults);
  for (int slot = 0; slot < 10; ++slot) {
    if (pasteModifiers(slot).key() == ownModifiersKey) continue;
    const auto [m, k] =
        custom ? storedPasteCombination(defaults, slot) : defaultPasteCombination(slot);
    if (m == modifiers && k == keyCode)
      return Holder{QStringLiteral("paste.%1").arg(slot), Settings::enableHotkeyPaste.key()};
  }
  return std::nullopt;
}

bool HotkeySet::isRecordable(qint64 keyCode, qint64 modifierMask) {
  return keyCode >= 0 && keyCode <= 0xFFFF && modifierMask >= 0 &&
         (modifierMask & GlobalHotkeys::kModifierBits) != 0;
}

qint64 HotkeySet::defaultPasteModifiers() { return pasteModifiers(0).defaultValue(); }

qint64 HotkeySet::defaultPasteKeyCode(int slot) { return pasteKeyCode(slot).defaultValue(); }

const Settings::Setting<qint64>& HotkeySet::pasteModifiers(int slot) {
  return *kPasteModifiers[qBound(0, slot, 9)];
}

const Settings::Setting<qint64>& HotkeySet::pasteKeyCode(int slot) {
  return *kPasteKeyCodes[qBound(0, slot, 9)];
}

QPair<qint64, qint64> HotkeySet::pasteCombination(const UserDefaults& defaults, int slot) {
  if (!Settings::useCustomPasteHotkeys.get(defaults)) return defaultPasteCombination(slot);
  return storedPasteCombination(defaults, slot);
}

QList<qint64> HotkeySet::customPasteModifiers() const {
  QList<qint64> result;
  for (int slot = 0; slot < 10; ++slot)
    result.append(pasteModifiers(slot).getUnchecked(m_defaults));
  return result;
}

QList<qint64> HotkeySet::customPasteKeyCodes() const {
  QList<qint64> result;
  for (int slot = 0; slot < 10; ++slot) result.append(pasteKeyCode(slot).getUnchecked(m_defaults));
  return result;
}

QList<HotkeySet::TransformationHotkey> HotkeySet::enabledTransformations() const {
  QList<TransformationHotkey> result;
  if (!m_transformations) return result;
  for (const TransformationHotkey& h : m_transformations())
    // Key code 0 is the A key: with a modifier it is a combination, without one nothing was
    // recorded.
    if (h.isEnabled && (h.keyCode != 0 || h.modifiers != 0)) result.append(h);
  std::sort(result.begin(), result.end(), [](const auto& a, const auto& b) {
    return a.id.toString(QUuid::WithoutBraces).toUpper() <
           b.id.toString(QUuid::WithoutBraces).toUpper();
  });
  return result;
}

const std::function<void()>& HotkeySet::featureFunction(int index) const {
  return m_actions.*kFeatureRoutes[index];
}

QString HotkeySet::actionOf(const QString& name) {
  if (name.startsWith(QLatin1String("paste.")))
    return QStringLiteral("paste-%1").arg(name.mid(6).toInt() + 1);
  if (name.startsWith(QLatin1String("transformation.")))
    return QLatin1String(kZelkoraTransformationActionPrefix) + name.mid(15);
  // The table's actions a feature hotkey's route runs.
  struct Named {
    const char* action;
    Route route;
  };
#define ZELKORA_ROUTE_own(member) nullptr
#define ZELKORA_ROUTE_hotkey(route) &HotkeySet::Actions::route
#define ZELKORA_NAMED(name, menu, summary, run, enable, title, description) {name, ZELKORA_ROUTE_##run},
  static const Named table[] = {ZELKORA_ACTIONS(ZELKORA_NAMED)};
#undef ZELKORA_NAMED
#undef ZELKORA_ROUTE_hotkey
#undef ZELKORA_ROUTE_own
  const QList<Feature>& list = features();
  for (qsizetype i = 0; i < list.size(); ++i) {
    if (list[i].name != name) continue;
    for (const Named& entry : table)
      if (entry.route == kFeatureRoutes[i]) return QLatin1String(entry.action);
  }
  return {};
}

std::function<void()> HotkeySet::featureAction(int index) const {
  QPointer<const HotkeySet> self(this);
  const std::function<void()>* action = &featureFunction(index);
  return [self, action] {
    if (self && *action) (*action)();
  };
}

void HotkeySet::registerFeature(int index) {
  const Feature& f = features()[index];
  const qint64 modifiers = f.modifiers.getUnchecked(m_defaults);
  const qint64 keyCode = f.keyCode.getUnchecked(m_defaults);
  m_registry.registerHotkey(f.name, f.identifier, keyCode, modifiers, featureAction(index));
  // Kept whatever the registration did: a failed hotkey is retried because it is enabled and
  // not registered.
  m_lastFeature[index] = {modifiers, keyCode};
}

void HotkeySet::registerCustomPasteHotkeys() {
  m_lastCustomPaste.clear();
  const bool custom = Settings::useCustomPasteHotkeys.get(m_defaults);
  QPointer<HotkeySet> self(this);
  for (int slot = 0; slot < 10; ++slot) {
    const auto [modifiers, keyCode] = pasteCombination(m_defaults, slot);
    if (custom) m_lastCustomPaste.append({modifiers, keyCode});
    m_registry.registerHotkey(QStringLiteral("paste.%1").arg(slot),
                              GlobalHotkeyRegistry::kFirstPasteIdentifier + quint32(slot),
                              keyCode, modifiers, [self, slot] {
                                if (self && self->m_actions.pasteSlot) self->m_actions.pasteSlot(slot);
                              });
  }
}

void HotkeySet::registerTransformationPasteHotkeys() {
  const QList<TransformationHotkey> list = enabledTransformations();
  m_lastTransformations = list;
  QPointer<HotkeySet> self(this);
  for (int i = 0; i < list.size(); ++i) {
    const TransformationHotkey hotkey = list[i];
    m_registry.registerHotkey(
        QStringLiteral("transformation.") + hotkey.id.toString(QUuid::WithoutBraces).toUpper(),
        GlobalHotkeyRegistry::kFirstTransformationIdentifier + quint32(i), hotkey.keyCode,
        hotkey.modifiers, [self, hotkey] {
          if (self && self->m_actions.transformationPaste)
            self->m_actions.transformationPaste(hotkey);
        });
  }
}

void HotkeySet::registerHotkeys() {
  const bool pasteEnabled = Settings::enableHotkeyPaste.get(m_defaults);
  const bool pasteRegistered = m_registry.hasRegistered(QStringLiteral("paste."));
  bool pasteChanged = false;
  if (pasteEnabled && pasteRegistered &&
      Settings::useCustomPasteHotkeys.get(m_defaults)) {
    const QList<qint64> modifiers = customPasteModifiers();
    const QList<qint64> keyCodes = customPasteKeyCodes();
    pasteChanged = m_lastCustomPaste.size() != 10;
    for (int slot = 0; slot < 10 && !pasteChanged; ++slot)
      pasteChanged = m_lastCustomPaste[slot] != qMakePair(modifiers[slot], keyCodes[slot]);
  }

  const QList<TransformationHotkey> transformations = enabledTransformations();
  const bool transformationsEnabled = !transformations.isEmpty();
  const bool transformationsRegistered =
      m_registry.hasRegistered(QStringLiteral("transformation."));
  const bool transformationsChanged =
      transformationsEnabled && transformations != m_lastTransformations;

  struct FeatureState {
    bool enabled, registered, changed;
  };
  QList<FeatureState> states;
  for (int i = 0; i < features().size(); ++i) {
    const Feature& f = features()[i];
    const qint64 modifiers = f.modifiers.getUnchecked(m_defaults);
    const qint64 keyCode = f.keyCode.getUnchecked(m_defaults);
    // A hotkey without an action would only take its combination away from other programs.
    states.append({f.enable.get(m_defaults) && bool(featureFunction(i)),
                   m_registry.isRegistered(f.name),
                   modifiers != m_lastFeature[i].first || keyCode != m_lastFeature[i].second});
  }

  if (pasteEnabled != pasteRegistered || pasteChanged) {
    m_registry.unregisterAll(QStringLiteral("paste."));
    m_lastCustomPaste.clear();
    if (pasteEnabled) registerCustomPasteHotkeys();
  }
  if (transformationsEnabled != transformationsRegistered || transformationsChanged) {
    m_registry.unregisterAll(QStringLiteral("transformation."));
    m_lastTransformations.clear();
    if (transformationsEnabled) registerTransformationPasteHotkeys();
  }
  for (int i = 0; i < features().size(); ++i) {
    const FeatureState& s = states[i];
    // A hotkey switched off after a failed registration drops its failure too.
    if (s.enabled != s.registered || (s.enabled && s.changed) ||
        (!s.enabled && m_registry.failure(features()[i].name))) {
      m_registry.unregisterHotkey(features()[i].name, features()[i].identifier);
      if (s.enabled) registerFeature(i);
    }
  }
}

void HotkeySet::releaseAll() {
  m_registry.unregisterAll(QStringLiteral("paste."));
  m_lastCustomPaste.clear();
  m_registry.unregisterAll(QStringLiteral("transformation."));
  m_lastTransformations.clear();
  for (const Feature& f : features()) m_registry.unregisterHotkey(f.name, f.identifier);
}
