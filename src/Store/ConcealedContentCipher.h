// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

class SecretStore;

// Encrypts the payload of concealed (password-manager) items at rest with libsodium's
// secretbox. The key is the user's, kept in the secret store; where no secret store answers it is
// kept in a key file (mode 0600) in the product folder, with a logged warning.
//
// The program asks for the key with requestKey(), on a worker thread: a secret store that
// prompts or is slow never holds up the main thread. Until the answer is in, isKeyPending() is
// true and nothing can be sealed or opened; whenKeySettled() tells the waiting parts.
class ConcealedContentCipher {
 public:
  static constexpr const char* kSecretService = "com.brellow.Zelkora.concealed";
  static constexpr const char* kSecretAccount = "contentKey";
  static constexpr const char* kKeyFileName = "ConcealedContent.key";

  static ConcealedContentCipher& shared();

  // Loads or creates the key, waiting for the secret store on the calling thread. Later calls
  // return the loaded state at once.
  bool loadKey(SecretStore& store, const QString& keyFolder);
  // Starts loading the key on a worker thread, through `store` (the shared secret store when
  // null) into `keyFolder` (the product folder when empty). Returns at once; nothing happens
  // while a key is loaded or a request runs.
  void requestKey(SecretStore* store = nullptr, const QString& keyFolder = QString());
  // True when a key is loaded. Never waits for a request that runs. Only when no request was
  // ever made (tools and tests without a store), on the main thread, the key is loaded
  // here and now.
  bool ensureKey();
  bool hasKey() const;
  // A request runs and no key is loaded yet.
  bool isKeyPending() const;
  // Runs `work` on the main thread once no request is pending any more (with or without a key):
  // at the main loop's next turn when none is pending now. Skipped when `context` is gone.
  void whenKeySettled(QObject* context, std::function<void()> work);
  // The program quits while the secret store has not answered: takes the key of the key file
  // (made when there is none), as when the store does not answer at all, so that what waits can
  // be sealed. The store's late answer is not used in this run; the next launch reads both keys.
  // False when no request is pending or the key file cannot be used.
  bool settlePendingWithKeyFile();
  // Where the key came from: "secret-store", "key-file" or empty.
  QString keySource() const;
  // Forgets the loaded key and any request, after waiting for a running one (tests).
  void reset();

  // "ZKC1" + nonce + box. nullopt when no key is loaded.
  std::optional<QByteArray> seal(const QByteArray& plain) const;
  // nullopt when `sealed` is not ours or does not authenticate under the loaded key.
  std::optional<QByteArray> open(const QByteArray& sealed) const;
  static bool isSealed(const QByteArray& value);

 private:
  enum class Request { none, pending, settled };

  ConcealedContentCipher() = default;
  bool readKeyFile(const QString& path, QByteArray* key, QString* error);
  bool writeKeyFile(const QString& path, const QByteArray& key, QString* error);
  // The key of the key file at `path`, or a new key (`*created`) when there is none; false when
  // the file is there but cannot be read.
  bool keyFileKeyOrNewKey(const QString& path, QByteArray* key, bool* created);
  void finishRequest();

  // Held while the key file and the secret store entry are decided, so that a key file made at
  // termination is never removed by a worker that decides at the same moment.
  QMutex keyFileMutex_;
  std::thread worker_;
  Request request_ = Request::none;
  QString requestFolder_;
  struct SettledCallback {
    QPointer<QObject> context;
    bool hasContext = false;
    std::function<void()> work;
  };
  std::vector<SettledCallback> settledCallbacks_;

  mutable QMutex mutex_;
  QByteArray key_;
  // Earlier keys still able to open rows (a key file left from a time without a secret store).
  QList<QByteArray> previousKeys_;
  QString source_;
};
