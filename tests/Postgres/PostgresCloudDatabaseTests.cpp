// SPDX-License-Identifier: GPL-3.0-or-later
// The cloud database on a real PostgreSQL server. scripts/postgres-test-server starts one and
// exports its connection strings and the test roles' passwords (ZELKORA_TEST_PG_*); without
// them these tests are skipped. Every test works in a container of its own, so they can run
// side by side on one server. The behaviour every backend shares is in
// tests/Platform/CloudDatabaseBehaviour.h; the tests below are the server's own.
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <QProcess>
#include <QSignalSpy>
#include <QTimer>
#include <QUuid>
#include <condition_variable>
#include <mutex>

#include "Base/Clock.h"
#include "Base/Dispatch.h"
#include "Platform/Linux/DBus/SecretServiceProcess.h"
#include "Support/CloudDatabaseBehaviour.h"
#include "Support/Fakes/MemoryClock.h"
#include "Support/Fakes/MemorySecretStore.h"
#include "Support/TestEnvironment.h"
#include "Sync/CloudDatabase/CloudDatabase.h"
#include "Sync/CloudDatabase/PostgresCloudDatabase.h"

namespace cloudtest {
namespace {

// A login split in two: the connection string goes into the database's options, while the password
// travels through a secret store. A string that carries the password itself is refused, as the
// "password in the string" case below expects.
struct Role {
  QString url;
  QByteArray password;
};

struct Server {
  Role first;
  Role second;
  QString adminUrl;
};

// The first URL alone decides whether there is a server. The other variables may be unset and then
// come back empty, so a test that depends on the second role or the administrator asserts on that
// URL itself.
std::optional<Server> testServer() {
  const QString url = qEnvironmentVariable("ZELKORA_TEST_PG_URL");
  if (url.isEmpty()) return std::nullopt;
  return Server{
      {url, qgetenv("ZELKORA_TEST_PG_PASSWORD")},
      {qEnvironmentVariable("ZELKORA_TEST_PG_URL2"), qgetenv("ZELKORA_TEST_PG_PASSWORD2")},
      qEnvironmentVariable("ZELKORA_TEST_PG_ADMIN_URL")};
}

const char* const kNoServer =
    "no PostgreSQL test server (run scripts/postgres-test-server start and export its env file)";

// A macro, not a function, because GTEST_SKIP returns from the function it is written in. It has
// to come first in each test body: without a server SetUp leaves `server` empty and `db` null.
#define REQUIRE_SERVER() \
  if (!testServer()) GTEST_SKIP() << kNoServer

// Turns the asynchronous open() into a call that returns its error. The qualified name reaches the
// helper of the enclosing namespace; a plain openSync would find this function first.
std::optional<CloudError> openSync(PostgresCloudDatabase& db) {
  return cloudtest::openSync([&](CloudDatabase::ErrorCompletion done) { db.open(done); });
}

// A plain libpq connection, for looking at the server the way another client would.
class RawConnection {
 public:
  RawConnection(const QString& url, const QByteArray& password) {
    // Kept in a named variable because `values` holds a pointer into it, which must stay valid
    // until PQconnectdbParams returns.
    const QByteArray conninfo = url.toUtf8();
    // "dbname" comes first so that its expanded settings are overridden by the password after it.
    // libpq ignores an empty password here, which is how the administrator connects with `{}`.
    const char* keywords[] = {"dbname", "password", nullptr};
    const char* values[] = {conninfo.constData(), password.constData(), nullptr};
    // expand_dbname: the test's own connection string, no user input.
    conn_ = PQconnectdbParams(keywords, values, 1);
  }
  // A failed connection attempt also leaves an object that must be released, so this does not
  // depend on ok().
  ~RawConnection() { PQfinish(conn_); }
  bool ok() const { return PQstatus(conn_) == CONNECTION_OK; }
  // The first value of the first row, or nullopt when the statement failed.
  std::optional<QString> scalar(const QByteArray& sql) {
    PGresult* result = PQexec(conn_, sql.constData());
    std::optional<QString> value;
    const ExecStatusType status = PQresultStatus(result);
    // Three outcomes stay apart. A query gives its first value, or an empty string for no rows or
    // an SQL NULL. A command gives its count of affected rows as text, such as "0" for a DELETE
    // that matched nothing, or an empty string for CREATE DATABASE. A failure leaves nullopt, so
    // testing the optional itself asks only whether the statement ran.
    if (status == PGRES_TUPLES_OK)
      value = PQntuples(result) > 0 ? QString::fromUtf8(PQgetvalue(result, 0, 0)) : QString();
    else if (status == PGRES_COMMAND_OK)
      value = QString::fromLatin1(PQcmdTuples(result));
    // Comes after the value was copied into a QString, since PQgetvalue points into the result's
    // own memory.
    PQclear(result);
    return value;
  }

