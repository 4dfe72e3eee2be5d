// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <memory>
#include <vector>

#include "Base/UserDefaults.h"
#include "Platform/Linux/DBus/SecretServiceProcess.h"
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
                  {QStringLiteral("--config-file=") + TestEnvironment::busConfig(),
                   QStringLiteral("--nofork"),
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

  ~SecretServiceSession() { stop(); }

  void stop() {
    for (auto* process : {keyring_.get(), bus_.get()}) {
      if (!process) continue;
      process->terminate();
      if (!process->waitForFinished(3000)) process->kill();
    }
    // The bus address this session set goes with its bus.
    if (bus_) qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    keyring_.reset();
    bus_.reset();
  }

 private:
  std::unique_ptr<QProcess> bus_;
  std::unique_ptr<QProcess> keyring_;
};

bool mapsLibsecret() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  return !maps.open(QIODevice::ReadOnly) || maps.readAll().contains("/libsecret-1.so");
}


// Writes an executable shell script.
void writeScript(const QString& path, const QByteArray& body) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("#!/bin/sh\n" + body + "\n");
  file.close();
  file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

}  // namespace

TEST(SecretService, EntriesAreWrittenReadAndRemovedAndMissingOnesAreNotFound) {
  if (QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon")).isEmpty())
    GTEST_SKIP() << "gnome-keyring is not installed";
  ASSERT_FALSE(qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"));
  SecretServiceSession session;
  QString error;
  ASSERT_TRUE(session.start(&error)) << error.toStdString();

  SecretServiceProcess store;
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
  manager.applyBackupConsent(true);
  EXPECT_FALSE(manager.isConsentRetryPending());
  EXPECT_TRUE(store
                  .read(QLatin1String(SettingsSyncManager::secretStoreService),
                        QLatin1String(SettingsSyncManager::secretStoreAccount))
                  .data.contains("444"));
  manager.applyBackupConsent(false);
  EXPECT_EQ(store
                .read(QLatin1String(SettingsSyncManager::secretStoreService),
                      QLatin1String(SettingsSyncManager::secretStoreAccount))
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

  // Each call connects afresh: a keyring started again (with the same keyring file) is found
  // without anything of this process knowing of the first one.
  ASSERT_TRUE(store.write(service, account, "kept over a restart").ok());
  session.stop();
  ASSERT_TRUE(session.start(&error)) << error.toStdString();
  const SecretStore::Result again = store.read(service, account);
  ASSERT_TRUE(again.ok()) << again.errorString.toStdString();
  EXPECT_EQ(again.data, QByteArray("kept over a restart"));
  EXPECT_TRUE(store.remove(service, account).ok());

  // libsecret was loaded by the keyring's processes only (this test program links GIO itself).
  EXPECT_FALSE(mapsLibsecret());
  EXPECT_TRUE(TestEnvironment::childProcesses(QStringLiteral("zelkora-keyring")).isEmpty());
}

// A keyring process that fails in any way gives `unavailable` with a text that says so, never a
// hang, and is not left behind. The cases stand in for a helper that is not installed, crashes
// in libsecret, answers nonsense, or waits for a service that never answers. The scripts answer
// on their standard input, the connection; those that answer and end take their request first,
// as the real helper does (one that ended before the request was sent would be a helper that
// ended without an answer, whatever it wrote).
TEST(SecretService, AKeyringProcessThatFailsGivesUnavailable) {
  using Status = SecretStore::Status;
  const QString notAnswered = QStringLiteral("The keyring helper ended without an answer");
  const QString notUnderstood = QStringLiteral("The keyring helper's answer was not understood");
  enum Operation { read, write, remove };
  struct Case {
    const char* name;
    const char* script;  // nullptr: the program is missing
    Operation operation;
    Status status;
    QString error;
    QByteArray data;
  };
  const std::vector<Case> cases = {
      {"reads", "cat >/dev/null; printf 'ok 6\\nsecret' >&0", read, Status::ok, {}, "secret"},
      {"reads an empty secret", "cat >/dev/null; printf 'ok 0\\n' >&0", read, Status::ok, {}, {}},
      {"writes", "cat >/dev/null; printf 'ok 0\\n' >&0", write, Status::ok, {}, {}},
      {"finds nothing",
       "cat >/dev/null; printf 'notfound\\n' >&0",
       remove,
       Status::notFound,
       QStringLiteral("No such entry in the secret service"),
       {}},
      {"the service refuses",
       "cat >/dev/null; printf 'error 21\\nCannot create an item' >&0",
       write,
       Status::unavailable,
       QStringLiteral("Cannot create an item"),
       {}},
      {"missing",
       nullptr,
       read,
       Status::unavailable,
       QStringLiteral("The keyring helper could not be started: No such file or directory"),
       {}},
      {"crashes", "kill -SEGV $$", read, Status::unavailable, notAnswered, {}},
      {"ends without an answer", "exit 0", write, Status::unavailable, notAnswered, {}},
      {"crashes while answering",
       "cat >/dev/null; printf 'ok 9\\nsec' >&0; kill -SEGV $$",
       read,
       Status::unavailable,
       notUnderstood,
       {}},
      {"answers garbage",
       "echo garbage >&0; exec sleep 60",
       read,
       Status::unavailable,
       notUnderstood,
       {}},
      {"answers a first line without end",
       "exec cat /dev/zero >&0",
       read,
       Status::unavailable,
       notUnderstood,
       {}},
      {"answers more than it counts",
       "printf 'ok 2\\nabcd' >&0; exec sleep 60",
       read,
       Status::unavailable,
       notUnderstood,
       {}},
      {"answers a count too large",
       "printf 'ok 999999999\\n' >&0; exec cat /dev/zero >&0",
       read,
       Status::unavailable,
       notUnderstood,
       {}},
      {"answers a count with a sign",
       "printf 'ok -1\\n' >&0; exec sleep 60",
       read,
       Status::unavailable,
       notUnderstood,
       {}},
      {"answers a secret to a write",
       "cat >/dev/null; printf 'ok 2\\nab' >&0",
       write,
       Status::unavailable,
       notUnderstood,
       {}},
      {"answers an error text that is no UTF-8",
       "cat >/dev/null; printf 'error 2\\n\\377\\376' >&0",
       read,
       Status::unavailable,
       notUnderstood,
       {}},
      {"never answers",
       "exec sleep 60",
       read,
       Status::unavailable,
       QStringLiteral("The secret service did not answer in time"),
       {}},
      {"never reads a large secret",
       "exec sleep 60",
       write,
       Status::unavailable,
       QStringLiteral("The secret service did not answer in time"),
       {}},
  };
  const QString service = QStringLiteral("com.brellow.Zelkora.test");
  const QString account = QStringLiteral("entry");
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString folder = TestEnvironment::home() + QStringLiteral("/keyrings/%1").arg(++index);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/fake-keyring");
    if (c.script) writeScript(path, c.script);
    // The cases that never answer wait out a short limit; the others are given time enough for a
    // loaded machine to start the script.
    SecretServiceProcess store(path, QByteArray(c.name).startsWith("never") ? 1500 : 15000);
    // A secret larger than the connection holds at once: the helper must take it.
    const QByteArray secret =
        QByteArray(QByteArray(c.name).startsWith("never reads") ? 4 << 20 : 16, 's');
    const SecretStore::Result result = c.operation == read ? store.read(service, account)
                                       : c.operation == write
                                           ? store.write(service, account, secret)
                                           : store.remove(service, account);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.errorString, c.error);
    EXPECT_EQ(result.data, c.data);
    for (const char* name : {"fake-keyring", "sleep", "cat"})
      EXPECT_TRUE(TestEnvironment::childProcesses(QLatin1String(name)).isEmpty()) << name;
  }
}

// The secret reaches the keyring process on its connection only: never on its command line or
// in its environment. The request is what the process reads.
TEST(SecretService, TheSecretGoesOverTheConnectionOnly) {
  const QString folder = TestEnvironment::home() + QStringLiteral("/keyring-request");
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString path = folder + QStringLiteral("/fake-keyring");
  writeScript(path, QStringLiteral("head -c 100 <&0 >'%1/request'\n"
                                   "printf '%s\\n' \"$0\" \"$@\" >'%1/arguments'\n"
                                   "env >'%1/environment'\n"
                                   "printf 'ok 0\\n' >&0")
                        .arg(folder)
                        .toUtf8());
  SecretServiceProcess store(path, 5000);
  const QByteArray secret = "s3cret-of-the-request";
  ASSERT_TRUE(
      store.write(QStringLiteral("the-service"), QStringLiteral("the-account"), secret).ok());
  const auto bytes = [&](const char* name) {
    QFile file(folder + QLatin1Char('/') + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable");
  };
  const QByteArray request = bytes("request");
  EXPECT_TRUE(request.endsWith("the-servicethe-account" + secret)) << request.toStdString();
  EXPECT_FALSE(bytes("arguments").contains(secret));
  EXPECT_FALSE(bytes("environment").contains(secret));
  // It finds the session bus where the program does.
  if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
    EXPECT_TRUE(bytes("environment")
                    .contains("DBUS_SESSION_BUS_ADDRESS=" + qgetenv("DBUS_SESSION_BUS_ADDRESS")));
  }
}
