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

// A key pair of the tests' own, standing for the release key.
struct Keys {
  QByteArray publicKey = QByteArray(crypto_sign_PUBLICKEYBYTES, '\0');
  QByteArray secretKey = QByteArray(crypto_sign_SECRETKEYBYTES, '\0');
  Keys() {
    EXPECT_GE(sodium_init(), 0);
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(publicKey.data()),
                        reinterpret_cast<unsigned char*>(secretKey.data()));
  }
  // `document` with its signature line.
  QByteArray publish(const QByteArray& document) const {
    QByteArray signature(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(document.constData()),
                         static_cast<unsigned long long>(document.size()),
                         reinterpret_cast<const unsigned char*>(secretKey.constData()));
    return document + "<!-- zelkora-feed-signature: " + signature.toBase64() + " -->\n";
  }
};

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
    defaults.set(Settings::updateFeedURL.key(), server.url("/appcast.xml"));
    server.route("/archive.zip", {200, "application/zip", {}, archive});
    serveRelease("0.0.1");
  }

  // What the user turns on in General or on the welcome's last page.
  void allowAutomaticChecks(bool on = true) {
    defaults.set(Settings::automaticUpdateChecks.key(), on);
  }

  // The program's controller as main() makes it, pointed at the local server.
  std::unique_ptr<UpdateController> makeController(bool fromPackage = false) {
    AppUpdates::Services services;
    services.notify = [this](const QString& title, const QString& body,
                             std::function<void()> undelivered) {
      if (!notificationServiceAnswers) {
        if (undelivered) undelivered();
        return;
      }
      shown << title + QStringLiteral(": ") + body;
    };
    services.showMessage = [this](const QString& title, const QString& body) {
      windows << title + QStringLiteral(": ") + body;
    };
    services.openUrl = [this](const QUrl& url) { opened << url; };
    UpdateController::Config config =
        AppUpdates::config(QCoreApplication::applicationFilePath(), std::move(services));
    EXPECT_FALSE(config.installedFromPackage) << "the tests run from the build folder";
    config.installedFromPackage = fromPackage;
    config.publicKey = keys.publicKey;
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
                  keys.publish(
                      "<?xml version=\"1.0\"?><rss xmlns:z=\"https://zelkora.app/xmlns/appcast\">"
                      "<channel><z:serial>1</z:serial><item><title>Zelkora " + v +
                      "</title><z:version>" + v + "</z:version><enclosure url=\"" +
                      server.url("/archive.zip").toUtf8() + "\" z:sha256=\"" +
                      QByteArray(64, 'c') + "\"/></item></channel></rss>\n")});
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
  Keys keys;
  // Whether a notification service takes the notifications.
  bool notificationServiceAnswers = true;
  QStringList shown;
  QStringList windows;
  QList<QUrl> opened;
  QList<UpdateController::Result> results;
};

}  // namespace

// Until the user allows it, the program asks the update server nothing. Allowed, it checks a
// minute later and then once a day. Only a newer release is shown, without opening a browser; an
// empty or failed check stays in the log. A check the user asks for tells every outcome and
// opens the download page.
TEST_F(AppUpdatesTest, TheProgramChecksByItselfOnlyOnceAllowedAndShowsOnlyANewerRelease) {
  auto updates = makeController();
  updates->startAutomaticChecks();
  clock.advance(3LL * UpdateController::kAutomaticCheckIntervalMs);
  TestEnvironment::processEvents();
  EXPECT_TRUE(server.requests().isEmpty()) << "no request before the user allowed checks";
  EXPECT_TRUE(results.isEmpty());

  allowAutomaticChecks();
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
       Kind::badSignature, false},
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
  EXPECT_TRUE(shown.value(0).startsWith(
      QStringLiteral("Zelkora 99.0 is available: Choose \"Check for Updates...\" in the tray menu "
                     "to open its download page. The archive's SHA-256 digest is cccc")))
      << shown.value(0).toStdString();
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
  EXPECT_EQ(server.requestCount("/archive.zip"), 0) << "no check downloads the archive";
}

// Without a notification service, a check the user asked for reports in a window; one the
// program made by itself shows no window.
TEST_F(AppUpdatesTest, WithoutNotificationsTheUsersCheckReportsInAWindow) {
  notificationServiceAnswers = false;
  auto updates = makeController();
  updates->checkForUpdates();
  ASSERT_TRUE(waitForResults(1));
  ASSERT_EQ(windows.size(), 1);
  EXPECT_TRUE(windows[0].startsWith(QStringLiteral("You're up to date"))) << windows[0].toStdString();
  serveRelease("99.0");
  allowAutomaticChecks();
  updates->startAutomaticChecks();
  clock.advance(UpdateController::kFirstAutomaticCheckDelayMs);
  ASSERT_TRUE(waitForResults(2));
  EXPECT_EQ(results[1].kind, Kind::updateAvailable);
  EXPECT_EQ(windows.size(), 1);
}

// Turned off, the checks stop, also one already scheduled; turned on again, the first comes a
// minute later. A package is never checked by the program itself.
TEST_F(AppUpdatesTest, TheSettingStartsAndStopsTheChecks) {
  allowAutomaticChecks();
  auto updates = makeController();
  updates->startAutomaticChecks();
  clock.advance(UpdateController::kFirstAutomaticCheckDelayMs - 10);
  defaults.set(Settings::automaticUpdateChecks.key(), false);
  clock.advance(2LL * UpdateController::kAutomaticCheckIntervalMs);
  TestEnvironment::processEvents();
  EXPECT_EQ(feedRequests(), 0);

  defaults.set(Settings::automaticUpdateChecks.key(), true);
  clock.advance(UpdateController::kFirstAutomaticCheckDelayMs);
  ASSERT_TRUE(waitForResults(1));
  EXPECT_EQ(feedRequests(), 1);
  // Switched off and on again in a moment: one schedule, not two.
  defaults.set(Settings::automaticUpdateChecks.key(), false);
  defaults.set(Settings::automaticUpdateChecks.key(), true);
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
// while it runs is told its outcome; its deadline ends it, so the next day's check runs.
TEST_F(AppUpdatesTest, NoCheckStartsWhileOneRunsAndItsDeadlineEndsIt) {
  server.hang("/appcast.xml");
  allowAutomaticChecks();
  auto updates = makeController();
  updates->startAutomaticChecks();
  clock.advance(UpdateController::kFirstAutomaticCheckDelayMs);
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return feedRequests() == 1; }));
  updates->checkForUpdates();
  clock.advance(UpdateController::kCheckDeadlineMs - 1);
  TestEnvironment::processEvents();
  EXPECT_EQ(feedRequests(), 1) << "the user's check does not start another";
  EXPECT_TRUE(results.isEmpty());
  clock.advance(1);
  ASSERT_TRUE(waitForResults(1));
  EXPECT_EQ(results[0].kind, Kind::networkError);
  EXPECT_TRUE(results[0].userInitiated);
  ASSERT_EQ(shown.size(), 1);
  EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Couldn't check for updates")));
  EXPECT_TRUE(shown[0].contains(QStringLiteral("in time"))) << shown[0].toStdString();
  // The next day's check is not swallowed by the one that hung.
  server.closeConnections();
  serveRelease("0.0.1");
  // To the day's check, a day after the first, which the deadline came a minute after.
  clock.advance(UpdateController::kAutomaticCheckIntervalMs - UpdateController::kCheckDeadlineMs);
  ASSERT_TRUE(waitForResults(2));
  EXPECT_EQ(feedRequests(), 2);
  EXPECT_EQ(results[1].kind, Kind::upToDate);
}