 private:
  PGconn* conn_ = nullptr;
};

// Lets the shared behaviour tests run against the server. Databases from make() and the raw
// connections below use the first role and the same container, so the raw SQL sees exactly the
// rows those databases wrote.
class PostgresHarness : public CloudBackendHarness {
 public:
  PostgresHarness()
      : server_(testServer()),
        container_(childContainer().isEmpty()
                       ? QStringLiteral("test.") + QUuid::createUuid().toString(QUuid::Id128)
                       : childContainer()) {
    // The harness is also constructed when there is no server, so the password may be read only
    // behind this check.
    if (server_)
      secrets_.write(PostgresCloudDatabase::passwordService(),
                     PostgresCloudDatabase::passwordAccount(), server_->first.password);
  }
  // An empty string means the backend can be used. make() and the raw connections read `server_`
  // unchecked, so this has to be asked before them.
  QString unavailableReason() const override {
    return server_ ? QString() : QString::fromLatin1(kNoServer);
  }
  std::unique_ptr<CloudDatabase> make(const QString& instanceID,
                                      const QString& installationKey) override {
    PostgresCloudDatabase::Options options;
    options.connectionString = server_->first.url;
    options.instanceID = instanceID;
    options.containerIdentifier = container_;
    options.installationKey = installationKey;
    // The harness owns the store and lends its address, so it should outlive the databases it
    // makes.
    options.secrets = &secrets_;
    auto database = std::make_unique<PostgresCloudDatabase>(options);
    const std::optional<CloudError> error = openSync(*database);
    // The message after << is evaluated only when the expectation fails, which is exactly when
    // `error` holds a value to read.
    EXPECT_FALSE(error.has_value()) << error->localizedDescription.toStdString();
    return database;
  }
  QString containerKey() const override { return container_; }
  bool pruneChangeHistory(CloudDatabase& db) override {
    const std::optional<CloudError> error =
        cloudtest::openSync([&](CloudDatabase::ErrorCompletion done) {
          // The cast holds because make() creates nothing but PostgresCloudDatabase. openSync
          // serves here too, as pruning reports through the same kind of completion as open().
          static_cast<PostgresCloudDatabase&>(db).pruneChangeHistory(done);
        });
    EXPECT_FALSE(error.has_value()) << error->localizedDescription.toStdString();
    return true;
  }
  // Moves the stored times back instead of waiting: with `ms` 2000, a transaction at 5000 becomes
  // one at 3000. Only this container's rows change, so tests running alongside keep their history.
  // The assertion checks that the statement ran, not that it matched rows.
  void ageChangeHistory(qint64 ms) override {
    RawConnection raw(server_->first.url, server_->first.password);
    ASSERT_TRUE(raw.ok());
    ASSERT_TRUE(raw.scalar(QStringLiteral("UPDATE zelkora.transactions SET at = at - %1 "
                                          "WHERE container = '%2'")
                               .arg(ms)
                               .arg(container_)
                               .toUtf8()));
  }
  // Counts rows in the table directly, not through the database under test. It uses EXPECT because
  // ASSERT can only return from a void function; a failed query gives nullopt, which differs from
  // a count of 0.
  std::optional<int> storedAssetCount() override {
    RawConnection raw(server_->first.url, server_->first.password);
    EXPECT_TRUE(raw.ok());
    const std::optional<QString> count =
        raw.scalar(QStringLiteral("SELECT count(*) FROM zelkora.assets WHERE container = '%1'")
                       .arg(container_)
                       .toUtf8());
    return count ? std::optional<int>(count->toInt()) : std::nullopt;
  }

