/*
 * Seals and opens byte strings with one secretbox key shared by the whole process and held in
 * memory behind a mutex. The key has to be loaded before sealing or opening gives a result; until
 * then both return nullopt. Loading asks the secret store first, then a key file, and creates a
 * key only where the branch taken finds neither. Store and file work runs without the mutex, which
 * is taken again at the end to publish the key, the older keys and the source together.
 */
#include "Managers/ConcealedContentCipher.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include "Managers/SyncLogging.h"
#include "Platform/Dispatch.h"
#include "Platform/Paths.h"
#include "Platform/SecretStore.h"

namespace {
// Leads every sealed value and is how isSealed recognises one, so changing it would make values
// already written unreadable.
const QByteArray kMagic("ZKC1");
}

ConcealedContentCipher& ConcealedContentCipher::shared() {
  static ConcealedContentCipher cipher;
  return cipher;
}

bool ConcealedContentCipher::hasKey() const {
  QMutexLocker lock(&mutex_);
  return !key_.isEmpty();
}

QString ConcealedContentCipher::keySource() const {
  QMutexLocker lock(&mutex_);
  return source_;
}

void ConcealedContentCipher::reset() {
  QMutexLocker lock(&mutex_);
  if (!key_.isEmpty()) sodium_memzero(key_.data(), size_t(key_.size()));
  key_.clear();
  previousKeys_.clear();
  source_.clear();
}

// Off the main thread a missing key means false at once, so background callers depend on an
// earlier main-thread load.
bool ConcealedContentCipher::ensureKey() {
  if (hasKey()) return true;
  if (!Dispatch::isMainThread()) return false;
  return loadKey(SecretStore::shared(), Paths::productFolder());
}

bool ConcealedContentCipher::loadKey(SecretStore& store, const QString& keyFolder) {
  if (hasKey()) return true;
  // sodium_init returns 1 when the library is already initialised, so only a negative result is a
  // failure.
  if (sodium_init() < 0) return false;
  const QString service = QString::fromLatin1(kSecretService);
  const QString account = QString::fromLatin1(kSecretAccount);
  const QString keyFilePath = QDir(keyFolder).filePath(QString::fromLatin1(kKeyFileName));
  QByteArray key;
  QString source;
  QList<QByteArray> previousKeys;

  // The status picks the path: a key of the right length is used, notFound allows creating an
  // entry, and anything else leaves the store untouched and works from the key file.
  const SecretStore::Result stored = store.read(service, account);
  if (stored.ok() && stored.data.size() == crypto_secretbox_KEYBYTES) {
    key = stored.data;
    source = QStringLiteral("secret-store");
    // Rows written while the secret store was locked used the key file's key.
    QByteArray fileKey;
    QString error;
    // A failed read is ignored here because the store's key is enough to go on; an equal key is
    // skipped since trying it twice in open() gains nothing.
    if (QFile::exists(keyFilePath) && readKeyFile(keyFilePath, &fileKey, &error) && fileKey != key)
      previousKeys.append(fileKey);
  } else if (stored.status == SecretStore::Status::notFound) {
    // A key file from a time without a secret store holds the key of the rows written then.
    QString error;
    if (QFile::exists(keyFilePath)) {
      // An unreadable file stops the load instead of leading to a new key, which could not open
      // the rows sealed with the old one.
      if (!readKeyFile(keyFilePath, &key, &error)) {
        consoleLine(QStringLiteral("⚠️ [ConcealedContent] Key file unreadable: ") + error);
        return false;
      }
    } else {
      key.resize(crypto_secretbox_KEYBYTES);
      crypto_secretbox_keygen(reinterpret_cast<unsigned char*>(key.data()));
    }
    if (store.write(service, account, key).ok()) {
      source = QStringLiteral("secret-store");
      // The file goes only after the store has accepted the key; removed earlier, a refused write
      // would lose the only lasting copy.
      if (QFile::exists(keyFilePath)) QFile::remove(keyFilePath);
    } else if (QFile::exists(keyFilePath) || writeKeyFile(keyFilePath, key, &error)) {
      source = QStringLiteral("key-file");
      consoleLine(QStringLiteral(
          "⚠️ [ConcealedContent] The secret store refused the content key; keeping it in a key "
          "file readable only by this user"));
    } else {
      consoleLine(QStringLiteral("❌ [ConcealedContent] Could not keep the content key: ") + error);
      return false;
    }
  } else {
    // No secret store (or locked): fall back to the key file.
    QString error;
    if (QFile::exists(keyFilePath)) {
      if (!readKeyFile(keyFilePath, &key, &error)) {
        consoleLine(QStringLiteral("⚠️ [ConcealedContent] Key file unreadable: ") + error);
        return false;
      }
    } else {
      key.resize(crypto_secretbox_KEYBYTES);
      crypto_secretbox_keygen(reinterpret_cast<unsigned char*>(key.data()));
      // A key that cannot be kept is not used: rows sealed with it would be unreadable after a
      // restart.
      if (!writeKeyFile(keyFilePath, key, &error)) {
        consoleLine(QStringLiteral("❌ [ConcealedContent] Could not write the key file: ") + error);
        return false;
      }
    }
    source = QStringLiteral("key-file");
    consoleLine(
        QStringLiteral("⚠️ [ConcealedContent] No secret store available (") +
        stored.errorString +
        QStringLiteral("); the content key is kept in a key file readable only by this user"));
  }
  QMutexLocker lock(&mutex_);
  key_ = key;
  previousKeys_ = previousKeys;
  source_ = source;
  return true;
}

