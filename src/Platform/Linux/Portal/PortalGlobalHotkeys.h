// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QHash>
#include <QSet>
#include <QString>
#include <QTimer>

#include "Platform/GlobalHotkeys.h"

// Global hotkeys through the desktop portal's global shortcuts (org.freedesktop.portal.
// GlobalShortcuts; GNOME 48 and later, KDE Plasma): the program's hotkeys are bound together in
// a session of the portal, each with its combination as the preferred trigger; the desktop may
// ask the user, who may change a trigger or refuse. A grab is pending until the desktop answers:
// each hotkey it bound is then ok, each it left out refused (grabStatusChanged). Grabs and
// releases of one turn of the event loop are bound together; a later change binds the whole set
// again in a new session. A trigger the user changes in the desktop's settings is described in
// the desktop's words (triggerDescribed). A press fires when the desktop says its keys were let go. Main thread.
class PortalGlobalHotkeys : public GlobalHotkeys {
  Q_OBJECT
 public:
  static inline const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
  static inline const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
  static inline const QString kInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");

  // Whether the desktop portal on `bus` has global shortcuts (asked with a short wait).
  static bool isOffered(const QDBusConnection& bus);

  // `appId`: the program's desktop id, told to the portal for a program outside a sandbox where
  // the portal takes it.
  PortalGlobalHotkeys(const QDBusConnection& bus, const QString& appId, QObject* parent = nullptr);
  ~PortalGlobalHotkeys() override;

  bool isAvailable() override;
  int grab(quint32 identifier, int keyCode, qint64 modifierMask) override;
  int release(quint32 identifier) override;
  void describe(quint32 identifier, const QString& name, const QString& title) override;
  Binding binding() const override { return Binding::portalGlobalShortcuts; }

 private slots:
  void handleResponse(const QDBusMessage& message);
  void handleActivated(const QDBusMessage& message);
  void handleDeactivated(const QDBusMessage& message);
  void handleShortcutsChanged(const QDBusMessage& message);

 private:
  struct Wanted {
    QString id;
    QString title;
    QString trigger;
  };

  void scheduleBind();
  void bind();
  void closeSession();
  // Calls `method` with a request of its own and waits for its Response in handleResponse;
  // false when the call itself failed.
  bool request(const QString& method, QList<QVariant> arguments, int optionsIndex,
               const QString& kind);
  void bound(uint response, const QVariantMap& results);
  void refuseAll(int status);
  QString shortcutId(quint32 identifier) const;

  QDBusConnection m_bus;
  QString m_sender;
  bool m_available = false;
  QHash<quint32, QPair<QString, QString>> m_names;
  QHash<quint32, Wanted> m_wanted;
  QString m_session;
  // The request waited for, and what it was ("session", "bind").
  QString m_requestPath;
  QString m_requestKind;
  bool m_dirty = false;
  int m_tokens = 0;
  QTimer m_bindLater;
  QSet<quint32> m_down;
};