 private:
  std::optional<Server> server_;
  QString container_;
  MemorySecretStore secrets_;
};

}  // namespace

// Stands outside the unnamed namespace so that other source files can link to it. The static list
// is built on the first call and lives until the program ends, which keeps the returned reference
// valid.
const std::vector<CloudBackend>& cloudBackendsOfThisProgram() {
  static const std::vector<CloudBackend> backends{
      {"Postgres", [] { return std::make_unique<PostgresHarness>(); }},
  };
  return backends;
}

// Runs every test of the shared suite once for each backend in the list, here the single Postgres
// entry.
INSTANTIATE_TEST_SUITE_P(Server, CloudDatabaseBehaviour,
                         ::testing::ValuesIn(cloudBackendsOfThisProgram()), backendTestName);

namespace {

// A keyring that answers only when released (or after five seconds), and tells on which thread
// it was asked.
class SlowSecretStore : public SecretStore {
 public:
  explicit SlowSecretStore(QByteArray password) : password_(std::move(password)) {}
  Result read(const QString&, const QString&) override {
    std::unique_lock lock(mutex_);
    // Recorded before `asked_` and under the same lock, so whoever sees asked() return true also
    // reads the thread of that request.
    askedOnMainThread_ = Dispatch::isMainThread();
    asked_ = true;
    // Waiting gives up the mutex, so the test can call asked() and release() meanwhile. The
    // predicate covers a release that came before the wait as well as a spurious wake-up. After
    // the timeout the password is returned all the same, so a failing test cannot hang here.
    released_.wait_for(lock, std::chrono::seconds(5), [&] { return release_; });
    Result result;
    result.status = Status::ok;
    result.data = password_;
    return result;
  }
  Result write(const QString&, const QString&, const QByteArray&) override { return {}; }
  Result remove(const QString&, const QString&) override { return {}; }
  bool asked() const {
    std::lock_guard lock(mutex_);
    return asked_;
  }
  bool askedOnMainThread() const {
    std::lock_guard lock(mutex_);
    return askedOnMainThread_;
  }
  // The flag stays set, so any later read returns at once.
  void release() {
    std::lock_guard lock(mutex_);
    release_ = true;
    released_.notify_all();
  }

 private:
  QByteArray password_;
  // Mutable because the const getters lock it too; the flags are written and read on different
  // threads.
  mutable std::mutex mutex_;
  std::condition_variable released_;
  bool asked_ = false;
  bool askedOnMainThread_ = false;
  bool release_ = false;
};

// Gives each test an open database `db` of the first role, a container name of its own and a clock
// it controls. Further databases made by a test go into `others`, so that TearDown closes them in
// the right order.
class PostgresCloudDatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server = testServer();
    // Returning here does not stop the test body from running; REQUIRE_SERVER there does the
    // skipping.
    if (!server) return;
    clock = std::make_unique<MemoryClock>(QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC));
    // Installed before the first database is made, so that no database of the test starts on the
    // real clock.
    Clock::setShared(clock.get());
    firstSecrets.write(PostgresCloudDatabase::passwordService(),
                       PostgresCloudDatabase::passwordAccount(), server->first.password);
    secondSecrets.write(PostgresCloudDatabase::passwordService(),
                        PostgresCloudDatabase::passwordAccount(), server->second.password);
    // Both roles use this one name. Only the role then separates their rows, which is what the
    // test of hidden rows depends on.
    container = QStringLiteral("test.") + QUuid::createUuid().toString(QUuid::Id128);
    // Connections of this test carry their own application name, so a test can find them.
    applicationName = QStringLiteral("zt") + QUuid::createUuid().toString(QUuid::Id128).left(16);
    // Comes last because make() reads the server, the secrets, the container and the application
    // name set above.
    db = make();
  }
  // Databases go first, while the shared clock is still in place. The shared pointer is then
  // cleared before the fixture destroys the clock it points to. Without a server there is nothing
  // to close and the calls do no harm.
  void TearDown() override {
    others.clear();
    db.reset();
    Clock::setShared(nullptr);
  }

  PostgresCloudDatabase::Options options(const QString& instanceID = {}, bool second = false) {
    PostgresCloudDatabase::Options options;
    options.connectionString = (second ? server->second.url : server->first.url) +
                               QStringLiteral(" application_name=") + applicationName;
    options.instanceID = instanceID;
    options.containerIdentifier = container;
    options.secrets = second ? &secondSecrets : &firstSecrets;
    return options;
  }

  std::unique_ptr<PostgresCloudDatabase> make(const QString& instanceID = {}, bool second = false) {
    auto database = std::make_unique<PostgresCloudDatabase>(options(instanceID, second));
    const std::optional<CloudError> error = openSync(*database);
    EXPECT_FALSE(error.has_value()) << error->localizedDescription.toStdString();
    return database;
  }

  CloudRecord saveAt(int minute, const CloudRecord& record) {
    clock->setNow(QDateTime(QDate(2026, 3, 1), QTime(12, minute), Qt::UTC));
    return saveSync(*db, record);
  }

  std::optional<Server> server;
  std::unique_ptr<MemoryClock> clock;
  // Both stores are declared before `db` and `others`, which point to them, and so are destroyed
  // after them.
  MemorySecretStore firstSecrets;
  MemorySecretStore secondSecrets;
  QString container;
  QString applicationName;
  std::unique_ptr<PostgresCloudDatabase> db;
  std::vector<std::unique_ptr<PostgresCloudDatabase>> others;
};

