#pragma once

#include <QDBusConnection>
#include <QObject>
#include <memory>

class QDBusServiceWatcher;
class QSocketNotifier;

// Follows the hosts a tray icon can live in: the XEmbed tray manager (the owner of the
// selection _NET_SYSTEM_TRAY_S<screen> on the X server, watched with XFixes) and the
// StatusNotifierWatcher on the session bus (its name coming or going, and its hosts). Says only
// that something changed; whether a tray is there now is the tray icon's own question.
// Main thread.
class TrayHostWatcher : public QObject {
  Q_OBJECT
 public:
  static inline const QString kStatusNotifierWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");

  explicit TrayHostWatcher(QDBusConnection sessionBus, QObject* parent = nullptr);
  ~TrayHostWatcher() override;

 signals:
  void changed();

 private slots:
  void statusNotifierHostRegistered();

 private:
  void drainX();

  struct X;
  std::unique_ptr<X> m_x;
  QDBusConnection m_session;
  QDBusServiceWatcher* m_watcher = nullptr;
};
