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

struct KeyPair {
  QByteArray publicKey = QByteArray(crypto_sign_PUBLICKEYBYTES, '\0');
  QByteArray secretKey = QByteArray(crypto_sign_SECRETKEYBYTES, '\0');
  KeyPair() {
    EXPECT_GE(sodium_init(), 0);
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(publicKey.data()),
                        reinterpret_cast<unsigned char*>(secretKey.data()));
  }
  QByteArray sign(const QByteArray& data) const {
    QByteArray signature(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(data.constData()),
                         static_cast<unsigned long long>(data.size()),
                         reinterpret_cast<const unsigned char*>(secretKey.constData()));
    return signature.toBase64();
  }
};

struct FeedItem {
  QString version;
  QString channel;
  QString url;
  QByteArray signature;
};

QByteArray appcast(const QList<FeedItem>& items) {
  QByteArray xml =
      "<?xml version=\"1.0\"?><rss version=\"2.0\" "
      "xmlns:z=\"https://zelkora.app/xmlns/appcast\"><channel><title>Zelkora</title>";
  for (const FeedItem& item : items) {
    xml += "<item><title>Zelkora " + item.version.toUtf8() + "</title><z:version>" +
           item.version.toUtf8() + "</z:version><z:shortVersionString>" + item.version.toUtf8() +
           "</z:shortVersionString>";
    if (!item.channel.isEmpty()) xml += "<z:channel>" + item.channel.toUtf8() + "</z:channel>";
    xml += "<enclosure url=\"" + item.url.toUtf8() + "\" length=\"7\" type=\"application/zip\"";
    if (!item.signature.isEmpty()) xml += " z:edSignature=\"" + item.signature + "\"";
    xml += "/></item>";
  }
  return xml + "</channel></rss>";
}

class UpdateControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.start());
    UserDefaults::standard().set(UpdateController::kFeedKey, server.url("/appcast.xml"));
    server.route("/archive.zip", {200, "application/zip", {}, archive});
  }

  std::optional<UpdateController::Result> check(bool installedFromPackage = false) {
    UpdateController::Config config;
    config.publicKey = keys.publicKey;
    config.currentVersion = QStringLiteral("1.2.0");
    config.installedFromPackage = installedFromPackage;
    config.requireHttps = false;
    config.http = &network;
    std::optional<UpdateController::Result> result;
    int reports = 0;
    config.report = [&](const UpdateController::Result& r) {
      result = r;
      ++reports;
    };
    UpdateController controller(config);
    controller.checkForUpdates();
    EXPECT_TRUE(TestEnvironment::waitUntil([&] { return reports > 0; }));
    TestEnvironment::processEvents();
    EXPECT_EQ(reports, 1);
    return result;
  }

  void serveFeed(const QList<FeedItem>& items) {
    server.route("/appcast.xml", {200, "application/xml", {}, appcast(items)});
  }

  LocalHttpServer server;
  LazyHttpStreamClient network;
  KeyPair keys;
  const QByteArray archive = "archive";
};

TEST_F(UpdateControllerTest, ANewerSignedReleaseIsOfferedWithItsPage) {
  const QString url = server.url("/archive.zip");
  serveFeed({{"1.1.0", {}, url, keys.sign(archive)},
             {"1.3.0", {}, url, keys.sign(archive)},
             {"1.2.5", {}, url, keys.sign(archive)}});
  const auto result = check();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->kind, Kind::updateAvailable);
  EXPECT_EQ(result->version, QStringLiteral("1.3.0"));
  EXPECT_EQ(result->downloadPage, QUrl(url));
  EXPECT_EQ(server.requestCount("/archive.zip"), 1);
}

