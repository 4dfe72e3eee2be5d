// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <optional>

#include "Platform/Linux/WaylandChordSender.h"

// Key presses into the window in front through the desktop portal's remote desktop
// (org.freedesktop.portal.RemoteDesktop, version 2; GNOME's portal offers it): a session with a
// keyboard, asked for at the first paste that needs it and kept while the program runs. The
// desktop asks the user; where its portal hands out a restore token (persist mode 2, "until
// revoked"), the grant is kept across starts with it (not a secret, kept in the settings; every
// start of a session hands out a new one, which replaces the old). GNOME 43's portal hands out
// none: it asks again after every start of the program.
// The keys are typed only into a session the portal has reported its keyboard for, and not by
// the paste that started it: the question's window had the keyboard until a moment ago and the
// compositor's device for the session is new, so keys sent then may reach no window, and nothing
// tells when they would. That paste is left to the user (leftLastToUser()). Mutter drops the
// first keys of a session's keyboard: the start sends a lone Control_L first.
// The keys are sent as symbols (Control_L, Shift_L, v, x), so the layout does not matter.
// The portal's answers are waited for on a local event loop; main thread.
class RemoteDesktopPortal : public QObject, public WaylandChordSender {
  Q_OBJECT
 public:
  // How long the user is given to answer the desktop's question.
  static constexpr int kConsentTimeoutMs = 120000;
  // Posted on the default notification center once the desktop has not answered the request for
  // a keyboard within kConsentAskedAfterMs: it is asking the user. No object, no user info.
  static inline const QString kConsentAwaitedNotification =
      QStringLiteral("com.brellow.Zelkora.remoteDesktopConsentAwaited");
  static constexpr int kConsentAskedAfterMs = 300;

  RemoteDesktopPortal();
  ~RemoteDesktopPortal() override;

  // Whether the session bus has a portal whose remote desktop offers a keyboard.
  bool isOffered() override;
  bool sendControlChord(char letter, bool withShift) override;
  // Whether the last sendControlChord() sent nothing because it started the session.
  bool leftLastToUser() const { return m_leftToUser; }
  // Whether a session is granted (not still being asked for): a paste now types.
  bool isGranted() const { return !m_starting && !m_session.isEmpty(); }

 private slots:
  void requestAnswered(uint response, const QVariantMap& results);
  void sessionClosed();

 private:
  // Starts the session when there is none: true once the portal granted a keyboard.
  bool ensureSession();
  bool startSession();
  // Calls a method that answers through a request object; the request's results, none when
  // it failed, was refused or was not answered within `timeoutMs`.
  std::optional<QVariantMap> request(const QString& method, QVariantList arguments,
                                     QVariantMap options, int timeoutMs);
  bool key(int keysym, bool pressed);
  void closeSession();

  std::optional<bool> m_offered;
  bool m_starting = false;
  bool m_leftToUser = false;
  QString m_session;
  int m_tokens = 0;
  // The answer to the request being waited for.
  std::optional<uint> m_response;
  QVariantMap m_results;
};