TEST_F(PostgresCloudDatabaseTest, RowsOfOneRoleAreHiddenFromAnother) {
  REQUIRE_SERVER();
  ASSERT_FALSE(server->second.url.isEmpty());
  ASSERT_FALSE(saveSubscriptionSync(*db, silentDatabaseSubscription(QStringLiteral("S"))));
  CloudRecord secret = item(QStringLiteral("A"), QStringLiteral("first role's text"));
  secret.setAsset(QStringLiteral("CD_imageData_ckAsset"), CloudAsset::fromData("bytes"));
  saveSync(*db, secret);
  // Saved and then deleted, so the first role's history holds a deletion. Without it, the empty
  // deletedRecords expected of the second role would prove nothing.
  ASSERT_FALSE(modifySync(*db, {item(QStringLiteral("gone"))}, {}).error);
  ASSERT_FALSE(modifySync(*db, {}, {QStringLiteral("gone")}).error);

  // The second role, same container name: nothing of the first role's is there.
  others.push_back(make(QStringLiteral("intruder"), true));
  PostgresCloudDatabase& other = *others.back();
  QSignalSpy pushesToOther(&other, &CloudDatabase::remoteNotificationReceived);
  EXPECT_EQ(fetchSync(other, QStringLiteral("A")).second->code, CloudError::UnknownItem);
  CloudQuery query;
  query.recordType = kType;
  EXPECT_TRUE(queryNames(other, query).isEmpty());
  const CloudChanges changes = changesSync(other, {}).first;
  EXPECT_TRUE(changes.changedRecords.isEmpty());
  EXPECT_TRUE(changes.deletedRecords.isEmpty());
  // Its own record of the same name stays its own; the first role's is untouched.
  saveSync(other, item(QStringLiteral("A"), QStringLiteral("second role's text")));
  EXPECT_EQ(fetchSync(*db, QStringLiteral("A")).first->value(QStringLiteral("CD_content")),
            QStringLiteral("first role's text"));
  // Deleting a name that only the other role has used gives the same answer as a name nobody used,
  // so the reply does not reveal it.
  EXPECT_EQ(modifySync(other, {}, {QStringLiteral("gone")})
                .recordErrors.value(QStringLiteral("gone"))
                .code,
            CloudError::UnknownItem);
  // The first role's writes wake nobody of the second role, even with a silent subscription.
  ASSERT_FALSE(saveSubscriptionSync(other, silentDatabaseSubscription(QStringLiteral("S"))));
  saveSync(*db, item(QStringLiteral("B")));
  // That a push does not arrive can only be shown by waiting for a while; a shorter wait would
  // make the zero below mean less.
  idle(800);
  EXPECT_EQ(pushesToOther.count(), 0);

  // Straight SQL as the second role: no rows to read, change, remove or forge; no way around
  // the policies.
  RawConnection raw(server->second.url, server->second.password);
  ASSERT_TRUE(raw.ok());
  // The expected "0" is stricter than a failure: the second role may run these statements, but the
  // policies filter out the rows. The owner name must be the first role's real login, or the
  // counts would be zero for the wrong reason.
  for (const char* table : {"containers", "transactions", "records", "record_values", "assets",
                            "tombstones", "subscriptions", "settings"}) {
    SCOPED_TRACE(table);
    EXPECT_EQ(raw.scalar(QByteArray("SELECT count(*) FROM zelkora.") + table +
                         " WHERE owner = 'zelkora_test_a'"),
              QStringLiteral("0"));
    EXPECT_EQ(
        raw.scalar(QByteArray("DELETE FROM zelkora.") + table + " WHERE owner = 'zelkora_test_a'"),
        QStringLiteral("0"));
  }
  EXPECT_EQ(raw.scalar("UPDATE zelkora.records SET fields = '\\x00' "
                       "WHERE owner = 'zelkora_test_a'"),
            QStringLiteral("0"));
  // Each of these must either fail or change no row. The second statement has a row to work on,
  // the second role's own "A" saved above, so an UPDATE that was let through would report "1".
  const char* refused[] = {
      "INSERT INTO zelkora.records (owner, container, name, type, fields, created, modified, "
      "tag, seq, instance) VALUES ('zelkora_test_a', 'c', 'n', 't', '\\x00', 0, 0, 't', 1, 'i')",
      "UPDATE zelkora.records SET owner = 'zelkora_test_a'",
      "ALTER TABLE zelkora.records DISABLE ROW LEVEL SECURITY",
      "DROP POLICY own_rows ON zelkora.records",
      "CREATE TABLE zelkora.stolen (x int)",
      "SET SESSION AUTHORIZATION zelkora_test_a",
      "SET ROLE zelkora_test_a",
  };
  for (const char* sql : refused) {
    SCOPED_TRACE(sql);
    // Each statement runs in a transaction of its own, so one that fails does not make the
    // following ones fail too. A CREATE TABLE that succeeded would give an empty string, which is
    // neither nullopt nor "0", and so fails the test.
    const std::optional<QString> outcome = raw.scalar(sql);
    EXPECT_TRUE(!outcome || *outcome == QStringLiteral("0"));
  }
  // Checked after all the direct SQL, to show that the first role's record and its asset came
  // through unchanged.
  EXPECT_EQ(fetchSync(*db, QStringLiteral("A"))
                .first->asset(QStringLiteral("CD_imageData_ckAsset"))
                ->readAll(),
            QByteArray("bytes"));
}

