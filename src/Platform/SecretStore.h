// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// The user's secret store (the Secret Service on Linux): small secrets kept under a service and
// an account name. Calls are synchronous: each blocks the calling thread (the main thread or a
// worker, which needs no event loop) until the store answers or gives up.
class SecretStore {
 public:
  enum class Status {
    ok,
    // The store answered: there is no such entry.
    notFound,
    // The store could not be asked or did not answer: no service running, locked, access refused.
    unavailable,
  };

  struct Result {
    Status status = Status::unavailable;
    QByteArray data;      // the secret, for a successful read
    QString errorString;  // for notFound / unavailable, in English (for the log)
    QString shownError;   // the same in the user's language, where the store gives it
    bool ok() const { return status == Status::ok; }
    // What a window says of the failure: the user's language where the store gave it.
    QString errorForUser() const { return shownError.isEmpty() ? errorString : shownError; }
  };

  virtual ~SecretStore() = default;
  virtual Result read(const QString& service, const QString& account) = 0;
  virtual Result write(const QString& service, const QString& account, const QByteArray& data) = 0;
  // Removing an entry that does not exist answers notFound.
  virtual Result remove(const QString& service, const QString& account) = 0;

  // The process-wide store (not owned): the Secret Service that LinuxPlatform installs, or a
  // test's. Asking for it before one is installed stops the program.
  static SecretStore& shared();
  static void setShared(SecretStore* store);
};
