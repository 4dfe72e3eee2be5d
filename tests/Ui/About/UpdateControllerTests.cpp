// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sodium.h>

#include <optional>

#include "Base/UserDefaults.h"
#include "Platform/Linux/NetworkLibrary.h"
#include "Support/LocalHttpServer.h"
#include "Support/TestEnvironment.h"
#include "Ui/About/UpdateController.h"

namespace {

using Kind = UpdateController::Result::Kind;

// A new random Ed25519 key pair for each instance, so two instances never verify each other's
// signatures in practice. The buffers get their full size from the member initialisers before the
// constructor body has libsodium write into them.
struct KeyPair {
  QByteArray publicKey = QByteArray(crypto_sign_PUBLICKEYBYTES, '\0');
  QByteArray secretKey = QByteArray(crypto_sign_SECRETKEYBYTES, '\0');
  KeyPair() {
    // sodium_init() returns 0 the first time, 1 when the library is already initialised and -1 on
    // failure, so repeated construction is fine. A constructor cannot use ASSERT, which returns
    // from the function.
    EXPECT_GE(sodium_init(), 0);
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(publicKey.data()),
                        reinterpret_cast<unsigned char*>(secretKey.data()));
  }
  // Makes a detached signature, which leaves the data unchanged. Its length is fixed, so no length
  // is asked for (the null argument), and it is returned as base64 so that it can stand in an XML
  // comment.
  QByteArray sign(const QByteArray& data) const {
    QByteArray signature(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(data.constData()),
                         static_cast<unsigned long long>(data.size()),
                         reinterpret_cast<const unsigned char*>(secretKey.constData()));
    return signature.toBase64();
  }
};

// Tests fill this in by position, so the order of the fields matters. An empty channel leaves the
// channel element out of the feed. The default digest only has the right form; it is not computed
// from the served archive.
struct FeedItem {
  QString version;
  QString channel;
  QString url;
  // The archive's digest as the feed names it; "-" leaves it out.
  QByteArray sha256 = QByteArray(64, 'a');
};

// The appcast document itself, unsigned.
QByteArray appcast(const QList<FeedItem>& items, qint64 serial = 10) {
  QByteArray xml =
      "<?xml version=\"1.0\"?><rss version=\"2.0\" "
      "xmlns:z=\"https://zelkora.app/xmlns/appcast\"><channel><title>Zelkora</title>";
  // A negative serial leaves the element out, which is how the "no serial" case is made; 0 would
  // still be written.
  if (serial >= 0) xml += "<z:serial>" + QByteArray::number(serial) + "</z:serial>";
  for (const FeedItem& item : items) {
    // The link is the archive's address with ".html" added, so a test can tell the release's page
    // from its download.
    xml += "<item><title>Zelkora " + item.version.toUtf8() + "</title><z:version>" +
           item.version.toUtf8() + "</z:version><z:shortVersionString>" + item.version.toUtf8() +
           "</z:shortVersionString><link>" + item.url.toUtf8() + ".html</link>";
    if (!item.channel.isEmpty()) xml += "<z:channel>" + item.channel.toUtf8() + "</z:channel>";
    xml += "<enclosure url=\"" + item.url.toUtf8() + "\" length=\"7\" type=\"application/zip\"";
    if (item.sha256 != "-") xml += " z:sha256=\"" + item.sha256 + "\"";
    xml += "/></item>";
  }
  return xml + "</channel></rss>\n";
}

// `document` published with its signature line, made with `keys`.
QByteArray published(const QByteArray& document, const KeyPair& keys) {
  // The signature covers every byte of the document, including its final line feed, and nothing of
  // the comment that carries it. The comment must therefore be appended after signing.
  return document + "<!-- zelkora-feed-signature: " + keys.sign(document) + " -->\n";
}

