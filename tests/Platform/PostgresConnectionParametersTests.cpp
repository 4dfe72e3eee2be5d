#include <gtest/gtest.h>

#include <QFileInfo>

#include "Platform/CloudDatabase.h"
#include "Platform/Linux/CloudDatabaseFactory.h"
#include "Platform/Linux/EmbeddedCloudDatabase.h"
#include "Platform/Linux/PostgresConnectionParameters.h"
#include "Platform/Memory/SecretStoreMemory.h"
#include "Platform/UserDefaults.h"
#include "Support/TestEnvironment.h"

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

TEST(CloudDatabaseFactory, SettingsChooseTheBackend) {
  SecretStoreMemory secrets;
  SecretStore::setShared(&secrets);
  UserDefaults& defaults = UserDefaults::standard();
  const QString container = TestEnvironment::home() + QStringLiteral("/chosen-container");
  defaults.set(CloudDatabase::containerPathKey(), container);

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
  // this socket folder, so opening reports the unreachable server.
  defaults.set(
      CloudDatabase::databaseURLKey(),
      QStringLiteral("host=%1/no-server dbname=zelkora user=alice").arg(TestEnvironment::home()));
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

  // Blank text counts as none.
  defaults.set(CloudDatabase::databaseURLKey(), QStringLiteral("  "));
  EXPECT_EQ(CloudDatabaseFactory::configuredBackend(), CloudDatabaseFactory::Backend::Embedded);
  server.reset();
  embedded.reset();
  SecretStore::setShared(nullptr);
}

}  // namespace