TEST_F(PostgresCloudDatabaseTest, AccountStatusAndErrorsWhenTheServerCannotBeUsed) {
  REQUIRE_SERVER();
  struct Case {
    const char* label;
    QString url;
    QByteArray password;
    CloudAccountStatus status;
    int code;
  };
  // A host that starts with a slash names a directory of Unix sockets. Nothing listens in this
  // one, so the connection fails without involving the network.
  const QString missingServer =
      QStringLiteral("host=%1/no-server dbname=zelkora user=zelkora_test_a")
          .arg(TestEnvironment::home());
  // The account status and the error code are checked separately: a login that is refused counts
  // as temporarily unavailable, while an unreachable server or an invalid string leaves the status
  // undetermined.
  const Case cases[] = {
      {"unreachable", missingServer, server->first.password, CloudAccountStatus::CouldNotDetermine,
       CloudError::NetworkUnavailable},
      {"wrong password", server->first.url, "not the password",
       CloudAccountStatus::TemporarilyUnavailable, CloudError::NotAuthenticated},
      {"no password",
       server->first.url,
       {},
       CloudAccountStatus::TemporarilyUnavailable,
       CloudError::NotAuthenticated},
      {"superuser",
       server->adminUrl,
       {},
       CloudAccountStatus::TemporarilyUnavailable,
       CloudError::NotAuthenticated},
      {"password in the string",
       QStringLiteral("postgresql://zelkora_test_a:pw@localhost/zelkora"),
       {},
       CloudAccountStatus::CouldNotDetermine,
       CloudError::InvalidArguments},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    MemorySecretStore secrets;
    // For an empty password the store gets no entry at all, so the database meets a missing
    // secret, not an empty one.
    if (!c.password.isEmpty())
      secrets.write(PostgresCloudDatabase::passwordService(),
                    PostgresCloudDatabase::passwordAccount(), c.password);
    PostgresCloudDatabase::Options o;
    o.connectionString = c.url;
    o.containerIdentifier = container;
    o.secrets = &secrets;
    PostgresCloudDatabase database(o);
    const std::optional<CloudError> openError = openSync(database);
    ASSERT_TRUE(openError.has_value());
    EXPECT_EQ(openError->code, c.code);
    // No error text may show the password. The second half is needed because every string contains
    // the empty string, which would fail the cases that have no password.
    EXPECT_FALSE(openError->localizedDescription.contains(QString::fromUtf8(c.password)) &&
                 !c.password.isEmpty());
    const auto [status, error] = accountSync(database);
    EXPECT_EQ(status, c.status);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->code, c.code);
    // Every operation reports the same failure, never an empty success.
    const CloudModifyResult result = modifySync(database, {item(QStringLiteral("A"))});
    ASSERT_TRUE(result.error.has_value());
    EXPECT_EQ(result.error->code, c.code);
    EXPECT_TRUE(result.savedRecords.isEmpty());
    EXPECT_EQ(changesSync(database, {}).second->code, c.code);
  }
}

