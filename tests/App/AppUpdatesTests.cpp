// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sodium.h>

#include <QCoreApplication>

#include "App/AppUpdates.h"
#include "Base/UserDefaults.h"
#include "Platform/Linux/NetworkLibrary.h"
#include "Support/Fakes/MemoryClock.h"
#include "Support/Fakes/MemoryDefaultsStorage.h"
#include "Support/LocalHttpServer.h"
#include "Support/SharedSeams.h"
#include "Support/TestEnvironment.h"

namespace {

using Kind = UpdateController::Result::Kind;

QByteArray signArchive(const QByteArray& data, QByteArray& publicKey) {
  EXPECT_GE(sodium_init(), 0);
  QByteArray secretKey(crypto_sign_SECRETKEYBYTES, '\0');
  publicKey = QByteArray(crypto_sign_PUBLICKEYBYTES, '\0');
  crypto_sign_keypair(reinterpret_cast<unsigned char*>(publicKey.data()),
                      reinterpret_cast<unsigned char*>(secretKey.data()));
  QByteArray signature(crypto_sign_BYTES, '\0');
  crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                       reinterpret_cast<const unsigned char*>(data.constData()),
                       static_cast<unsigned long long>(data.size()),
                       reinterpret_cast<const unsigned char*>(secretKey.constData()));
  return signature.toBase64();
}

// The program's update checks (its configuration and reporting) over in-memory settings, a
// manual clock and a local feed server, recording what the user is shown.
class AppUpdatesTest : public testing::Test {
 protected:
  AppUpdatesTest()
      : defaults(std::make_unique<MemoryDefaultsStorage>()),
        defaultsScope(installShared(&UserDefaults::setStandard, &defaults)),
        clockScope(installShared(&Clock::setShared, static_cast<Clock*>(&clock))) {}

  void SetUp() override {
    ASSERT_TRUE(server.start());
    defaults.set(UpdateController::kFeedKey, server.url("/appcast.xml"));
    signature = signArchive(archive, publicKey);
    server.route("/archive.zip", {200, "application/zip", {}, archive});
    serveRelease("0.0.1");
  }

  // The program's controller as main() makes it, pointed at the local server.
  std::unique_ptr<UpdateController> makeController(bool fromPackage = false) {
    AppUpdates::Services services;
    services.notify = [this](const QString& title, const QString& body) {
      shown << title + QStringLiteral(": ") + body;
    };
    services.openUrl = [this](const QUrl& url) { opened << url; };
    UpdateController::Config config =
        AppUpdates::config(QCoreApplication::applicationFilePath(), std::move(services));
    EXPECT_FALSE(config.installedFromPackage) << "the tests run from the build folder";
    config.installedFromPackage = fromPackage;
    config.publicKey = publicKey;
    config.requireHttps = false;
    config.http = &network;
    auto controller = std::make_unique<UpdateController>(config);
    QObject::connect(controller.get(), &UpdateController::finished, controller.get(),
                     [this](const UpdateController::Result& result) { results << result; });
    return controller;
  }

  // A feed whose newest release is `version` (signed).
  void serveRelease(const char* version) {
    const QByteArray v(version);
    server.route("/appcast.xml",
                 {200, "application/xml", {},
                  "<?xml version=\"1.0\"?><rss xmlns:z=\"https://zelkora.app/xmlns/appcast\">"
                  "<channel><item><title>Zelkora " + v + "</title><z:version>" + v +
                      "</z:version><enclosure url=\"" + server.url("/archive.zip").toUtf8() +
                      "\" z:edSignature=\"" + signature + "\"/></item></channel></rss>"});
  }

  int feedRequests() const { return server.requestCount("/appcast.xml"); }
  bool waitForResults(qsizetype count) {
    const bool done = TestEnvironment::waitUntil([&] { return results.size() >= count; });
    TestEnvironment::processEvents();
    return done && results.size() == count;
  }

  UserDefaults defaults;
  ScopedRestore defaultsScope;
  MemoryClock clock;
  ScopedRestore clockScope;
  LocalHttpServer server;
  LazyHttpStreamClient network;
  const QByteArray archive = "release archive";
  QByteArray publicKey;
  QByteArray signature;
  QStringList shown;
  QList<QUrl> opened;
  QList<UpdateController::Result> results;
};

}  // namespace

