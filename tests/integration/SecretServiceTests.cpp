// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <memory>

#include "Base/UserDefaults.h"
#include "Platform/Linux/SecretStoreLibsecret.h"
#include "Store/ConcealedContentCipher.h"
#include "Store/SettingsSyncManager.h"
#include "Support/Fakes/MemoryDefaultsStorage.h"
#include "Support/TestEnvironment.h"

namespace {

// A private session bus (when the test runs outside one) and an unlocked gnome-keyring on it.
class SecretServiceSession {
 public:
  bool start(QString* error) {
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
      bus_ = std::make_unique<QProcess>();
      bus_->start(QStringLiteral("dbus-daemon"),
                  {QStringLiteral("--session"), QStringLiteral("--nofork"),
                   QStringLiteral("--print-address=1")});
      if (!bus_->waitForStarted(5000) ||
          !TestEnvironment::waitUntil([&] { return bus_->canReadLine(); }, 5000)) {
        *error = QStringLiteral("no session bus");
        return false;
      }
      qputenv("DBUS_SESSION_BUS_ADDRESS", bus_->readLine().trimmed());
    }
    keyring_ = std::make_unique<QProcess>();
    keyring_->start(QStringLiteral("gnome-keyring-daemon"),
                    {QStringLiteral("--unlock"), QStringLiteral("--components=secrets"),
                     QStringLiteral("--foreground")});
    if (!keyring_->waitForStarted(5000)) {
      *error = QStringLiteral("gnome-keyring-daemon did not start");
      return false;
    }
    keyring_->write("zelkora-test-password");
    keyring_->closeWriteChannel();
    // Ready once the daemon owns the Secret Service name.
    const bool owned = TestEnvironment::waitUntil(
        [] {
          QProcess check;
          check.start(QStringLiteral("dbus-send"),
                      {QStringLiteral("--session"), QStringLiteral("--print-reply"),
                       QStringLiteral("--dest=org.freedesktop.DBus"),
                       QStringLiteral("/org/freedesktop/DBus"),
                       QStringLiteral("org.freedesktop.DBus.NameHasOwner"),
                       QStringLiteral("string:org.freedesktop.secrets")});
          check.waitForFinished(2000);
          return check.readAllStandardOutput().contains("boolean true");
        },
        10000);
    if (!owned) *error = QStringLiteral("the Secret Service did not appear on the bus");
    return owned;
  }

  ~SecretServiceSession() {
    // The process's connection belongs to this daemon; the next session starts another.
    SecretStoreLibsecret::disconnect();
    for (auto* process : {keyring_.get(), bus_.get()}) {
      if (!process) continue;
      process->terminate();
      if (!process->waitForFinished(3000)) process->kill();
    }
  }

 private:
  std::unique_ptr<QProcess> bus_;
  std::unique_ptr<QProcess> keyring_;
};

}  // namespace

TEST(SecretService, EntriesAreWrittenReadAndRemovedAndMissingOnesAreNotFound) {
  if (QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon")).isEmpty())
    GTEST_SKIP() << "gnome-keyring is not installed";
  ASSERT_FALSE(qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"));
  SecretServiceSession session;
  QString error;
  ASSERT_TRUE(session.start(&error)) << error.toStdString();

  SecretStoreLibsecret store;
  const QString service = QStringLiteral("com.brellow.Zelkora.test");
  const QString account = QStringLiteral("entry");
  EXPECT_EQ(store.read(service, account).status, SecretStore::Status::notFound);
  const QByteArray secret("\x00\x01binary secret\xff", 16);
  const SecretStore::Result written = store.write(service, account, secret);
  ASSERT_TRUE(written.ok()) << written.errorString.toStdString();
  const SecretStore::Result read = store.read(service, account);
  ASSERT_TRUE(read.ok()) << read.errorString.toStdString();
  EXPECT_EQ(read.data, secret);
  EXPECT_TRUE(store.remove(service, account).ok());
  EXPECT_EQ(store.read(service, account).status, SecretStore::Status::notFound);

  // Entries stored by other means: what earlier versions of the program wrote (base64 text of
  // type "base64") reads as the original bytes, a password typed in with secret-tool ("plaintext")
  // as it stands; a removal takes every item of the entry.
  struct Stored {
    const char* type;
    QByteArray text;
    QByteArray expected;
  };
  for (const Stored& stored : {Stored{"base64", QByteArray("\x00\x01key\xff", 6).toBase64(),
                                      QByteArray("\x00\x01key\xff", 6)},
                               Stored{"plaintext", "typed p@ss word", "typed p@ss word"}}) {
    QProcess tool;
    tool.start(QStringLiteral("secret-tool"),
               {QStringLiteral("store"), QStringLiteral("--label=stored elsewhere"),
                QStringLiteral("server"), service, QStringLiteral("user"), account,
                QStringLiteral("type"), QString::fromLatin1(stored.type)});
    ASSERT_TRUE(tool.waitForStarted(5000)) << "secret-tool is not installed";
    tool.write(stored.text);
    tool.closeWriteChannel();
    ASSERT_TRUE(TestEnvironment::waitForProcess(tool));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    const SecretStore::Result found = store.read(service, account);
    ASSERT_TRUE(found.ok()) << stored.type << ": " << found.errorString.toStdString();
    EXPECT_EQ(found.data, stored.expected) << stored.type;
    EXPECT_TRUE(store.remove(service, account).ok());
    EXPECT_EQ(store.read(service, account).status, SecretStore::Status::notFound);
  }

  // The settings backup and the content key through the real service.
  UserDefaults defaults(std::make_unique<MemoryDefaultsStorage>());
  UserDefaults::setStandard(&defaults);
  SettingsSyncManager manager(defaults, store);
  manager.start();
  defaults.set(QStringLiteral("popoverHeight"), qint64(444));
  manager.applyKeychainConsent(true);
  EXPECT_FALSE(manager.isConsentRetryPending());
  EXPECT_TRUE(store
                  .read(QLatin1String(SettingsSyncManager::keychainService),
                        QLatin1String(SettingsSyncManager::keychainAccount))
                  .data.contains("444"));
  manager.applyKeychainConsent(false);
  EXPECT_EQ(store
                .read(QLatin1String(SettingsSyncManager::keychainService),
                      QLatin1String(SettingsSyncManager::keychainAccount))
                .status,
            SecretStore::Status::notFound);

  ConcealedContentCipher& cipher = ConcealedContentCipher::shared();
  ASSERT_TRUE(
      cipher.loadKey(store, QDir(TestEnvironment::home()).filePath(QStringLiteral("keys"))));
  EXPECT_EQ(cipher.keySource(), QStringLiteral("secret-store"));
  const std::optional<QByteArray> sealed = cipher.seal("payload");
  ASSERT_TRUE(sealed);
  EXPECT_EQ(cipher.open(*sealed), QByteArray("payload"));
  EXPECT_FALSE(QFile::exists(
      QDir(TestEnvironment::home()).filePath(QStringLiteral("keys/ConcealedContent.key"))));
  UserDefaults::setStandard(nullptr);
}
