// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Platform/PasswordVerifier.h"

// The user's password checked by PAM against the service "zelkora" (/etc/pam.d/zelkora, which
// includes the system's common-auth; without that file PAM applies its "other" service). The
// password is handed to PAM only through the conversation, as the answer to its hidden prompt.
class PamPasswordVerifier : public PasswordVerifier {
 public:
  static constexpr const char* kServiceName = "zelkora";

  explicit PamPasswordVerifier(QByteArray service = kServiceName);

  Result verify(QByteArray& password) override;

  // The login name of the user running the program, or empty when the system knows none.
  static QByteArray currentUserName();

 private:
  QByteArray m_service;
};