TEST_F(PostgresCloudDatabaseTest, ConnectionsLostToTheServerAreMadeAgain) {
  REQUIRE_SERVER();
  // A second instance on the same container and role; it receives the push for what `db` writes.
  others.push_back(make(QStringLiteral("B")));
  PostgresCloudDatabase& b = *others.back();
  ASSERT_FALSE(saveSubscriptionSync(*db, silentDatabaseSubscription(QStringLiteral("S"))));
  QSignalSpy pushesB(&b, &CloudDatabase::remoteNotificationReceived);

  // Both listen (B's push arrives); then the administrator ends every session of this test.
  saveSync(*db, item(QStringLiteral("before")));
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return pushesB.count() == 1; }, 8000));
  pushesB.clear();
  // This connection does not carry the test's application name, so the statement below does not
  // end its own session.
  RawConnection admin(server->adminUrl, {});
  ASSERT_TRUE(admin.ok());
  // Selecting by application name confines this to the test's own sessions and leaves tests on the
  // same server alone. count() returns how many sessions matched, and the two open databases are
  // expected to hold at least three.
  const QByteArray terminate =
      "SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity WHERE application_name = '" +
      applicationName.toLatin1() + "'";
  EXPECT_GE(admin.scalar(terminate.constData()).value_or(QString()).toInt(), 3);
  idle(300);

  // The next operations connect again; the listener comes back and pushes arrive again.
  saveSync(*db, item(QStringLiteral("after")));
  EXPECT_EQ(fetchSync(b, QStringLiteral("after")).first->value(QStringLiteral("CD_content")),
            QStringLiteral("text"));
  // At least one, not exactly one, since only the return of pushes matters here. The wait is
  // longer than the first because the listener has to connect again before anything can arrive.
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return pushesB.count() >= 1; }, 15000));
  EXPECT_EQ(accountSync(b).first, CloudAccountStatus::Available);
}

TEST_F(PostgresCloudDatabaseTest, KeyringIsAskedOffTheMainThread) {
  REQUIRE_SERVER();
  // Declared before the database that uses it, and therefore destroyed after it.
  SlowSecretStore secrets(server->first.password);
  PostgresCloudDatabase::Options o = options(QStringLiteral("slow"));
  o.secrets = &secrets;
  PostgresCloudDatabase database(o);
  bool done = false;
  std::optional<CloudError> openError;
  database.open([&](std::optional<CloudError> error) {
    openError = error;
    done = true;
  });
  // open() returned before the keyring answered, and the main loop goes on while it is asked.
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return secrets.asked(); }, 3000));
  // Means something only after the wait above: the flag starts as false and would pass even if the
  // keyring had never been asked.
  EXPECT_FALSE(secrets.askedOnMainThread());
  bool ticked = false;
  // The timer can fire only while the main loop runs. The wait of at most one second stays below
  // the store's five, so `done` must still be false afterwards.
  QTimer::singleShot(50, [&] { ticked = true; });
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return ticked; }, 1000));
  EXPECT_FALSE(done);
  secrets.release();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return done; }, kWaitMs));
  EXPECT_FALSE(openError.has_value()) << openError->localizedDescription.toStdString();
  saveSync(database, item(QStringLiteral("after the keyring")));
}

