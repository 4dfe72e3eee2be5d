// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include "Actions/GlobalHotkeyRegistry.h"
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

  // The name a hotkey of the registry ("history", "popup", "paste.3") goes by in the settings.
  static QString hotkeyTitle(const QString& name);
  // The stored combination of a key pair, with its defaults while nothing is stored.
  static qint64 storedModifiers(const QString& key, qint64 fallback);
  static qint64 storedKeyCode(const QString& key, qint64 fallback);

 private:
  void showProblem();

  QString m_registryName;
  QPointer<GlobalHotkeyRegistry> m_registry;
  QString m_modifiersKey;
  QString m_keyCodeKey;
  qint64 m_defaultModifiers = 0;
  qint64 m_defaultKeyCode = 0;
  ShortcutRecorder* m_recorder = nullptr;
  QLabel* m_problem = nullptr;
};