// Each test gets its own server, network client and key pair, but the user defaults are shared by
// the whole process. SetUp() therefore sets the feed address and clears the remembered serial;
// otherwise a serial of 20 seen in one test would make another test's feed of serial 10 stale.
class UpdateControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.start());
    UserDefaults::standard().set(Settings::updateFeedURL.key(), server.url("/appcast.xml"));
    UserDefaults::standard().remove(Settings::updateFeedSerial.key());
    // The archive can really be fetched, so a request count of 0 in a test means that nobody asked
    // for it.
    server.route("/archive.zip", {200, "application/zip", {}, archive});
  }

  // Runs one whole check with a new controller and returns its report, or nothing if none came.
  // Because the controller is new each time, only the user defaults, such as the last serial seen,
  // carry over from one call to the next.
  std::optional<UpdateController::Result> check(bool installedFromPackage = false,
                                                int deadlineMs = UpdateController::kCheckDeadlineMs) {
    UpdateController::Config config;
    config.publicKey = keys.publicKey;
    config.currentVersion = QStringLiteral("1.2.0");
    config.installedFromPackage = installedFromPackage;
    // The local test server speaks plain HTTP, so its feed address would otherwise not be used.
    config.requireHttps = false;
    config.http = &network;
    config.checkDeadlineMs = deadlineMs;
    std::optional<UpdateController::Result> result;
    int reports = 0;
    // The callback writes to locals of this function. They are declared before the controller, so
    // they are still alive while it is being destroyed.
    config.report = [&](const UpdateController::Result& r) {
      result = r;
      ++reports;
    };
    UpdateController controller(config);
    controller.checkForUpdates();
    EXPECT_TRUE(TestEnvironment::waitUntil([&] { return reports > 0; }));
    // Lets a second report that is already on its way arrive, so that the count below catches a
    // check that reports twice.
    TestEnvironment::processEvents();
    EXPECT_EQ(reports, 1);
    return result;
  }

  // Publishes a feed signed with the fixture's own key, the one check() gives to the controller.
  // Tests that need a wrong or missing signature set the route themselves.
  void serveFeed(const QList<FeedItem>& items, qint64 serial = 10) {
    server.route("/appcast.xml", {200, "application/xml", {}, published(appcast(items, serial), keys)});
  }

  LocalHttpServer server;
  LazyHttpStreamClient network;
  KeyPair keys;
  const QByteArray archive = "archive";
};

}  // namespace

// The newest release of a signed feed is announced with its page and digest; its archive is
// never fetched.
TEST_F(UpdateControllerTest, ANewerReleaseOfASignedFeedIsAnnouncedWithoutItsArchive) {
  const QString url = server.url("/archive.zip");
  // The newest release stands between two others, so neither taking the first item nor taking the
  // last gives 1.3.0. Only it has the digest of b's, which shows that the digest comes from the
  // same item as the version.
  serveFeed({{"1.1.0", {}, url}, {"1.3.0", {}, url, QByteArray(64, 'b')}, {"1.2.5", {}, url}});
  const auto result = check();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->kind, Kind::updateAvailable);
  EXPECT_EQ(result->version, QStringLiteral("1.3.0"));
  EXPECT_EQ(result->downloadPage, QUrl(url + QStringLiteral(".html")));
  EXPECT_EQ(result->sha256, QByteArray(64, 'b'));
  // The digest is also in the text shown to the user, not just in the result.
  EXPECT_TRUE(UpdateController::describe(*result).second.contains(QString(64, u'b')));
  EXPECT_EQ(server.requestCount("/archive.zip"), 0);
  // An accepted feed's serial is remembered; later checks measure other feeds against it.
  EXPECT_EQ(UserDefaults::standard().value(Settings::updateFeedSerial.key()).toLongLong(), 10);
}

// A feed that is unsigned, signed by someone else, changed after signing, played back older than
// one seen, or too large is refused with its reason; none of them announces anything.
TEST_F(UpdateControllerTest, AFeedThatCannotBeTrustedIsRefusedWithItsReason) {
  const QString url = server.url("/archive.zip");
  const KeyPair stranger;
  const QByteArray newer = appcast({{"9.0", {}, url}}, 20);
  QByteArray altered = published(appcast({{"1.3", {}, url}}, 20), keys);
  // Changes the version after signing. Base64 contains no dots, so the signature itself is
  // untouched, and the document is still well formed: only verification can tell that it was
  // altered.
  altered.replace("1.3", "9.0");
  // First a good feed of serial 20 is seen.
  server.route("/appcast.xml", {200, "application/xml", {}, published(newer, keys)});
  // Stores serial 20, without which the feed of serial 19 below would not count as older.
  ASSERT_EQ(check()->kind, Kind::updateAvailable);
  struct Case {
    const char* name;
    QByteArray body;
    Kind expected;
    const char* reason;
  };
  // Each body has one thing wrong and is otherwise a feed offering a newer version, so the
  // expected reason is the only one that applies. Feeds of serial 20 equal the remembered serial
  // and are not stale; 19 is. The oversized feed is padded with kMaxFeedBytes spaces before
  // signing, so its signature is valid and size alone rules it out.
  const QList<Case> cases = {
      {"unsigned", newer, Kind::badSignature, "not signed"},
      {"signed by another key", published(newer, stranger), Kind::badSignature, "does not verify"},
      {"altered after signing", altered, Kind::badSignature, "does not verify"},
      {"signature not base64", newer + "<!-- zelkora-feed-signature: %%% -->\n",
       Kind::badSignature, "does not verify"},
      {"an older signed feed played back", published(appcast({{"9.5", {}, url}}, 19), keys),
       Kind::staleFeed, "older than 20"},
      {"oversized", published(appcast({{"9.0", {}, url}}, 20) +
                                  QByteArray(UpdateController::kMaxFeedBytes, ' '), keys),
       Kind::networkError, "too large"},
      {"no archive digest", published(appcast({{"9.0", {}, url, "-"}}, 20), keys),
       Kind::feedUnreadable, "digest"},
      {"no serial", published(appcast({{"9.0", {}, url}}, -1), keys), Kind::feedUnreadable,
       "serial"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.route("/appcast.xml", {200, "application/xml", {}, c.body});
    const auto result = check();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->kind, c.expected);
    EXPECT_TRUE(result->detail.contains(QLatin1String(c.reason), Qt::CaseInsensitive))
        << result->detail.toStdString();
    // Only an unreadable feed may still name a version, since its signature was good and the fault
    // lies in its content. In the other cases nothing from the feed may reach the result.
    EXPECT_TRUE(result->version.isEmpty() || c.expected == Kind::feedUnreadable);
    EXPECT_NE(UpdateController::describe(*result).first, QStringLiteral("You're up to date"));
  }
  EXPECT_EQ(server.requestCount("/archive.zip"), 0);
  // No refused feed moves the remembered serial: the one of serial 19 has not lowered it.
  EXPECT_EQ(UserDefaults::standard().value(Settings::updateFeedSerial.key()).toLongLong(), 20);
}

