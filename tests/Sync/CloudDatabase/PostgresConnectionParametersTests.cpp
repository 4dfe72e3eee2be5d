// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "Base/UserDefaults.h"
#include "Base/Settings.h"
#include "Diagnostics/DebugLogger.h"
#include "Support/Fakes/MemorySecretStore.h"
#include "Support/TestEnvironment.h"
#include "Sync/CloudDatabase/CloudDatabase.h"
#include "Sync/CloudDatabase/CloudDatabaseFactory.h"
#include "Sync/CloudDatabase/EmbeddedCloudDatabase.h"
#include "Sync/CloudDatabase/PostgresConnectionParameters.h"

namespace {

struct ConnectionCase {
  const char* text;
  bool local;
  const char* sslmode;  // expected value, nullptr: none given
};

TEST(PostgresConnectionParameters, RemoteHostsAlwaysVerifyTheServerCertificate) {
  const ConnectionCase cases[] = {
      {"host=/run/zelkora dbname=zelkora user=alice", true, nullptr},
      {"host=localhost sslmode=disable", true, "disable"},
      {"host=127.0.0.1 port=5433", true, nullptr},
      {"postgresql://alice@[::1]/zelkora", true, nullptr},
      {"host=127.8.9.10", true, nullptr},
      {"host=::ffff:127.0.0.1", true, nullptr},
      {"host=128.0.0.1", false, "verify-full"},
      {"host=::2", false, "verify-full"},
      {"postgresql://alice@db.example.org/zelkora", false, "verify-full"},
      {"host=db.example.org sslmode=disable", false, "verify-full"},
      {"postgresql://alice@db.example.org/zelkora?sslmode=require", false, "verify-full"},
      // A numeric address is where libpq goes, whatever the host name says.
      {"host=localhost hostaddr=192.0.2.7", false, "verify-full"},
      // One remote entry in a host list is enough.
      {"host=/run/zelkora,db.example.org", false, "verify-full"},
  };
  for (const ConnectionCase& c : cases) {
    SCOPED_TRACE(c.text);
    QString error;
    const auto parameters =
        PostgresConnectionParameters::fromConnectionString(QString::fromUtf8(c.text), &error);
    ASSERT_TRUE(parameters.has_value()) << error.toStdString();
    EXPECT_EQ(parameters->isLocal(), c.local);
    EXPECT_EQ(parameters->value("sslmode"), c.sslmode ? QByteArray(c.sslmode) : QByteArray());
    EXPECT_EQ(parameters->value("client_encoding"), QByteArray("UTF8"));
    EXPECT_EQ(parameters->value("connect_timeout"), QByteArray("10"));
    EXPECT_TRUE(parameters->value("password").isNull());
  }
}

TEST(PostgresConnectionParameters, PasswordsStayOutOfTheConnectionString) {
  for (const char* text : {"postgresql://alice:s3cret-pw@db.example.org/zelkora",
                           "host=db.example.org password=s3cret-pw user=alice"}) {
    SCOPED_TRACE(text);
    QString error;
    EXPECT_FALSE(
        PostgresConnectionParameters::fromConnectionString(QString::fromUtf8(text), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("keyring")));
    EXPECT_FALSE(error.contains(QStringLiteral("s3cret")));
  }
  for (const char* text : {"", "   ", "host='unterminated", "postgresql://[::1"}) {
    SCOPED_TRACE(text);
    QString error;
    EXPECT_FALSE(
        PostgresConnectionParameters::fromConnectionString(QString::fromUtf8(text), &error));
    EXPECT_FALSE(error.isEmpty());
  }

  // The keyring's password is handed to libpq as its own value, never shown.
  QString error;
  auto parameters = PostgresConnectionParameters::fromConnectionString(
      QStringLiteral("host=/run/zelkora user=alice dbname=zelkora application_name=mine"), &error);
  ASSERT_TRUE(parameters.has_value());
  parameters->setPassword("pw with spaces ' and = signs");
  EXPECT_EQ(parameters->value("password"), QByteArray("pw with spaces ' and = signs"));
  EXPECT_EQ(parameters->value("application_name"), QByteArray("mine"));
  EXPECT_EQ(parameters->description(), QStringLiteral("alice@/run/zelkora/zelkora"));
  EXPECT_EQ(parameters->keywords().size(), parameters->values().size());
  parameters->setPassword({});
  EXPECT_TRUE(parameters->value("password").isNull());
}

// Restores an environment variable when the test ends.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const QByteArray& value)
      : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
    if (value.isNull())
      qunsetenv(name);
    else
      qputenv(name, value);
  }
  ~ScopedVariable() {
    if (had_)
      qputenv(name_, old_);
    else
      qunsetenv(name_);
  }

 private:
  const char* name_;
  bool had_;
  QByteArray old_;
};

