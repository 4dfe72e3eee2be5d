// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>
#include <QVariant>
#include <functional>
#include <optional>

#include "Base/Settings.h"

class GlobalHotkeyRegistry;
class UserDefaults;

// The program's global hotkeys and their settings: seven feature hotkeys, ten numbered paste
// hotkeys and the transformation paste hotkeys. registerHotkeys() brings the registrations in
// line with the settings and touches only what differs, so it can run after every change of the
// settings (the application pauses them with releaseAll() while a shortcut is recorded). Main
// thread.
class HotkeySet : public QObject {
  Q_OBJECT
 public:
  // A transformation paste hotkey as its store keeps it.
  struct TransformationHotkey {
    QUuid id;
    qint64 modifiers = 0;
    qint64 keyCode = 0;
    QVariant action;
    bool isEnabled = true;
    bool operator==(const TransformationHotkey&) const = default;
  };

  // What the hotkeys do. A feature hotkey whose member is unset is not registered.
  struct Actions {
    std::function<void()> toggleHistoryWindow;
    std::function<void()> popupHistory;
    std::function<void()> appendText;
    std::function<void()> copyPreviewReopen;
    std::function<void()> togglePasteStack;
    std::function<void()> showFileShelf;
    std::function<void()> screenCapture;
    std::function<void(int slot)> pasteSlot;
    std::function<void(const TransformationHotkey&)> transformationPaste;
  };

  // The stored transformation hotkeys (all of them; the enabled ones with a key are used).
  using TransformationSource = std::function<QList<TransformationHotkey>()>;

  HotkeySet(GlobalHotkeyRegistry& registry, UserDefaults& defaults, Actions actions,
            TransformationSource transformations = {}, QObject* parent = nullptr);
  ~HotkeySet() override;

  // The default of every settings key read here, for registration with the settings store.
  static QVariantMap registeredDefaults();
  // Whether a recorder may store the combination: it needs at least one of Command, Option,
  // Control or Shift, so a bare key never becomes a global hotkey.
  static bool isRecordable(qint64 keyCode, qint64 modifierMask);
  // The numbered paste hotkeys' own combinations while none is stored (slot 0 to 9): their
  // settings' defaults.
  static qint64 defaultPasteModifiers();
  static qint64 defaultPasteKeyCode(int slot);
  // The combination the numbered paste hotkey of `slot` (0 to 9) is registered with: the stored
  // one while custom paste hotkeys are on, else its own (modifiers, key code).
  static QPair<qint64, qint64> pasteCombination(const UserDefaults& defaults, int slot);
  // The settings that keep the numbered paste hotkey of `slot` (0 to 9) while custom ones are on.
  static const Settings::Setting<qint64>& pasteModifiers(int slot);
  static const Settings::Setting<qint64>& pasteKeyCode(int slot);

  // The other enabled hotkey that a combination would collide with. `name` is the registry's
  // name ("history", "popup", "paste.3", ...); `enableKey` the setting that turns it off.
  struct Holder {
    QString name;
    QString enableKey;
  };
  // The enabled feature or numbered paste hotkey, other than the one stored under
  // `ownModifiersKey`, whose stored combination is (modifiers, keyCode); none when it is free.
  static std::optional<Holder> holderOf(const UserDefaults& defaults, qint64 modifiers,
                                        qint64 keyCode, const QString& ownModifiersKey);
  // The `zelkora --action` name that runs the hotkey `name` of the registry ("popup" gives
  // "quick-paste", "paste.3" "paste-4", "transformation.ID" "transformation-ID"), from the
  // actions' table; empty for a name without one.
  static QString actionOf(const QString& name);

  void registerHotkeys();
  // Releases every hotkey (a shortcut recording, termination).
  void releaseAll();

  // The enabled transformation hotkeys with a key, in identifier order.
  QList<TransformationHotkey> enabledTransformations() const;
  QList<qint64> customPasteModifiers() const;
  QList<qint64> customPasteKeyCodes() const;

 private:
  struct Feature;
  static const QList<Feature>& features();
  void registerFeature(int index);
  // Keeps a combination the user gave `name` in the desktop's own settings where this
  // program's settings hold that hotkey's combination.
  void keepDesktopCombination(const QString& name, qint64 keyCode, qint64 modifiers);
  void registerCustomPasteHotkeys();
  void registerTransformationPasteHotkeys();
  const std::function<void()>& featureFunction(int index) const;
  std::function<void()> featureAction(int index) const;

  GlobalHotkeyRegistry& m_registry;
  UserDefaults& m_defaults;
  Actions m_actions;
  TransformationSource m_transformations;
  QList<QPair<qint64, qint64>> m_lastFeature;  // (modifiers, key code) per feature
  QList<QPair<qint64, qint64>> m_lastCustomPaste;
  QList<TransformationHotkey> m_lastTransformations;
};
