// SPDX-License-Identifier: GPL-3.0-or-later
#include "Support/Fakes/MemorySecretStore.h"

namespace {
QString keyOf(const QString& service, const QString& account) {
  return service + QChar(0x1f) + account;
}
SecretStore::Result unavailableResult() {
  SecretStore::Result result;
  result.status = SecretStore::Status::unavailable;
  result.errorString = QStringLiteral("The secret store is locked");
  return result;
}
}  // namespace

SecretStore::Result MemorySecretStore::read(const QString& service, const QString& account) {
  QMutexLocker lock(&mutex_);
  ++calls_;
  if (!available_) return unavailableResult();
  Result result;
  const auto it = entries_.constFind(keyOf(service, account));
  if (it == entries_.constEnd()) {
    result.status = Status::notFound;
    result.errorString = QStringLiteral("Entry not found");
    return result;
  }
  result.status = Status::ok;
  result.data = *it;
  return result;
}

SecretStore::Result MemorySecretStore::write(const QString& service, const QString& account,
                                             const QByteArray& data) {
  QMutexLocker lock(&mutex_);
  ++calls_;
  if (!available_) return unavailableResult();
  entries_.insert(keyOf(service, account), data);
  Result result;
  result.status = Status::ok;
  return result;
}

SecretStore::Result MemorySecretStore::remove(const QString& service, const QString& account) {
  QMutexLocker lock(&mutex_);
  ++calls_;
  if (!available_) return unavailableResult();
  Result result;
  result.status = entries_.remove(keyOf(service, account)) ? Status::ok : Status::notFound;
  return result;
}

void MemorySecretStore::setAvailable(bool available) {
  QMutexLocker lock(&mutex_);
  available_ = available;
}

bool MemorySecretStore::contains(const QString& service, const QString& account) const {
  QMutexLocker lock(&mutex_);
  return entries_.contains(keyOf(service, account));
}

int MemorySecretStore::callCount() const {
  QMutexLocker lock(&mutex_);
  return calls_;
}
