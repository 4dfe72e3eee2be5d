// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QMutex>

#include "Platform/SecretStore.h"

// Secrets in a map, for tests and headless runs. setAvailable(false) makes every call answer
// `unavailable` (a locked or missing service).
class MemorySecretStore : public SecretStore {
 public:
  Result read(const QString& service, const QString& account) override;
  Result write(const QString& service, const QString& account, const QByteArray& data) override;
  Result remove(const QString& service, const QString& account) override;

  void setAvailable(bool available);
  bool contains(const QString& service, const QString& account) const;
  int callCount() const;

 private:
  mutable QMutex mutex_;
  QHash<QString, QByteArray> entries_;
  bool available_ = true;
  int calls_ = 0;
};