// The command the sync guide gives for storing the password, against the Secret Service of this
// session. It writes and then clears the program's real keyring entry, so it runs only where
// ZELKORA_TEST_KEYRING=1 says the session bus is a throw-away one (dbus-run-session with an
// unlocked gnome-keyring).
TEST_F(PostgresCloudDatabaseTest, PasswordStoredWithSecretToolIsFound) {
  REQUIRE_SERVER();
  if (qgetenv("ZELKORA_TEST_KEYRING") != "1")
    GTEST_SKIP() << "needs ZELKORA_TEST_KEYRING=1 and a throw-away Secret Service";
  // The attributes form the lookup key: storing, the program's search and the clearing at the end
  // must agree on them, or the entry is not found.
  const QStringList attributes{QStringLiteral("server"), PostgresCloudDatabase::passwordService(),
                               QStringLiteral("user"),   PostgresCloudDatabase::passwordAccount(),
                               QStringLiteral("type"),   QStringLiteral("plaintext")};
  QProcess store;
  store.start(
      QStringLiteral("secret-tool"),
      QStringList{QStringLiteral("store"), QStringLiteral("--label=Zelkora cloud database")} +
          attributes);
  ASSERT_TRUE(store.waitForStarted(5000)) << "secret-tool is not installed";
  // Goes through standard input, so the password does not appear among the command's arguments.
  // Closing the channel tells secret-tool that the input is complete.
  store.write(server->first.password);
  store.closeWriteChannel();
  ASSERT_TRUE(store.waitForFinished(20000));
  ASSERT_EQ(store.exitCode(), 0) << store.readAllStandardError().toStdString();

  // The program's own keyring, installed as the program installs it.
  SecretServiceProcess keyring;
  SecretStore::setShared(&keyring);
  PostgresCloudDatabase::Options o = options(QStringLiteral("keyring"));
  o.secrets = nullptr;  // the shared store: the real keyring
  PostgresCloudDatabase database(o);
  const std::optional<CloudError> error = openSync(database);
  // Taken back before `keyring` goes out of scope, so the shared pointer never outlives it. The
  // check that follows is an EXPECT, so a failure still reaches the step that clears the entry.
  SecretStore::setShared(nullptr);
  EXPECT_FALSE(error.has_value()) << error->localizedDescription.toStdString();

  QProcess clear;
  clear.start(QStringLiteral("secret-tool"), QStringList{QStringLiteral("clear")} + attributes);
  EXPECT_TRUE(clear.waitForFinished(20000));
}

// Runs the setup script as the administrator on `database`; its exit status.
int runSetupScript(const QString& adminUrl) {
  QProcess psql;
  psql.setProgram(QStringLiteral("psql"));
  // -X ignores the user's psqlrc. ON_ERROR_STOP makes psql stop at the first failing statement
  // with a non-zero exit status; without it a script with errors could still end with 0.
  psql.setArguments({QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"),
                     QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-f"),
                     QStringLiteral(POSTGRES_SETUP_SCRIPT), adminUrl});
  psql.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  psql.start();
  // Also false when psql could not be started, so -1 covers that, the timeout and, in the next
  // line, a crash.
  if (!psql.waitForFinished(60000)) return -1;
  return psql.exitStatus() == QProcess::NormalExit ? psql.exitCode() : -1;
}

// Plain text replacement: a string without "dbname=zelkora" comes back unchanged. Use it on the
// original string only, because a result such as "dbname=zelkora_m12" still contains the searched
// text and would be altered again.
QString withDatabase(QString url, const QString& database) {
  url.replace(QStringLiteral("dbname=zelkora"), QStringLiteral("dbname=") + database);
  return url;
}

