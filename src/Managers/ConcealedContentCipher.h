#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>
#include <optional>

class SecretStore;

// Encrypts the payload of concealed (password-manager) items at rest with libsodium's
// secretbox. The key is the user's, kept in the secret store; where no secret store answers it is
// kept in a key file (mode 0600) in the product folder, with a logged warning.
class ConcealedContentCipher {
 public:
  static constexpr const char* kSecretService = "com.brellow.Zelkora.concealed";
  static constexpr const char* kSecretAccount = "contentKey";
  static constexpr const char* kKeyFileName = "ConcealedContent.key";

  static ConcealedContentCipher& shared();

  // Loads or creates the key (main thread). Later calls return the loaded state at once.
  bool loadKey(SecretStore& store, const QString& keyFolder);
  // Loads the key through the shared secret store into the product folder when not loaded yet
  // (main thread only; elsewhere it only reports whether a key is loaded).
  bool ensureKey();
  bool hasKey() const;
  // Where the key came from: "secret-store", "key-file" or empty.
  QString keySource() const;
  // Forgets the loaded key (tests).
  void reset();

  // "ZKC1" + nonce + box. nullopt when no key is loaded.
  std::optional<QByteArray> seal(const QByteArray& plain) const;
  // nullopt when `sealed` is not ours or does not authenticate under the loaded key.
  std::optional<QByteArray> open(const QByteArray& sealed) const;
  static bool isSealed(const QByteArray& value);

 private:
  ConcealedContentCipher() = default;
  bool readKeyFile(const QString& path, QByteArray* key, QString* error);
  bool writeKeyFile(const QString& path, const QByteArray& key, QString* error);

  mutable QMutex mutex_;
  QByteArray key_;
  // Earlier keys still able to open rows (a key file left from a time without a secret store).
  QList<QByteArray> previousKeys_;
  QString source_;
};
