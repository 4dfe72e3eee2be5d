// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QPair>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class GlobalHotkeys;

// The program's table of global hotkeys over the platform's grabs: each hotkey's name with the
// identifier it is grabbed under, and each identifier's action. A press runs its action on a
// later turn of the main event loop, after the event in progress. The press handler is
// connected on demand and dropped, with every action, once no hotkey is left. Failures are
// written to the debug log (category hotkey) and absorbed. Main thread.
class GlobalHotkeyRegistry : public QObject {
  Q_OBJECT
 public:
  using Action = std::function<void()>;

  // The first identifiers of the numbered paste and the transformation paste hotkeys.
  static constexpr quint32 kFirstPasteIdentifier = 100;
  static constexpr quint32 kLastPasteIdentifier = 109;
  static constexpr quint32 kFirstTransformationIdentifier = 1000;

  explicit GlobalHotkeyRegistry(GlobalHotkeys& platform, QObject* parent = nullptr);
  ~GlobalHotkeyRegistry() override;

  // Connects the press handler; true when it is connected afterwards.
  bool installEventHandler();
  // Drops the press handler and every action, only while no hotkey is registered.
  void removeEventHandler();
  bool hasEventHandler() const { return m_handlerInstalled; }

  // Releases an earlier registration of `name`, then grabs the combination (a stored key code
  // and event-modifier mask) under `identifier`. On success the name and the action are kept;
  // on failure the identifier's action is dropped and the failure logged.
  void registerHotkey(const QString& name, quint32 identifier, qint64 keyCode, qint64 modifiers,
                      Action action);
  // Releases `name`; with an identifier its action goes too.
  void unregisterHotkey(const QString& name, std::optional<quint32> identifier = std::nullopt);
  // Releases every name that begins with `prefix`; "paste." also drops the actions of
  // identifiers 100 to 109, "transformation." those of 1000 and above.
  void unregisterAll(const QString& prefix);
  bool hasRegistered(const QString& prefix) const;
  bool isRegistered(const QString& name) const { return m_registered.contains(name); }
  QList<QString> registeredNames() const { return m_registered.keys(); }
  bool hasAction(quint32 identifier) const { return m_actions.contains(identifier); }

  // Runs the identifier's action now, when there is one.
  void dispatch(quint32 identifier);

  // Why the last registration of `name` failed (a GlobalHotkeys::Status; `pending` while the
  // desktop has not answered yet, and then its answer): another program holds
  // the combination, the key is not on this keyboard, the stored values are out of range, ...;
  // nothing once it succeeded or was released. A failed hotkey stays failed until it is
  // registered or released again.
  std::optional<int> failure(const QString& name) const;
  // A readable text of a failure, for the row that sets the hotkey.
  static QString failureText(int status);
  // The title a hotkey of the table ("history", "popup", "paste.3") goes by in the settings and
  // in the desktop's list of shortcuts.
  static QString titleOf(const QString& name);
  GlobalHotkeys& platform() const { return m_platform; }
  // The combination (key code, modifier mask) `name` is registered with; nothing while it is not
  // registered.
  std::optional<QPair<int, qint64>> combination(const QString& name) const;
  // How the desktop describes the trigger of `name` after the user changed it in the desktop's
  // own settings ("Ctrl+Alt+Z"); empty when it said nothing or `name` is not registered.
  QString triggerDescription(const QString& name) const { return m_triggerDescriptions.value(name); }

 signals:
  // A registration or release changed what failure() answers.
  void failuresChanged();
  // A hotkey was registered or released (what isRegistered() and combination() answer).
  void registrationsChanged();
  // The user changed the combination of `name` in the desktop's own settings; the hotkey fires
  // with this one now, which the settings are to keep.
  void combinationChangedByDesktop(const QString& name, int keyCode, qint64 modifiers);

 private:
  void release(const QString& name, quint32 grabbed);
  void setFailure(const QString& name, std::optional<int> status);
  void log(const QString& message);
  // The registered name grabbed under `identifier`; empty for none.
  QString nameOf(quint32 identifier) const;

  GlobalHotkeys& m_platform;
  bool m_handlerInstalled = false;
  QMetaObject::Connection m_connection;
  // Name to the identifier its grab is held under.
  QHash<QString, quint32> m_registered;
  QHash<quint32, Action> m_actions;
  QHash<QString, int> m_failures;
  QHash<QString, QPair<int, qint64>> m_combinations;
  QHash<QString, QString> m_triggerDescriptions;
};
