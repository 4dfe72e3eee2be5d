/*
 * Turns QtKeychain jobs into blocking calls that answer with a `SecretStore::Result`. Read, write
 * and remove build their job on the stack and hand it to `runJob`, which starts it, waits for its
 * signal or the time limit, and maps its error to a status. Only read then takes data out of the
 * job.
 */
#include "Platform/Linux/SecretStoreKeychain.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>
#include <QTimer>

namespace {

constexpr int kJobTimeoutMs = 20000;

SecretStore::Result runJob(QKeychain::Job& job) {
  // The callers own the job on their stack; a QtKeychain job otherwise deletes itself after
  // finishing.
  job.setAutoDelete(false);
  job.setInsecureFallback(false);
  QEventLoop loop;
  bool finished = false;
  QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
    finished = true;
    loop.quit();
  });
  // A locked keyring may ask the user for its password; a prompt nobody answers must not hold
  // up start-up for ever. Past the limit the store counts as unavailable and callers fall back.
  QTimer::singleShot(kJobTimeoutMs, &loop, &QEventLoop::quit);
  job.start();
  // A job that finished inside `start()` has already called `quit()`, which does nothing to a loop
  // not yet running; entering it would then wait for the timer.
  if (!finished) loop.exec(QEventLoop::ExcludeUserInputEvents);
  SecretStore::Result result;
  if (!finished) {
    result.status = SecretStore::Status::unavailable;
    result.errorString = QStringLiteral("The secret service did not answer in time");
    return result;
  }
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
  // The job's data is taken only on success, so a failed read leaves `data` as the result was
  // built.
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
