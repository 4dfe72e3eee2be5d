// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <memory>

class QDBusServiceWatcher;
class QSocketNotifier;

// Follows the hosts a tray icon can live in: the XEmbed tray manager (the owner of the
// selection _NET_SYSTEM_TRAY_S<screen> on the X server, watched with XFixes) and the
// StatusNotifierWatcher on the session bus (its name coming or going, and its hosts). Says that
// something changed, and whether a host is there now, asked without Qt: Qt decides once per
// process, at its first tray question, whether its icons go to a StatusNotifierWatcher, so a
// question asked before any host is there would keep a later StatusNotifier-only tray unused.
// Main thread.
class TrayHostWatcher : public QObject {
  Q_OBJECT
 public:
  static inline const QString kStatusNotifierWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");

  explicit TrayHostWatcher(QDBusConnection sessionBus, QObject* parent = nullptr);
  ~TrayHostWatcher() override;

  // An XEmbed tray manager owns its selection, or a StatusNotifierWatcher has a host registered.
  bool isHostPresent();

 signals:
  void changed();

 private slots:
  void statusNotifierHostRegistered();

 private:
  void drainX();
  bool isStatusNotifierHostRegistered() const;

  struct X;
  std::unique_ptr<X> m_x;
  QDBusConnection m_session;
  QDBusServiceWatcher* m_watcher = nullptr;
};
