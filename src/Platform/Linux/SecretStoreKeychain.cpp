#include "Platform/Linux/SecretStoreKeychain.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>

namespace {

SecretStore::Result runJob(QKeychain::Job& job) {
  job.setAutoDelete(false);
  job.setInsecureFallback(false);
  QEventLoop loop;
  QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
  job.start();
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  SecretStore::Result result;
  switch (job.error()) {
    case QKeychain::NoError:
      result.status = SecretStore::Status::ok;
      break;
    case QKeychain::EntryNotFound:
      result.status = SecretStore::Status::notFound;
      break;
    default:
      result.status = SecretStore::Status::unavailable;
      break;
  }
  if (result.status != SecretStore::Status::ok) result.errorString = job.errorString();
  return result;
}

}  // namespace

SecretStore::Result SecretStoreKeychain::read(const QString& service, const QString& account) {
  QKeychain::ReadPasswordJob job(service);
  job.setKey(account);
  Result result = runJob(job);
  if (result.ok()) result.data = job.binaryData();
  return result;
}

SecretStore::Result SecretStoreKeychain::write(const QString& service, const QString& account,
                                               const QByteArray& data) {
  QKeychain::WritePasswordJob job(service);
  job.setKey(account);
  job.setBinaryData(data);
  return runJob(job);
}

SecretStore::Result SecretStoreKeychain::remove(const QString& service, const QString& account) {
  QKeychain::DeletePasswordJob job(service);
  job.setKey(account);
  return runJob(job);
}