// Plain outcomes of signed feeds.
TEST_F(UpdateControllerTest, EachOutcomeIsReportedAsWhatHappened) {
  const QString url = server.url("/archive.zip");
  struct Case {
    const char* name;
    QList<FeedItem> items;
    Kind expected;
  };
  // Measured against the installed 1.2.0 that check() sets. The last case is refused although
  // check() turns requireHttps off: that setting admits the local server but does not excuse a
  // plain HTTP download from another host.
  const QList<Case> cases = {
      {"only this version", {{"1.2.0", {}, url}}, Kind::upToDate},
      {"older releases are never offered", {{"1.1.9", {}, url}}, Kind::upToDate},
      {"beta while beta is off", {{"2.0", "beta", url}}, Kind::upToDate},
      {"plain HTTP download", {{"2.0", {}, "http://example.com/archive.zip"}}, Kind::insecureUrl},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All the feeds carry serial 10. Seeing the same serial again is not stale, so the cases do
    // not affect one another.
    serveFeed(c.items);
    const auto result = check();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->kind, c.expected);
  }
}

// A server that answers a little and then nothing, or sends the check off HTTPS, ends the check
// with its reason.
TEST_F(UpdateControllerTest, ASlowOrRedirectedFeedEndsTheCheck) {
  // The held-back body is a valid feed with a newer release, so a check that waited for all of it
  // would report an update instead of an error.
  LocalHttpServer::Response dripping{200, "application/xml", {},
                                     published(appcast({{"9.0", {}, server.url("/a")}}), keys)};
  dripping.holdBody = true;
  server.route("/appcast.xml", dripping);
  // A deadline of 400 ms replaces the default so that the test does not have to wait that long.
  auto result = check(false, 400);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->kind, Kind::networkError);
  EXPECT_TRUE(result->detail.contains(QLatin1String("in time"))) << result->detail.toStdString();

  // The target is on the plain HTTP test server. Turning requireHttps off does not allow such a
  // redirect, and the count of 0 below shows that it is refused before the new address is asked.
  server.redirect("/appcast.xml", server.url("/elsewhere.xml").toUtf8());
  result = check();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->kind, Kind::networkError);
  EXPECT_TRUE(result->detail.contains(QLatin1String("HTTPS"))) << result->detail.toStdString();
  EXPECT_EQ(server.requestCount("/elsewhere.xml"), 0);
}

// Shows the order of the steps: the response status comes first, then the signature, then the
// content. An unsigned page and broken XML are thus both reported as a bad signature, and only a
// signed document gets as far as being unreadable.
TEST_F(UpdateControllerTest, AFeedThatCannotBeReadIsNeverUpToDate) {
  server.html("/appcast.xml", "<html><body>maintenance</body></html>");
  auto result = check();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->kind, Kind::badSignature);
  server.route("/appcast.xml", {200, "application/xml", {}, "<rss><channel><item>"});
  result = check();
  EXPECT_EQ(result->kind, Kind::badSignature);
  server.route("/appcast.xml", {500, "text/plain", {}, "down"});
  result = check();
  EXPECT_EQ(result->kind, Kind::networkError);
  // A signed document that is not an appcast.
  server.route("/appcast.xml",
               {200, "application/xml", {}, published("<html>maintenance</html>\n", keys)});
  result = check();
  EXPECT_EQ(result->kind, Kind::feedUnreadable);
  // Port 1 on this machine normally has no listener, so the connection itself fails.
  UserDefaults::standard().set(Settings::updateFeedURL.key(),
                               QStringLiteral("http://127.0.0.1:1/x"));
  result = check();
  EXPECT_EQ(result->kind, Kind::networkError);
}

