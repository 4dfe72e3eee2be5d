// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QHash>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

#include "Platform/GlobalHotkeys.h"

// Global hotkeys through KDE's global shortcuts service (org.kde.kglobalaccel, which KWin runs in
// a Plasma session): each hotkey is an action of the program's component there, listed in
// System Settings › Shortcuts under the program's name, and KWin fires it whichever window is in
// front, a Wayland one too, without passing the key on. The combination set here wins over one
// saved from an earlier run; one the user changes in System Settings while the program runs is
// reported (combinationChanged) for the program's settings to keep. A combination
// another program's action holds is refused as a conflict. A press fires when the service says
// the key was let go. Main thread.
class KGlobalAccelHotkeys : public GlobalHotkeys {
  Q_OBJECT
 public:
  static inline const QString kService = QStringLiteral("org.kde.kglobalaccel");

  // Whether the service runs on `bus` now (it is not started for the asking: outside Plasma the
  // activatable one needs an X11 display of its own).
  static bool isRunning(const QDBusConnection& bus);

  // `component`: the program's component name there (its desktop id); `componentTitle`: the
  // name System Settings shows.
  KGlobalAccelHotkeys(const QDBusConnection& bus, const QString& component,
                      const QString& componentTitle, QObject* parent = nullptr);
  ~KGlobalAccelHotkeys() override;

  bool isAvailable() override;
  int grab(quint32 identifier, int keyCode, qint64 modifierMask) override;
  int release(quint32 identifier) override;
  void describe(quint32 identifier, const QString& name, const QString& title) override;
  Binding binding() const override { return Binding::kdeGlobalShortcuts; }

 private slots:
  void handlePressed(const QString& component, const QString& action, qlonglong timestamp);
  void handleReleased(const QString& component, const QString& action, qlonglong timestamp);
  void handleShortcutsChanged(const QDBusMessage& message);

 private:
  QStringList actionId(quint32 identifier) const;
  QString actionName(quint32 identifier) const;
  bool listenToComponent();
  void forget(const QStringList& action);

  QDBusConnection m_bus;
  QString m_component;
  QString m_componentTitle;
  bool m_listening = false;
  bool m_watchingChanges = false;
  // Identifier to the hotkey's lasting name and title.
  QHash<quint32, QPair<QString, QString>> m_names;
  // The action names grabbed now, to their identifiers.
  QHash<QString, quint32> m_grabbed;
  // Identifiers pressed and not let go yet.
  QSet<quint32> m_down;
};