TEST_F(PostgresCloudDatabaseTest, ASetUpServerIsMigratedAndARecordItRefusesFailsAlone) {
  REQUIRE_SERVER();
  ASSERT_FALSE(server->adminUrl.isEmpty());
  // A database of its own, set up the way an earlier version of the script did: an index over
  // whole texts, which refuses a value past about 2,700 bytes.
  const QString database = QStringLiteral("zelkora_m") + QUuid::createUuid().toString(QUuid::Id128).left(12);
  // Stays connected to the original database, since PostgreSQL cannot drop the database a session
  // is connected to.
  RawConnection admin(server->adminUrl, {});
  ASSERT_TRUE(admin.ok());
  ASSERT_TRUE(admin.scalar("CREATE DATABASE " + database.toUtf8()));
  const QString adminUrl = withDatabase(server->adminUrl, database);
  // Drops the database on every way out, including a failed ASSERT. Being declared after `admin`,
  // it runs while that connection is still open; FORCE ends sessions that remain.
  struct Dropper {
    RawConnection& admin;
    QString database;
    ~Dropper() { admin.scalar("DROP DATABASE IF EXISTS " + database.toUtf8() + " WITH (FORCE)"); }
  } dropper{admin, database};
  ASSERT_EQ(runSetupScript(adminUrl), 0);
  {
    // The block closes this connection before the database under test is opened.
    RawConnection old(adminUrl, {});
    ASSERT_TRUE(old.ok());
    ASSERT_TRUE(old.scalar("DROP INDEX zelkora.record_values_key_prefix"));
    ASSERT_TRUE(old.scalar("CREATE INDEX record_values_key_value ON zelkora.record_values "
                           "(owner, container, key, kind, num, txt)"));
  }
  // The same login works in the new database because PostgreSQL roles belong to the whole server;
  // only the database name has to change.
  PostgresCloudDatabase::Options settings = options(QStringLiteral("migrated"));
  settings.connectionString = withDatabase(settings.connectionString, database);
  auto onOld = std::make_unique<PostgresCloudDatabase>(settings);
  ASSERT_FALSE(openSync(*onOld).has_value());

  // The long text fails alone; the short ones of its batch and the deletion are written.
  saveSync(*onOld, item(QStringLiteral("doomed")));
  // 3,000 characters are past the index's limit. Random text matters, as PostgreSQL may compress
  // index values and a repetitive text could fit.
  const QString longText = randomText(3000, 7);
  const CloudModifyResult refused =
      modifySync(*onOld,
                 {item(QStringLiteral("before")), item(QStringLiteral("long"), longText),
                  item(QStringLiteral("after"))},
                 {QStringLiteral("doomed")});
  ASSERT_TRUE(refused.error.has_value());
  EXPECT_EQ(refused.error->code, CloudError::PartialFailure);
  ASSERT_EQ(refused.recordErrors.keys(), QStringList{"long"});
  EXPECT_EQ(refused.recordErrors.value(QStringLiteral("long")).code,
            CloudError::ServerRejectedRequest);
  EXPECT_EQ(refused.savedRecords.size(), 2);
  EXPECT_EQ(refused.deletedRecordNames, QStringList{"doomed"});
  EXPECT_TRUE(fetchSync(*onOld, QStringLiteral("after")).first.has_value());
  EXPECT_EQ(fetchSync(*onOld, QStringLiteral("long")).second->code, CloudError::UnknownItem);

  // The script replaces the index on a server in use, and may run again.
  ASSERT_EQ(runSetupScript(adminUrl), 0);
  ASSERT_EQ(runSetupScript(adminUrl), 0);
  {
    RawConnection check(adminUrl, {});
    // Sorted in the query so that the comparison does not depend on catalogue order. The expected
    // list also shows that the old record_values_key_value index is gone.
    EXPECT_EQ(check.scalar("SELECT string_agg(indexname, ',' ORDER BY indexname) FROM pg_indexes "
                           "WHERE schemaname = 'zelkora' AND tablename = 'record_values'"),
              QStringLiteral("record_values_key_prefix,record_values_pkey"));
  }
  // Uses the database object opened before the migration, so a running client needs no reopening.
  // The text now has 3,000 + 57,000 = 60,000 characters, far beyond what the old index refused.
  const CloudRecord saved = saveSync(*onOld, item(QStringLiteral("long"), longText + randomText(57000, 8)));
  EXPECT_EQ(saved.recordName(), QStringLiteral("long"));
  onOld.reset();
}

}  // namespace
}  // namespace cloudtest
