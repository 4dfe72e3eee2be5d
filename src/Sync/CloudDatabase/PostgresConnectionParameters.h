// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// The keyword/value parameters of a connection to a PostgreSQL server, made from the
// connection-string setting (a "postgresql://" URI or "key=value" text, without a password) and
// the password kept in the keyring. Values are handed to libpq as they are, never pasted into a
// text that libpq would parse again.
class PostgresConnectionParameters {
 public:
  // nullopt with a reason in `error` when the text is empty, cannot be read, holds a password
  // (the password belongs in the keyring) or names a service ("service=", or PGSERVICE) that no
  // service file defines. A server that is not on this machine (also when a service names it)
  // is always reached with sslmode=verify-full, whatever the text or the service asks; the
  // client encoding is UTF-8; a connect timeout of 10 s and the application name are added
  // when not given.
  static std::optional<PostgresConnectionParameters> fromConnectionString(const QString& text,
                                                                          QString* error);

  // Empty: none (libpq may still find one in ~/.pgpass).
  void setPassword(const QByteArray& password);

  const QList<QByteArray>& keywords() const { return keywords_; }
  const QList<QByteArray>& values() const { return values_; }
  // The value given for `keyword`, or a null array.
  QByteArray value(const char* keyword) const;
  // True when every host is this machine: a Unix socket folder or a loopback address.
  bool isLocal() const { return local_; }
  // "user@host/database" without secrets, for error texts and log lines.
  QString description() const;

 private:
  void set(const QByteArray& keyword, const QByteArray& value);

  QList<QByteArray> keywords_;
  QList<QByteArray> values_;
  bool local_ = true;
};