TEST(PostgresConnectionParameters, AServiceThatNamesARemoteHostIsVerifiedToo) {
  const QDir folder(TestEnvironment::home() + QStringLiteral("/pg-services"));
  ASSERT_TRUE(folder.mkpath(QStringLiteral("system")));
  const auto write = [](const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
  };
  write(folder.filePath(QStringLiteral("user.conf")),
        "# the user's services\n[remote]\nhost=db.example.org\nsslmode=disable\ndbname=zelkora\n"
        "[local]\nhost=/run/zelkora\n[by-address]\nhost=localhost\nhostaddr=192.0.2.7\n");
  write(folder.filePath(QStringLiteral("system/pg_service.conf")),
        "[site]\nhost=db.example.org\n[local]\nhost=db.example.org\n");
  ScopedVariable userFile("PGSERVICEFILE", folder.filePath(QStringLiteral("user.conf")).toUtf8());
  ScopedVariable systemFolder("PGSYSCONFDIR", folder.filePath(QStringLiteral("system")).toUtf8());
  ScopedVariable noHost("PGHOST", QByteArray());
  ScopedVariable noAddress("PGHOSTADDR", QByteArray());

  struct ServiceCase {
    const char* text;
    const char* environmentService;  // PGSERVICE, nullptr: unset
    bool local;
  };
  const ServiceCase cases[] = {
      {"service=remote user=alice", nullptr, false},
      {"service=by-address", nullptr, false},
      // Only the system file defines it.
      {"service=site", nullptr, false},
      // The user's definition is the one used, not the system's.
      {"service=local", nullptr, true},
      // What the text gives wins over the service.
      {"service=remote host=/run/zelkora", nullptr, true},
      {"dbname=zelkora user=alice", "remote", false},
      {"dbname=zelkora user=alice", "local", true},
  };
  for (const ServiceCase& c : cases) {
    SCOPED_TRACE(std::string(c.text) +
                 " PGSERVICE=" + (c.environmentService ? c.environmentService : "(unset)"));
    ScopedVariable service("PGSERVICE",
                           c.environmentService ? QByteArray(c.environmentService) : QByteArray());
    QString error;
    const auto parameters =
        PostgresConnectionParameters::fromConnectionString(QString::fromUtf8(c.text), &error);
    ASSERT_TRUE(parameters.has_value()) << error.toStdString();
    EXPECT_EQ(parameters->isLocal(), c.local);
    EXPECT_EQ(parameters->value("sslmode"), c.local ? QByteArray() : QByteArray("verify-full"));
  }

  // A service that no file defines is refused with its name.
  ScopedVariable service("PGSERVICE", QByteArray());
  QString error;
  EXPECT_FALSE(PostgresConnectionParameters::fromConnectionString(
      QStringLiteral("service=nowhere user=alice"), &error));
  EXPECT_TRUE(error.contains(QStringLiteral("\"nowhere\""))) << error.toStdString();
}

TEST(CloudDatabaseFactory, SettingsChooseTheBackend) {
  MemorySecretStore secrets;
  SecretStore::setShared(&secrets);
  UserDefaults& defaults = UserDefaults::standard();
  const QString container = TestEnvironment::home() + QStringLiteral("/chosen-container");
  defaults.set(Settings::cloudContainerPath.key(), container);

  // No connection string: the embedded container in the configured folder.
  EXPECT_EQ(CloudDatabaseFactory::configuredBackend(), CloudDatabaseFactory::Backend::Embedded);
  bool done = false;
  std::optional<CloudError> openError;
  auto embedded = CloudDatabaseFactory::make([&](std::optional<CloudError> error) {
    openError = error;
    done = true;
  });
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return done; }, 15000));
  EXPECT_FALSE(openError.has_value());
  EXPECT_EQ(embedded->backendName(), QStringLiteral("embedded"));
  EXPECT_TRUE(QFileInfo::exists(container + QStringLiteral("/CloudDatabase.sqlite")));

  // A connection string: the server, reached with the keyring's password. Nothing listens on
  // this socket folder, so opening reports the unreachable server: the log says so without the
  // server's folder, database or user.
  QStringList logged;
  DebugLogger::setSink([&logged](const DebugLogger::Record& record) { logged << record.text; });
  defaults.set(Settings::cloudDatabaseURL.key(),
               QStringLiteral("host=%1/zkmark-no-server dbname=zkmarkdb user=zkmarkuser")
                   .arg(TestEnvironment::home()));
  EXPECT_EQ(CloudDatabaseFactory::configuredBackend(), CloudDatabaseFactory::Backend::Postgres);
  done = false;
  auto server = CloudDatabaseFactory::make([&](std::optional<CloudError> error) {
    openError = error;
    done = true;
  });
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return done; }, 15000));
  EXPECT_EQ(server->backendName(), QStringLiteral("postgres"));
  ASSERT_TRUE(openError.has_value());
  EXPECT_EQ(openError->code, CloudError::NetworkUnavailable);
  EXPECT_GE(secrets.callCount(), 1);
  DebugLogger::setSink({});
  ASSERT_FALSE(logged.isEmpty());
  EXPECT_FALSE(logged.join('\n').contains(QStringLiteral("zkmark"))) << logged.join('\n').toStdString();

  // Blank text counts as none.
  defaults.set(Settings::cloudDatabaseURL.key(), QStringLiteral("  "));
  EXPECT_EQ(CloudDatabaseFactory::configuredBackend(), CloudDatabaseFactory::Backend::Embedded);
  server.reset();
  embedded.reset();
  SecretStore::setShared(nullptr);
  // The settings are the process's own: later tests read the defaults again.
  defaults.remove(Settings::cloudContainerPath.key());
  defaults.remove(Settings::cloudDatabaseURL.key());
}

}  // namespace
