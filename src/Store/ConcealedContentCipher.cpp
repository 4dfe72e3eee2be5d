// SPDX-License-Identifier: GPL-3.0-or-later
#include "Store/ConcealedContentCipher.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include "Base/Dispatch.h"
#include "Base/Paths.h"
#include "Diagnostics/SyncLogging.h"
#include "Platform/SecretStore.h"

namespace {
// Sealed values are laid out as these 4 marker bytes, a 24-byte nonce, a 16-byte authentication
// tag and then the encrypted bytes, which are as long as the plain text. seal() writes this
// layout, and open() and isSealed() rely on it, so changing the marker or the order makes values
// already stored unreadable.
const QByteArray kMagic("ZKC1");

// The buffer may start uninitialized because keygen fills all of it. Both paths that reach this
// have called sodium_init() first.
QByteArray newKey() {
  QByteArray key(crypto_secretbox_KEYBYTES, Qt::Uninitialized);
  crypto_secretbox_keygen(reinterpret_cast<unsigned char*>(key.data()));
  return key;
}
}  // namespace

ConcealedContentCipher& ConcealedContentCipher::shared() {
  // Never destroyed: a request may still wait for the secret store when the program exits.
  static ConcealedContentCipher* const cipher = new ConcealedContentCipher;
  return *cipher;
}

bool ConcealedContentCipher::hasKey() const {
  QMutexLocker lock(&mutex_);
  return !key_.isEmpty();
}

// Empty until a key is held, then "secret-store" or "key-file".
QString ConcealedContentCipher::keySource() const {
  QMutexLocker lock(&mutex_);
  return source_;
}

bool ConcealedContentCipher::isKeyPending() const {
  QMutexLocker lock(&mutex_);
  return request_ == Request::pending && key_.isEmpty();
}

// Joins the worker before taking mutex_: the worker needs that mutex to finish, and one still
// running could store a key after the clearing. Callbacks still queued are dropped without being
// run.
void ConcealedContentCipher::reset() {
  if (worker_.joinable()) worker_.join();
  QMutexLocker lock(&mutex_);
  if (!key_.isEmpty()) sodium_memzero(key_.data(), size_t(key_.size()));
  key_.clear();
  previousKeys_.clear();
  source_.clear();
  request_ = Request::none;
  requestFolder_.clear();
  settledCallbacks_.clear();
}

bool ConcealedContentCipher::ensureKey() {
  {
    QMutexLocker lock(&mutex_);
    if (!key_.isEmpty()) return true;
    // Only the main thread loads the key synchronously, and only while no request was ever made.
    // After a request that settled without a key this keeps returning false until requestKey() is
    // called again. The scope ends before loadKey(), which locks mutex_ itself.
    if (request_ != Request::none || !Dispatch::isMainThread()) return false;
  }
  return loadKey(SecretStore::shared(), Paths::productFolder());
}

void ConcealedContentCipher::requestKey(SecretStore* store, const QString& keyFolder) {
  // The worker keeps a reference to the store, so a store passed in must outlive it.
  SecretStore& secrets = store ? *store : SecretStore::shared();
  const QString folder = keyFolder.isEmpty() ? Paths::productFolder() : keyFolder;
  {
    QMutexLocker lock(&mutex_);
    // Does nothing when a key is held or a request is running; a request that settled without a
    // key may be repeated.
    if (!key_.isEmpty() || request_ == Request::pending) return;
    request_ = Request::pending;
    requestFolder_ = folder;
  }
  // A worker of an earlier request that came back without a key has finished its work.
  if (worker_.joinable()) worker_.join();
  // Assigning to a std::thread that is still joinable would terminate the program, hence the join
  // above.
  worker_ = std::thread([this, &secrets, folder] {
    loadKey(secrets, folder);
    finishRequest();
  });
}

// Runs on the worker after loadKey(), whether or not that found a key: settled means the attempt
// is over, so the queued work must check for a key itself.
void ConcealedContentCipher::finishRequest() {
  std::vector<SettledCallback> callbacks;
  {
    QMutexLocker lock(&mutex_);
    if (request_ == Request::pending) request_ = Request::settled;
    // Taken out under the lock but posted after it, so mutex_ is not held while work is
    // dispatched.
    callbacks.swap(settledCallbacks_);
  }
  for (SettledCallback& callback : callbacks) {
    // hasContext tells a context destroyed while waiting, whose work is skipped, from work queued
    // without any context, which still runs.
    if (callback.hasContext && !callback.context) continue;
    Dispatch::mainAsync(callback.context.data(), std::move(callback.work));
  }
}

void ConcealedContentCipher::whenKeySettled(QObject* context, std::function<void()> work) {
  {
    QMutexLocker lock(&mutex_);
    // Checked and queued under one lock; otherwise finishRequest() could empty the list in between
    // and the work would never run.
    if (request_ == Request::pending && key_.isEmpty()) {
      settledCallbacks_.push_back(
          {QPointer<QObject>(context), context != nullptr, std::move(work)});
      return;
    }
  }
  Dispatch::mainAsync(context, std::move(work));
}

