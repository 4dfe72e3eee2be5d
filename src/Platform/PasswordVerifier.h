// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// Checks the password of the user who runs the program with the system's authentication (PAM on
// Linux). verify() blocks until the system answers, which can take seconds (a failed attempt is
// delayed, a fingerprint reader waits for a finger): call it on a worker thread. It may be
// called from any thread, one call at a time.
class PasswordVerifier {
 public:
  enum class Outcome {
    accepted,
    // The system checked the password and refused it.
    refused,
    // The system could not check it (no service configuration, no authentication source, an
    // error of the library); nothing was accepted.
    unavailable,
  };

  struct Result {
    Outcome outcome = Outcome::unavailable;
    // The system's own words (a module's message or the library's error), when there are any.
    QString message;
    bool accepted() const { return outcome == Outcome::accepted; }
  };

  virtual ~PasswordVerifier() = default;

  // Checks `password` (UTF-8) for the current user. The bytes of `password` are overwritten
  // with zeros and the array emptied before this returns, whatever the outcome.
  virtual Result verify(QByteArray& password) = 0;
};

// Overwrites the bytes of `secret` with zeros and empties it.
void wipeSecret(QByteArray& secret);
// The same for a text copy of a secret.
void wipeSecret(QString& secret);