TEST_F(UpdateControllerTest, EachOutcomeIsReportedAsWhatHappened) {
  const QString url = server.url("/archive.zip");
  const KeyPair stranger;
  struct Case {
    const char* name;
    QList<FeedItem> items;
    Kind expected;
    int archiveRequests;
  };
  const QList<Case> cases = {
      {"only this version", {{"1.2.0", {}, url, keys.sign(archive)}}, Kind::upToDate, 0},
      {"older releases are never offered", {{"1.1.9", {}, url, keys.sign(archive)}},
       Kind::upToDate, 0},
      {"beta while beta is off", {{"2.0", "beta", url, keys.sign(archive)}}, Kind::upToDate, 0},
      {"signed by another key", {{"2.0", {}, url, stranger.sign(archive)}}, Kind::badSignature, 1},
      {"signature of other bytes", {{"2.0", {}, url, keys.sign("other")}}, Kind::badSignature, 1},
      {"no signature", {{"2.0", {}, url, {}}}, Kind::badSignature, 0},
      {"signature not base64", {{"2.0", {}, url, "%%%"}}, Kind::badSignature, 1},
      {"plain HTTP download", {{"2.0", {}, "http://example.com/archive.zip", keys.sign(archive)}},
       Kind::insecureUrl, 0},
      {"missing archive", {{"2.0", {}, server.url("/gone.zip"), keys.sign(archive)}},
       Kind::networkError, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = server.requestCount("/archive.zip");
    serveFeed(c.items);
    const auto result = check();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->kind, c.expected);
    EXPECT_EQ(server.requestCount("/archive.zip") - before, c.archiveRequests);
    if (c.expected != Kind::upToDate) {
      EXPECT_NE(UpdateController::describe(*result).first, QStringLiteral("You're up to date"));
    }
  }
}

TEST_F(UpdateControllerTest, AFeedThatCannotBeReadIsNeverUpToDate) {
  server.html("/appcast.xml", "<html><body>maintenance</body></html>");
  auto result = check();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->kind, Kind::feedUnreadable);
  server.route("/appcast.xml", {200, "application/xml", {}, "<rss><channel><item>"});
  result = check();
  EXPECT_EQ(result->kind, Kind::feedUnreadable);
  server.route("/appcast.xml", {500, "text/plain", {}, "down"});
  result = check();
  EXPECT_EQ(result->kind, Kind::networkError);
  UserDefaults::standard().set(UpdateController::kFeedKey, QStringLiteral("http://127.0.0.1:1/x"));
  result = check();
  EXPECT_EQ(result->kind, Kind::networkError);
}

TEST_F(UpdateControllerTest, TheBetaChannelCountsFromTheNextCheck) {
  serveFeed({{"2.0-beta1", "beta", server.url("/archive.zip"), keys.sign(archive)}});
  EXPECT_EQ(check()->kind, Kind::upToDate);
  UserDefaults::standard().set(UpdateController::kBetaKey, true);
  const auto result = check();
  EXPECT_EQ(result->kind, Kind::updateAvailable);
  EXPECT_EQ(result->version, QStringLiteral("2.0-beta1"));
}

TEST_F(UpdateControllerTest, AnInstalledPackageIsLeftToThePackageManager) {
  serveFeed({{"2.0", {}, server.url("/archive.zip"), keys.sign(archive)}});
  EXPECT_EQ(check(true)->kind, Kind::managedByPackage);
  EXPECT_EQ(server.requestCount("/appcast.xml"), 0);
}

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
    UserDefaults::standard().set(UpdateController::kFeedKey, setting);
    EXPECT_EQ(controller.feedUrl(), QUrl(used)) << setting.toStdString();
  }
}

TEST(UpdateController, VersionsCompareByTheirNumbers) {
  struct Case {
    const char* a;
    const char* b;
    int order;
  };
  for (const Case& c : {Case{"1.10", "1.9", 1}, Case{"1.2", "1.2.0", 0}, Case{"2.0", "2.0-beta1", 1},
                        Case{"0.9.9", "1.0", -1}, Case{"5.02", "5.2", 0}})
    EXPECT_EQ(UpdateController::compareVersions(QLatin1String(c.a), QLatin1String(c.b)), c.order)
        << c.a << " vs " << c.b;
}

}  // namespace