// Fills key only on success; on failure error holds the reason and key is unchanged.
bool ConcealedContentCipher::readKeyFile(const QString& path, QByteArray* key, QString* error) {
  // O_NOFOLLOW makes the open fail if the last path component is a symbolic link.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    *error = QString::fromLocal8Bit(strerror(errno));
    return false;
  }
  struct stat info {};
  // The checks use the open descriptor, not the path, so they describe the very file that is read
  // below.
  if (fstat(fd, &info) != 0 || info.st_uid != getuid() || !S_ISREG(info.st_mode)) {
    ::close(fd);
    *error = QStringLiteral("key file is not a regular file owned by this user");
    return false;
  }
  // Drops group and other access from a file that has any, for example 0644 becomes 0600. A failed
  // fchmod does not stop the read.
  if (info.st_mode & (S_IRWXG | S_IRWXO)) fchmod(fd, S_IRUSR | S_IWUSR);
  // One byte more than the 32-byte key, so a longer file shows up as a read of 33 and is rejected
  // like a short one.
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
  // O_EXCL refuses an existing file, so a key already on disk is never overwritten; the mode
  // applies from creation on.
  const int fd = ::open(QFile::encodeName(path).constData(),
                        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd < 0) {
    *error = QString::fromLocal8Bit(strerror(errno));
    return false;
  }
  // A short write counts as failure, and fsync has to succeed before the key is reported as kept.
  const bool ok = ::write(fd, key.constData(), size_t(key.size())) == key.size() && fsync(fd) == 0;
  ::close(fd);
  if (!ok) {
    *error = QStringLiteral("could not write the key file");
    // A partial file left behind would fail the size check in readKeyFile on the next load.
    QFile::remove(path);
  }
  return ok;
}

// The result is 44 bytes longer than the input: 4 magic, 24 nonce and 16 authentication bytes. Ten
// bytes of text give 54, and empty text gives 44.
std::optional<QByteArray> ConcealedContentCipher::seal(const QByteArray& plain) const {
  QMutexLocker lock(&mutex_);
  if (key_.isEmpty()) return std::nullopt;
  QByteArray out(
      kMagic.size() + crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(),
      Qt::Uninitialized);
  memcpy(out.data(), kMagic.constData(), size_t(kMagic.size()));
  auto* nonce = reinterpret_cast<unsigned char*>(out.data() + kMagic.size());
  // A fresh nonce for each call is required, since secretbox must not reuse one under the same
  // key. Sealing the same text twice therefore gives different bytes.
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                        reinterpret_cast<const unsigned char*>(plain.constData()),
                        quint64(plain.size()), nonce,
                        reinterpret_cast<const unsigned char*>(key_.constData()));
  return out;
}

std::optional<QByteArray> ConcealedContentCipher::open(const QByteArray& sealed) const {
  // This check must come before the size arithmetic below; it guarantees that the nonce and the
  // authentication bytes are present, so no length goes negative.
  if (!isSealed(sealed)) return std::nullopt;
  QMutexLocker lock(&mutex_);
  if (key_.isEmpty()) return std::nullopt;
  const auto* nonce = reinterpret_cast<const unsigned char*>(sealed.constData() + kMagic.size());
  const auto* box = nonce + crypto_secretbox_NONCEBYTES;
  const qsizetype boxSize = sealed.size() - kMagic.size() - crypto_secretbox_NONCEBYTES;
  // A sealed value of 54 bytes has a box of 26 and so 10 bytes of text.
  QByteArray plain(boxSize - crypto_secretbox_MACBYTES, Qt::Uninitialized);
  // The current key is tried first, then the older ones; a key that does not authenticate the box
  // just moves on to the next.
  QList<QByteArray> keys = {key_};
  keys += previousKeys_;
  for (const QByteArray& key : keys) {
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), box,
                                   quint64(boxSize), nonce,
                                   reinterpret_cast<const unsigned char*>(key.constData())) == 0)
      return plain;
  }
  return std::nullopt;
}

// Tests length and prefix only, without a key, so true does not mean that open() will succeed.
bool ConcealedContentCipher::isSealed(const QByteArray& value) {
  return value.size() >= kMagic.size() + crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES &&
         value.startsWith(kMagic);
}