// The same feed, with the same serial, is checked twice and only the setting changes between the
// two. The second check offers the beta, since 2.0-beta1 is newer than the installed 1.2.0.
TEST_F(UpdateControllerTest, TheBetaChannelCountsFromTheNextCheck) {
  serveFeed({{"2.0-beta1", "beta", server.url("/archive.zip")}});
  EXPECT_EQ(check()->kind, Kind::upToDate);
  UserDefaults::standard().set(Settings::receiveBetaUpdates.key(), true);
  const auto result = check();
  EXPECT_EQ(result->kind, Kind::updateAvailable);
  EXPECT_EQ(result->version, QStringLiteral("2.0-beta1"));
}

// A newer release is on offer, yet the answer comes without the feed being requested at all.
TEST_F(UpdateControllerTest, AnInstalledPackageIsLeftToThePackageManager) {
  serveFeed({{"2.0", {}, server.url("/archive.zip")}});
  EXPECT_EQ(check(true)->kind, Kind::managedByPackage);
  EXPECT_EQ(server.requestCount("/appcast.xml"), 0);
}

// A build that names no web site has no feed of its own: a check without the setting says so,
// asks no server, and is no failure.
TEST_F(UpdateControllerTest, WithoutAFeedTheCheckSaysThereIsNone) {
  if (!UpdateController::kDefaultFeed.isEmpty())
    GTEST_SKIP() << "this build names a web site: " << UpdateController::kDefaultFeed.toStdString();
  serveFeed({{"2.0", {}, server.url("/archive.zip")}});
  // Takes back the address that SetUp() set. The feed is still being served, so the count of 0
  // below shows that no request was made.
  UserDefaults::standard().remove(Settings::updateFeedURL.key());
  const auto result = check();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->kind, Kind::noFeed);
  EXPECT_EQ(UpdateController::describe(*result).first, QStringLiteral("No update feed"));
  EXPECT_EQ(server.requestCount("/appcast.xml"), 0);
}

// The configuration is left at its defaults here, without the fixture's relaxed HTTPS rule. A
// setting that is not used gives way to the build's own feed, which may be empty. The scheme must
// be in lower case: the address beginning with "HTTPS" is passed over too.
TEST(UpdateController, OnlyAnHttpsFeedSettingIsUsed) {
  UpdateController controller({});
  const QList<std::pair<QString, QString>> cases = {
      {QStringLiteral("https://updates.example.org/feed.xml"),
       QStringLiteral("https://updates.example.org/feed.xml")},
      {QStringLiteral("http://updates.example.org/feed.xml"), UpdateController::kDefaultFeed},
      {QStringLiteral("HTTPS://updates.example.org/feed.xml"), UpdateController::kDefaultFeed},
      {QStringLiteral("http://127.0.0.1:8080/feed.xml"), UpdateController::kDefaultFeed},
      {QString(), UpdateController::kDefaultFeed},
  };
  for (const auto& [setting, used] : cases) {
    UserDefaults::standard().set(Settings::updateFeedURL.key(), setting);
    EXPECT_EQ(controller.feedUrl(), QUrl(used)) << setting.toStdString();
  }
}

TEST(UpdateController, VersionsCompareByTheirNumbers) {
  struct Case {
    const char* a;
    const char* b;
    int order;
  };
  // Parts compare as numbers, so 1.10 is above 1.9 (10 > 9) and 5.02 equals 5.2. A missing part
  // counts as 0, which makes 1.2 equal 1.2.0, and a beta comes before its release. The result is
  // exactly 1, 0 or -1, not just a number of that sign.
  for (const Case& c : {Case{"1.10", "1.9", 1}, Case{"1.2", "1.2.0", 0}, Case{"2.0", "2.0-beta1", 1},
                        Case{"0.9.9", "1.0", -1}, Case{"5.02", "5.2", 0}})
    EXPECT_EQ(UpdateController::compareVersions(QLatin1String(c.a), QLatin1String(c.b)), c.order)
        << c.a << " vs " << c.b;
}