// Gives a request still waiting for the secret store a key from the key file instead. False when
// nothing is pending, a key is already held, or the file cannot be used.
bool ConcealedContentCipher::settlePendingWithKeyFile() {
  QString folder;
  {
    QMutexLocker lock(&mutex_);
    if (request_ != Request::pending || !key_.isEmpty()) return false;
    folder = requestFolder_;
  }
  if (sodium_init() < 0) return false;
  // A worker that is deciding right now (its secret store answered) finishes first; one that
  // still waits for the store holds nothing.
  if (!keyFileMutex_.tryLock(2000)) return false;
  const QString keyFilePath = QDir(folder).filePath(QString::fromLatin1(kKeyFileName));
  QByteArray key;
  QString error;
  bool ok = true;
  // The worker may have stored its key while this waited for the lock. Lock order is keyFileMutex_
  // first, then mutex_, as in loadKey().
  if (hasKey()) {
    keyFileMutex_.unlock();
    return true;
  }
  if (QFile::exists(keyFilePath)) {
    // An existing file that cannot be read is an error and is not replaced, since stored rows may
    // depend on its key.
    ok = readKeyFile(keyFilePath, &key, &error);
  } else {
    key = newKey();
    ok = writeKeyFile(keyFilePath, key, &error);
  }
  if (ok) {
    QMutexLocker lock(&mutex_);
    key_ = key;
    previousKeys_.clear();
    source_ = QStringLiteral("key-file");
  }
  keyFileMutex_.unlock();
  if (!ok) {
    DebugLog::warning(
        DebugConfig::LogType::store,
        QStringLiteral("❌ [ConcealedContent] Could not use the key file at quit: ") + error);
    return false;
  }
  consoleLine(QStringLiteral(
      "⚠️ [ConcealedContent] The secret store has not answered; concealed items copied since "
      "launch are kept with the key of a key file readable only by this user"));
  return true;
}

bool ConcealedContentCipher::loadKey(SecretStore& store, const QString& keyFolder) {
  if (hasKey()) return true;
  if (sodium_init() < 0) return false;
  const QString service = QString::fromLatin1(kSecretService);
  const QString account = QString::fromLatin1(kSecretAccount);
  const QString keyFilePath = QDir(keyFolder).filePath(QString::fromLatin1(kKeyFileName));
  QByteArray key;
  QString source;
  QList<QByteArray> previousKeys;

  // Read before keyFileMutex_ is taken, because the store may block for long and
  // settlePendingWithKeyFile() must be able to get that lock meanwhile.
  const SecretStore::Result stored = store.read(service, account);
  QMutexLocker fileLock(&keyFileMutex_);
  // The key file was taken meanwhile (the program is quitting): that key stays for this run.
  if (hasKey()) return true;
  // A stored value of any other size is not used and not overwritten; it leads to the key file
  // branch at the end.
  if (stored.ok() && stored.data.size() == crypto_secretbox_KEYBYTES) {
    key = stored.data;
    source = QStringLiteral("secret-store");
    // Rows written while the secret store was locked used the key file's key.
    QByteArray fileKey;
    QString error;
    // The file's key is kept only for opening older rows; new ones are sealed with the store's
    // key.
    if (QFile::exists(keyFilePath) && readKeyFile(keyFilePath, &fileKey, &error) && fileKey != key)
      previousKeys.append(fileKey);
  } else if (stored.status == SecretStore::Status::notFound) {
    // A key file from a time without a secret store holds the key of the rows written then.
    QString error;
    bool created = false;
    if (!keyFileKeyOrNewKey(keyFilePath, &key, &created)) return false;
    if (store.write(service, account, key).ok()) {
      source = QStringLiteral("secret-store");
      // Removed only once the store has accepted the same key, so the key is always kept
      // somewhere.
      if (QFile::exists(keyFilePath)) QFile::remove(keyFilePath);
    } else if (QFile::exists(keyFilePath) || writeKeyFile(keyFilePath, key, &error)) {
      source = QStringLiteral("key-file");
      consoleLine(QStringLiteral(
          "⚠️ [ConcealedContent] The secret store refused the content key; keeping it in a key "
          "file readable only by this user"));
    } else {
      DebugLog::warning(
          DebugConfig::LogType::store,
          QStringLiteral("❌ [ConcealedContent] Could not keep the content key: ") + error);
      return false;
    }
  } else {
    // No secret store (or locked): fall back to the key file.
    QString error;
    bool created = false;
    if (!keyFileKeyOrNewKey(keyFilePath, &key, &created)) return false;
    if (created && !writeKeyFile(keyFilePath, key, &error)) {
      DebugLog::warning(
          DebugConfig::LogType::store,
          QStringLiteral("❌ [ConcealedContent] Could not write the key file: ") + error);
      return false;
    }
    source = QStringLiteral("key-file");
    consoleLine(
        QStringLiteral("⚠️ [ConcealedContent] No secret store available (") +
        stored.errorString +
        QStringLiteral("); the content key is kept in a key file readable only by this user"));
  }
  // Key, older keys and source change together under mutex_, while keyFileMutex_ is still held, so
  // the quitting path cannot install another key in between.
  QMutexLocker lock(&mutex_);
  key_ = key;
  previousKeys_ = previousKeys;
  source_ = source;
  return true;
}

