// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

#include "Actions/GlobalHotkeyRegistry.h"
#include "Base/Settings.h"
#include "Platform/DesktopShortcuts.h"
class QLabel;
class ShortcutRecorder;

// A shortcut recorder bound to the two settings of one global hotkey (its modifier mask and key
// code), with the reason under it when the hotkey could not be set up: another program holds
// the combination, the key is not on this keyboard, or the stored values are out of range.
// While nothing is stored it shows `defaultModifiers` and `defaultKeyCode` (a custom paste slot
// has the numbered paste combination). `registryName` is the hotkey's name in `registry` (may be
// null: no reason is shown).
class HotkeyField : public QWidget {
  Q_OBJECT
 public:
  HotkeyField(const Settings::Setting<qint64>& modifiers, const Settings::Setting<qint64>& keyCode,
              const QString& debugId, const QString& registryName, GlobalHotkeyRegistry* registry,
              QWidget* parent = nullptr);

  ShortcutRecorder* recorder() const { return m_recorder; }
  // The reason shown now; empty when the hotkey works (or is not registered at all).
  QString problem() const;
  // Shows the reason and the binding again (the desktop's shortcuts changed).
  void refresh() { showProblem(); }

  // The desktop shortcut that runs hotkey `name` of `registry` with its combination; nothing
  // while it is not registered or has no action.
  static std::optional<DesktopShortcuts::Shortcut> desktopShortcut(
      const GlobalHotkeyRegistry& registry, const QString& name);

  // The name a hotkey of the registry ("history", "popup", "paste.3") goes by in the settings.
  static QString hotkeyTitle(const QString& name);

 private:
  // The stored combination (as stored: the registry says what is wrong with it), else the
  // field's defaults.
  qint64 storedModifiers() const;
  qint64 storedKeyCode() const;
  void showProblem();
  QString bindingText() const;

  QString m_registryName;
  QPointer<GlobalHotkeyRegistry> m_registry;
  Settings::Setting<qint64> m_modifiers;
  Settings::Setting<qint64> m_keyCode;
  ShortcutRecorder* m_recorder = nullptr;
  QLabel* m_problem = nullptr;
  QLabel* m_binding = nullptr;
};
