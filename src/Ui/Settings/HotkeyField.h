// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include "Actions/GlobalHotkeyRegistry.h"
#include "Platform/DesktopShortcuts.h"
#include <optional>
class QLabel;
class ShortcutRecorder;

// A shortcut recorder bound to the two settings of one global hotkey (its modifier mask and key
// code), with the reason under it when the hotkey could not be set up: another program holds
// the combination, the key is not on this keyboard, or the stored values are out of range.
// `registryName` is the hotkey's name in `registry` (may be null: no reason is shown).
class HotkeyField : public QWidget {
  Q_OBJECT
 public:
  HotkeyField(const QString& modifiersKey, const QString& keyCodeKey, qint64 defaultModifiers,
              qint64 defaultKeyCode, const QString& debugId, const QString& registryName,
              GlobalHotkeyRegistry* registry, QWidget* parent = nullptr);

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
  // The stored combination of a key pair, with its defaults while nothing is stored.
  static qint64 storedModifiers(const QString& key, qint64 fallback);
  static qint64 storedKeyCode(const QString& key, qint64 fallback);

 private:
  void showProblem();
  QString bindingText() const;

  QString m_registryName;
  QPointer<GlobalHotkeyRegistry> m_registry;
  QString m_modifiersKey;
  QString m_keyCodeKey;
  qint64 m_defaultModifiers = 0;
  qint64 m_defaultKeyCode = 0;
  ShortcutRecorder* m_recorder = nullptr;
  QLabel* m_problem = nullptr;
  QLabel* m_binding = nullptr;
};