// Left on (its default), the program checks a minute after it starts and then once a day. Only
// a newer release is shown, without opening a browser; an empty or failed check stays in the
// log. A check the user asks for tells every outcome and opens the download page.
TEST_F(AppUpdatesTest, TheProgramChecksByItselfAndShowsOnlyANewerRelease) {
  auto updates = makeController();
  updates->startAutomaticChecks();
  clock.advance(UpdateController::kFirstAutomaticCheckDelayMs - 1);
  TestEnvironment::processEvents();
  EXPECT_EQ(feedRequests(), 0);
  clock.advance(1);
  ASSERT_TRUE(waitForResults(1));
  EXPECT_EQ(results[0].kind, Kind::upToDate);
  EXPECT_FALSE(results[0].userInitiated);
  EXPECT_EQ(shown, QStringList()) << "up to date: nothing shown";

  struct Turn {
    const char* name;
    std::function<void()> serve;
    Kind kind;
    bool shownToUser;
  };
  const Turn turns[] = {
      {"feed down", [&] { server.route("/appcast.xml", {500, "text/plain", {}, "down"}); },
       Kind::networkError, false},
      {"not a feed", [&] { server.html("/appcast.xml", "<html>maintenance</html>"); },
       Kind::feedUnreadable, false},
      {"newer release", [&] { serveRelease("99.0"); }, Kind::updateAvailable, true},
  };
  for (const Turn& turn : turns) {
    SCOPED_TRACE(turn.name);
    turn.serve();
    shown.clear();
    const qsizetype before = results.size();
    clock.advance(UpdateController::kAutomaticCheckIntervalMs - 1);
    TestEnvironment::processEvents();
    EXPECT_EQ(results.size(), before) << "not before a day has passed";
    clock.advance(1);
    ASSERT_TRUE(waitForResults(before + 1));
    EXPECT_EQ(results.last().kind, turn.kind);
    EXPECT_EQ(shown.size(), turn.shownToUser ? 1 : 0) << shown.join(u'\n').toStdString();
  }
  EXPECT_EQ(shown.value(0), QStringLiteral("Zelkora 99.0 is available: Choose \"Check for "
                                           "Updates...\" in the tray menu to open its download "
                                           "page."));
  EXPECT_TRUE(opened.isEmpty()) << "a check the user did not ask for opens no browser";

  // Asked for by the user: the same newer release opens its page, and an error is told.
  shown.clear();
  updates->checkForUpdates();
  ASSERT_TRUE(waitForResults(results.size() + 1));
  EXPECT_TRUE(results.last().userInitiated);
  EXPECT_EQ(opened, QList<QUrl>{QUrl(server.url("/archive.zip"))});
  server.route("/appcast.xml", {500, "text/plain", {}, "down"});
  updates->checkForUpdates();
  ASSERT_TRUE(waitForResults(results.size() + 1));
  ASSERT_EQ(shown.size(), 2);
  EXPECT_TRUE(shown[1].startsWith(QStringLiteral("Couldn't check for updates"))) << shown[1].toStdString();
}

// Turned off, the checks stop, also one already scheduled; turned on again, the first comes a
// minute later. A package is never checked by the program itself.
TEST_F(AppUpdatesTest, TheSettingStartsAndStopsTheChecks) {
  auto updates = makeController();
  updates->startAutomaticChecks();
  clock.advance(UpdateController::kFirstAutomaticCheckDelayMs - 10);
  defaults.set(UpdateController::kAutomaticChecksKey, false);
  clock.advance(2LL * UpdateController::kAutomaticCheckIntervalMs);
  TestEnvironment::processEvents();
  EXPECT_EQ(feedRequests(), 0);

  defaults.set(UpdateController::kAutomaticChecksKey, true);
  clock.advance(UpdateController::kFirstAutomaticCheckDelayMs);
  ASSERT_TRUE(waitForResults(1));
  EXPECT_EQ(feedRequests(), 1);
  // Switched off and on again in a moment: one schedule, not two.
  defaults.set(UpdateController::kAutomaticChecksKey, false);
  defaults.set(UpdateController::kAutomaticChecksKey, true);
  clock.advance(UpdateController::kFirstAutomaticCheckDelayMs);
  ASSERT_TRUE(waitForResults(2));
  clock.advance(UpdateController::kAutomaticCheckIntervalMs);
  ASSERT_TRUE(waitForResults(3));
  EXPECT_EQ(feedRequests(), 3);

  auto packaged = makeController(true);
  packaged->startAutomaticChecks();
  for (qsizetype day = 1; day <= 2; ++day) {
    clock.advance(UpdateController::kAutomaticCheckIntervalMs);
    ASSERT_TRUE(waitForResults(3 + day)) << "only the first controller's daily check";
  }
  EXPECT_EQ(feedRequests(), 5);
}

// A check still waiting for the server is never joined by a scheduled one, and the user who asks
// while it runs is told its outcome.
TEST_F(AppUpdatesTest, NoCheckStartsWhileOneRuns) {
  server.hang("/appcast.xml");
  auto updates = makeController();
  updates->startAutomaticChecks();
  clock.advance(UpdateController::kFirstAutomaticCheckDelayMs);
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return feedRequests() == 1; }));
  updates->checkForUpdates();
  clock.advance(UpdateController::kAutomaticCheckIntervalMs);
  TestEnvironment::processEvents();
  EXPECT_EQ(feedRequests(), 1) << "neither the user's nor the next day's check starts another";
  EXPECT_TRUE(results.isEmpty());
  // The server fails: the connection drops (and a retry finds the feed down).
  server.route("/appcast.xml", {500, "text/plain", {}, "down"});
  server.closeConnections();
  ASSERT_TRUE(waitForResults(1));
  EXPECT_EQ(results[0].kind, Kind::networkError);
  EXPECT_TRUE(results[0].userInitiated);
  ASSERT_EQ(shown.size(), 1);
  EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Couldn't check for updates")));
}