// A new key is only returned, not saved; the caller must store it. An unreadable file gives false
// rather than a new key.
bool ConcealedContentCipher::keyFileKeyOrNewKey(const QString& path, QByteArray* key,
                                                bool* created) {
  *created = !QFile::exists(path);
  if (*created) {
    *key = newKey();
    return true;
  }
  QString error;
  if (readKeyFile(path, key, &error)) return true;
  consoleLine(QStringLiteral("⚠️ [ConcealedContent] Key file unreadable: ") + error);
  return false;
}

bool ConcealedContentCipher::readKeyFile(const QString& path, QByteArray* key, QString* error) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    *error = QString::fromLocal8Bit(strerror(errno));
    return false;
  }
  struct stat info {};
  // Checks the opened descriptor rather than the path, so the file examined is the one read.
  if (fstat(fd, &info) != 0 || info.st_uid != getuid() || !S_ISREG(info.st_mode)) {
    ::close(fd);
    *error = QStringLiteral("key file is not a regular file owned by this user");
    return false;
  }
  if (info.st_mode & (S_IRWXG | S_IRWXO)) fchmod(fd, S_IRUSR | S_IWUSR);
  // One byte more than a key, so that a file that is too long shows: 33 bytes read is not 32, and
  // the file is refused.
  QByteArray bytes(crypto_secretbox_KEYBYTES + 1, '\0');
  const ssize_t n = ::read(fd, bytes.data(), size_t(bytes.size()));
  ::close(fd);
  if (n != crypto_secretbox_KEYBYTES) {
    *error = QStringLiteral("key file has the wrong size");
    return false;
  }
  bytes.resize(crypto_secretbox_KEYBYTES);
  *key = bytes;
  return true;
}

bool ConcealedContentCipher::writeKeyFile(const QString& path, const QByteArray& key,
                                          QString* error) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  // O_EXCL makes this fail when the file exists, so a key already kept there is never overwritten.
  const int fd = ::open(QFile::encodeName(path).constData(),
                        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd < 0) {
    *error = QString::fromLocal8Bit(strerror(errno));
    return false;
  }
  const bool ok = ::write(fd, key.constData(), size_t(key.size())) == key.size() && fsync(fd) == 0;
  ::close(fd);
  if (!ok) {
    *error = QStringLiteral("could not write the key file");
    // A partial file would fail the size check on reading and also block a later exclusive
    // creation.
    QFile::remove(path);
  }
  return ok;
}

std::optional<QByteArray> ConcealedContentCipher::seal(const QByteArray& plain) const {
  QMutexLocker lock(&mutex_);
  if (key_.isEmpty()) return std::nullopt;
  // The overhead is 4 + 24 + 16 = 44 bytes, so 10 plain bytes become 54.
  QByteArray out(
      kMagic.size() + crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(),
      Qt::Uninitialized);
  memcpy(out.data(), kMagic.constData(), size_t(kMagic.size()));
  auto* nonce = reinterpret_cast<unsigned char*>(out.data() + kMagic.size());
  // A fresh random nonce for each value: repeating one under the same key would break the secrecy
  // of both values.
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                        reinterpret_cast<const unsigned char*>(plain.constData()),
                        quint64(plain.size()), nonce,
                        reinterpret_cast<const unsigned char*>(key_.constData()));
  return out;
}

std::optional<QByteArray> ConcealedContentCipher::open(const QByteArray& sealed) const {
  if (!isSealed(sealed)) return std::nullopt;
  QMutexLocker lock(&mutex_);
  if (key_.isEmpty()) return std::nullopt;
  const auto* nonce = reinterpret_cast<const unsigned char*>(sealed.constData() + kMagic.size());
  const auto* box = nonce + crypto_secretbox_NONCEBYTES;
  const qsizetype boxSize = sealed.size() - kMagic.size() - crypto_secretbox_NONCEBYTES;
  // isSealed() guarantees at least 44 bytes, so this size cannot be negative. Exactly 44 gives an
  // empty result, which differs from the absent one returned on failure.
  QByteArray plain(boxSize - crypto_secretbox_MACBYTES, Qt::Uninitialized);
  QList<QByteArray> keys = {key_};
  keys += previousKeys_;
  for (const QByteArray& key : keys) {
    // The tag is verified with each key in turn, the current one first; a wrong key or altered
    // bytes fail here, and the next key is tried.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), box,
                                   quint64(boxSize), nonce,
                                   reinterpret_cast<const unsigned char*>(key.constData())) == 0)
      return plain;
  }
  return std::nullopt;
}

// Looks at length and marker only. It needs no key and does not tell whether open() will succeed.
bool ConcealedContentCipher::isSealed(const QByteArray& value) {
  return value.size() >= kMagic.size() + crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES &&
         value.startsWith(kMagic);
}
