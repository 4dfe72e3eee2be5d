// SPDX-License-Identifier: GPL-3.0-or-later
// The fetch service against a real HTTP server on 127.0.0.1 through the network fetcher.
#include <gtest/gtest.h>

#include <QDir>
#include <QHostAddress>
#include <QTcpServer>
#include <QUuid>
#include <memory>

#include "Base/Clock.h"
#include "Base/Dispatch.h"
#include "LinkPreview/LinkPreviewImageCache.h"
#include "LinkPreview/LinkPreviewService.h"
#include "LinkPreview/LinkPreviewTestSupport.h"
#include "Platform/Linux/NetworkLibrary.h"
#include "Platform/Linux/PublicAddress.h"
#include "Support/Fakes/MemoryClock.h"
#include "Support/Fakes/MemoryMemoryPressureSource.h"
#include "Support/LocalHttpServer.h"
#include "Support/SharedSeams.h"
#include "Support/TestEnvironment.h"

namespace {

// The most redirects the network fetcher follows.
constexpr int kFetcherRedirects = 10;

class LinkPreviewServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.start());
    startDebugLog();
    cache = std::make_unique<LinkPreviewImageCache>(
        QDir(TestEnvironment::home())
            .filePath(QStringLiteral("previews-") +
                      QUuid::createUuid().toString(QUuid::WithoutBraces)),
        &pressure);
  }
  void TearDown() override {
    service.reset();
    cache.reset();
    Clock::setShared(nullptr);
  }

  LinkPreviewService& makeService(LinkPreviewService::Options options = {}) {
    service = std::make_unique<LinkPreviewService>(&fetcher, cache.get(), options);
    return *service;
  }

  struct Outcome {
    int calls = 0;
    std::optional<LinkPreviewMetadata> result;
  };

  // Starts a fetch; the outcome fills in when its completion runs.
  std::shared_ptr<Outcome> start(const QString& link) {
    auto outcome = std::make_shared<Outcome>();
    service->fetchMetadata(link, [outcome](const std::optional<LinkPreviewMetadata>& result) {
      EXPECT_TRUE(Dispatch::isMainThread());
      ++outcome->calls;
      outcome->result = result;
    });
    return outcome;
  }

  std::optional<LinkPreviewMetadata> fetch(const QString& link) {
    if (!service) makeService();
    auto outcome = start(link);
    EXPECT_TRUE(TestEnvironment::waitUntil([&] { return outcome->calls > 0; }, 10000))
        << link.toStdString();
    return outcome->result;
  }

  LocalHttpServer server;
  // The program's own fetcher: the network library's, opened from the build folder, with the
  // test server's loopback address counting as public.
  LazyLinkMetadataFetcher fetcher{LocalHttpServer::countsAsPublic};
  MemoryMemoryPressureSource pressure;
  std::unique_ptr<LinkPreviewImageCache> cache;
  std::unique_ptr<LinkPreviewService> service;
};

const QByteArray kOpenGraphPage = R"(<!DOCTYPE html>
<html><head>
<meta charset="utf-8">
<title>Plain title</title>
<!-- <meta property="og:title" content="Commented out"> -->
<meta property="og:title" content="Rock &amp; Roll &#x2014; the story">
<meta property="og:site_name" content="Not the site name">
<meta content="/images/cover.png" property='og:image'>
<link rel="icon" href="/favicon.png">
</head><body><p>Body</p></body></html>)";

}  // namespace

TEST_F(LinkPreviewServiceTest, OpenGraphTitleAndImage) {
  server.html("/story/", kOpenGraphPage);
  LocalHttpServer::Response png;
  png.contentType = "image/png";
  png.body = LocalHttpServer::pngBytes(1280, 640);
  server.route("/images/cover.png", png);

  const QString link = server.url(QStringLiteral("/story/?utm_source=feed&id=7"));
  const auto record = fetch(link);
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->title, std::optional<QString>(QStringLiteral("Rock & Roll \u2014 the story")));
  EXPECT_EQ(record->siteName, std::optional<QString>(QStringLiteral("127.0.0.1")));
  EXPECT_TRUE(record->hasImage);
  EXPECT_EQ(record->source, QStringLiteral("linkpresentation"));
  EXPECT_EQ(record->originalURL, link);
  EXPECT_EQ(record->canonicalURL, server.url(QStringLiteral("/story?id=7")));
  EXPECT_FALSE(record->summary || record->imageURL || record->httpStatus || record->etag ||
               record->lastModified);
  ASSERT_TRUE(record->expiresAt.has_value());
  EXPECT_NEAR(QDateTime::currentDateTime().secsTo(*record->expiresAt), 604800, 5);

  // The image reaches the cache under the canonical link, bounded to 640 pixels.
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return cache->hasImage(record->canonicalURL); }));
  cache->waitForBackgroundWork();
  EXPECT_EQ(cache->diskImage(record->canonicalURL).size(), QSize(640, 320));
  EXPECT_EQ(server.requestCount("/favicon.png"), 0);
}

TEST_F(LinkPreviewServiceTest, PageWithOnlyATitleHasNoImageAndDropsAnOldOne) {
  server.html("/plain",
              "<html><head><title>\n  Just   a\ttitle </title></head><body>"
              "<meta property=\"og:title\" content=\"In the body\"></body></html>");
  const QString link = server.url(QStringLiteral("/plain"));
  cache->persistImage(QImage(QSize(4, 4), QImage::Format_ARGB32), link);
  cache->waitForBackgroundWork();

  const auto record = fetch(link);
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->title, std::optional<QString>(QStringLiteral("Just a title")));
  EXPECT_FALSE(record->hasImage);
  cache->waitForBackgroundWork();
  EXPECT_FALSE(cache->hasImage(link));
}

TEST_F(LinkPreviewServiceTest, IconIsUsedWhenThereIsNoOpenGraphImage) {
  server.html("/icon", R"(<head><title>Icons</title>
      <link rel="shortcut icon" href="https://127.0.0.1:1/never.ico">
      <link rel="apple-touch-icon" href="touch.png"></head>)");
  LocalHttpServer::Response png;
  png.contentType = "image/png";
  png.body = LocalHttpServer::pngBytes(16, 16);
  server.route("/touch.png", png);
  const QString link = server.url(QStringLiteral("/icon"));
  const auto record = fetch(link);
  ASSERT_TRUE(record.has_value());
  EXPECT_TRUE(record->hasImage);
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return cache->hasImage(link); }));
  cache->waitForBackgroundWork();
  EXPECT_EQ(cache->diskImage(link).size(), QSize(16, 16));
}

TEST_F(LinkPreviewServiceTest, RedirectsAreFollowedAndTheSiteIsTheFinalHost) {
  server.html("/new", "<head><title>Moved here</title></head>");
  server.redirect("/old", server.url(QStringLiteral("/hop")).toUtf8(), 301);
  server.redirect("/hop", "/new", 302);
  const QString link = server.url(QStringLiteral("/old"));
  const auto record = fetch(link);
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->title, std::optional<QString>(QStringLiteral("Moved here")));
  EXPECT_EQ(record->canonicalURL, link);
  EXPECT_EQ(server.requestCount("/new"), 1);
}

TEST_F(LinkPreviewServiceTest, RedirectsToOtherSchemesAndEndlessRedirectsGiveNothing) {
  server.redirect("/to-file", "file:///etc/passwd");
  server.redirect("/loop", "/loop");
  EXPECT_FALSE(fetch(server.url(QStringLiteral("/to-file"))).has_value());
  EXPECT_FALSE(fetch(server.url(QStringLiteral("/loop"))).has_value());
  EXPECT_LE(server.requestCount("/loop"), kFetcherRedirects + 1);
}

TEST_F(LinkPreviewServiceTest, ServerErrorsGiveNothing) {
  EXPECT_FALSE(fetch(server.url(QStringLiteral("/missing"))).has_value());
  EXPECT_EQ(server.requestCount("/missing"), 1);  // not a transient error: no retry
}

TEST_F(LinkPreviewServiceTest, NoCookiesCredentialsOrUserInfoLeaveOrAreKept) {
  LocalHttpServer::Response page;
  page.body = "<head><title>Private</title></head>";
  page.headers.append(qMakePair(QByteArray("Set-Cookie"), QByteArray("session=abc; Path=/")));
  server.route("/private", page);
  const QString link =
      QStringLiteral("http://alice:s3cret@127.0.0.1:%1/private?token=hunter2").arg(server.port());
  const auto first = fetch(link);
  const auto second = fetch(link);
  ASSERT_TRUE(first.has_value());
  ASSERT_TRUE(second.has_value());
  ASSERT_EQ(server.requestCount("/private"), 2);
  for (const auto& request : server.requests()) {
    EXPECT_FALSE(request.headers.contains("cookie"));
    EXPECT_FALSE(request.headers.contains("authorization"));
  }
  for (const QString& stored : {first->canonicalURL, first->originalURL}) {
    EXPECT_FALSE(stored.contains(QStringLiteral("alice"))) << stored.toStdString();
    EXPECT_FALSE(stored.contains(QStringLiteral("s3cret"))) << stored.toStdString();
  }
  const QStringList lines = debugLogMessages();
  EXPECT_GT(countContaining(lines, QStringLiteral("[Link Preview] Metadata OK: ")), 0);
  EXPECT_EQ(countContaining(lines, QStringLiteral("s3cret")), 0);
  EXPECT_EQ(countContaining(lines, QStringLiteral("alice")), 0);
  EXPECT_EQ(countContaining(lines, QStringLiteral("hunter2")), 0);
  // The link is told by its length only: neither its host nor its path, nor the page's title.
  EXPECT_EQ(countContaining(lines, QStringLiteral("?token")), 0);
  EXPECT_EQ(countContaining(lines, QStringLiteral("127.0.0.1")), 0);
  EXPECT_EQ(countContaining(lines, QStringLiteral("/private")), 0);
  EXPECT_EQ(countContaining(lines, QStringLiteral("Private")), 0);
  EXPECT_GT(countContaining(lines, QStringLiteral("a link (%1 characters)").arg(link.size())), 0);
}

TEST_F(LinkPreviewServiceTest, UnreachableHostsAreRememberedUnderTheirCanonicalForm) {
  QTcpServer closed;
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
  const quint16 port = closed.serverPort();
  closed.close();
  const QString link = QStringLiteral("http://127.0.0.1:%1/page/").arg(port);
  EXPECT_FALSE(fetch(link).has_value());
  EXPECT_TRUE(service->hasFailed(LinkPreviewService::canonicalURLString(link)));
  const QStringList lines = debugLogMessages();
  EXPECT_EQ(countContaining(lines, QStringLiteral("GIVING UP")), 1);
  EXPECT_EQ(countContaining(lines, QStringLiteral(":-1004]")), 2);  // the error and the give-up

  EXPECT_FALSE(
      fetch(QStringLiteral("http://127.0.0.1:%1/page?utm_medium=x").arg(port)).has_value());
  EXPECT_EQ(countContaining(debugLogMessages(),
                            QStringLiteral("[Link Preview] Skipping fetch - previously failed: ")),
            1);
}

TEST_F(LinkPreviewServiceTest, AServerThatNeverAnswersRunsIntoTheTimeOutsAndRetries) {
  MemoryClock clock;
  Clock::setShared(&clock);
  // The service goes before the clock it ran on, also when an ASSERT ends the test early.
  ScopedRestore restore([&] {
    service.reset();
    Clock::setShared(nullptr);
  });
  makeService();
  server.hang("/silent");
  auto outcome = start(server.url(QStringLiteral("/silent")));

  // Attempt 1: the fetcher's 10 s time-out is a transient error, retried after 0.5 s.
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return server.requestCount("/silent") == 1; }));
  clock.advance(10000);
  TestEnvironment::processEvents();
  clock.advance(500);
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return server.requestCount("/silent") == 2; }));
  // Attempt 1's watchdog (15 s after it started) finds the attempt handed over and stays silent.
  clock.advance(10000);
  TestEnvironment::processEvents();
  clock.advance(1000);
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return server.requestCount("/silent") == 3; }));
  EXPECT_EQ(outcome->calls, 0);
  clock.advance(10000);
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return outcome->calls > 0; }));
  EXPECT_FALSE(outcome->result.has_value());

  clock.advance(60000);
  TestEnvironment::processEvents();
  EXPECT_EQ(outcome->calls, 1);
  EXPECT_EQ(server.requestCount("/silent"), 3);
  const QStringList lines = debugLogMessages();
  EXPECT_EQ(countContaining(lines, QStringLiteral("[Link Preview] Will retry in 0.5s...")), 1);
  EXPECT_EQ(countContaining(lines, QStringLiteral("[Link Preview] Will retry in 1.0s...")), 1);
  EXPECT_EQ(
      countContaining(lines, QStringLiteral("after 3 attempt(s) - error [NetworkErrorDomain:-1001]")),
      1);
  EXPECT_EQ(countContaining(lines, QStringLiteral("TIMEOUT")), 0);
  EXPECT_FALSE(service->hasFailed(
      LinkPreviewService::canonicalURLString(server.url(QStringLiteral("/silent")))));
}

TEST_F(LinkPreviewServiceTest, TheWatchdogEndsAnAttemptTheFetcherKeepsOpen) {
  MemoryClock clock;
  Clock::setShared(&clock);
  // The service goes before the clock it ran on, also when an ASSERT ends the test early.
  ScopedRestore restore([&] {
    service.reset();
    Clock::setShared(nullptr);
  });
  LinkPreviewService::Options options;
  options.providerTimeoutMs = 60000;  // longer than the watchdog
  makeService(options);
  server.hang("/silent");
  auto outcome = start(server.url(QStringLiteral("/silent")));
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return server.requestCount("/silent") == 1; }));
  clock.advance(14999);
  TestEnvironment::processEvents();
  EXPECT_EQ(outcome->calls, 0);
  clock.advance(1);
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return outcome->calls > 0; }));
  EXPECT_FALSE(outcome->result.has_value());
  EXPECT_EQ(
      countContaining(debugLogMessages(), QStringLiteral("[Link Preview] TIMEOUT (15s) for: ")), 1);

  // The late time-out of the fetcher is dropped and starts no retry.
  clock.advance(60000);
  TestEnvironment::processEvents();
  clock.advance(5000);
  TestEnvironment::processEvents();
  EXPECT_EQ(outcome->calls, 1);
  EXPECT_EQ(server.requestCount("/silent"), 1);
  EXPECT_EQ(service->activeFetchCount(), 0);
}

TEST_F(LinkPreviewServiceTest, AnErrorStatusEndsTheFetchWithoutWaitingForItsBody) {
  // The time-outs cannot end anything here: only the status line can.
  MemoryClock clock;
  Clock::setShared(&clock);
  struct Case {
    const char* path;
    int status;
    QByteArray body;
  };
  // Each server sends half of the body and keeps the connection open.
  for (const Case& answer :
       {Case{"/gone", 404, QByteArray(4096, 'x')}, Case{"/busy", 503, QByteArray(64, 'x')}}) {
    SCOPED_TRACE(answer.path);
    LocalHttpServer::Response held;
    held.status = answer.status;
    held.body = answer.body;
    held.holdBody = true;
    server.route(answer.path, held);
    const QUrl link(server.url(QString::fromLatin1(answer.path)));
    int calls = 0;
    std::optional<LinkMetadataFetcher::Error> error;
    fetcher.fetchMetadata(link, 10000,
                          [&](const std::optional<LinkMetadataFetcher::Metadata>& metadata,
                              const std::optional<LinkMetadataFetcher::Error>& failure) {
                            ++calls;
                            EXPECT_FALSE(metadata);
                            error = failure;
                          });
    ASSERT_TRUE(TestEnvironment::waitUntil([&] { return calls > 0; }, 5000))
        << "the fetch waited for the body of an error response";
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, LinkMetadataFetcher::badServerResponse);

    int images = 0;
    fetcher.loadImage(link, [&](const QImage& image) {
      ++images;
      EXPECT_TRUE(image.isNull());
    });
    ASSERT_TRUE(TestEnvironment::waitUntil([&] { return images > 0; }, 5000))
        << "the image load waited for the body of an error response";
  }
}

namespace {

// A fetch of `link` by `fetcher`, straight through the fetcher; the error it ended with.
std::optional<LinkMetadataFetcher::Error> fetchError(LinkMetadataFetcher& fetcher,
                                                     const QString& link) {
  int calls = 0;
  std::optional<LinkMetadataFetcher::Error> error;
  fetcher.fetchMetadata(QUrl(link), 5000,
                        [&](const std::optional<LinkMetadataFetcher::Metadata>&,
                            const std::optional<LinkMetadataFetcher::Error>& failure) {
                          ++calls;
                          error = failure;
                        });
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return calls > 0; }, 10000)) << link.toStdString();
  return error;
}

QByteArray v4(int a, int b, int c, int d) {
  const char bytes[4] = {char(a), char(b), char(c), char(d)};
  return QByteArray(bytes, 4);
}

QByteArray v6(const char* text) {
  const QHostAddress address{QString::fromLatin1(text)};
  const Q_IPV6ADDR bytes = address.toIPv6Address();
  return QByteArray(reinterpret_cast<const char*>(bytes.c), 16);
}

}  // namespace

// As the program fetches: nothing on this computer or in a local network is asked for, neither
// by address, by name, nor through a redirect; the refusal comes at once and is not retried.
TEST_F(LinkPreviewServiceTest, LinksIntoThisComputerOrTheLocalNetworkAreNeverFetched) {
  server.html("/admin/delete-all", "<head><title>Deleted</title></head>");
  LazyLinkMetadataFetcher asTheProgram;
  for (const QString& link :
       {server.url(QStringLiteral("/admin/delete-all?confirm=yes")),
        QStringLiteral("http://localhost:%1/admin/delete-all?confirm=yes").arg(server.port()),
        QStringLiteral("http://[::ffff:127.0.0.1]:%1/admin/delete-all").arg(server.port())}) {
    SCOPED_TRACE(link.toStdString());
    const auto error = fetchError(asTheProgram, link);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, LinkMetadataFetcher::cannotConnectToHost);
  }
  int images = 0;
  asTheProgram.loadImage(QUrl(server.url(QStringLiteral("/admin/delete-all"))),
                         [&](const QImage& image) {
                           ++images;
                           EXPECT_TRUE(image.isNull());
                         });
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return images > 0; }, 10000));
  // Through the service, as a copy would fetch it.
  service = std::make_unique<LinkPreviewService>(&asTheProgram, cache.get());
  EXPECT_FALSE(fetch(server.url(QStringLiteral("/admin/delete-all?confirm=yes"))).has_value());
  TestEnvironment::waitUntil([] { return false; }, 500);
  EXPECT_EQ(server.requests().size(), 0);

  // A page that counts as public redirecting inside: the redirect is checked before it is
  // followed. Here only the first address asked about counts as public.
  int checks = 0;
  LazyLinkMetadataFetcher firstOnly([&](const QByteArray&) { return ++checks == 1; });
  server.redirect("/outside", "/admin/delete-all?confirm=yes");
  const auto error = fetchError(firstOnly, server.url(QStringLiteral("/outside")));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code, LinkMetadataFetcher::cannotConnectToHost);
  EXPECT_EQ(server.requestCount("/outside"), 1);
  EXPECT_EQ(server.requestCount("/admin/delete-all"), 0);
  EXPECT_EQ(checks, 2);
}

// The request goes to the address that was checked, under the link's own name.
TEST_F(LinkPreviewServiceTest, APublicLinkIsFetchedUnderItsNameFromTheCheckedAddress) {
  server.html("/page", "<head><title>Public</title></head>");
  QList<QByteArray> checked;
  LazyLinkMetadataFetcher recording([&](const QByteArray& address) {
    checked.append(address);
    return LocalHttpServer::countsAsPublic(address);
  });
  int calls = 0;
  std::optional<LinkMetadataFetcher::Metadata> metadata;
  const QString link = QStringLiteral("http://localhost:%1/page").arg(server.port());
  recording.fetchMetadata(QUrl(link), 5000,
                          [&](const std::optional<LinkMetadataFetcher::Metadata>& result,
                              const std::optional<LinkMetadataFetcher::Error>&) {
                            ++calls;
                            metadata = result;
                          });
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return calls > 0; }, 10000));
  // localhost may also name ::1, which the server does not answer and the rule refuses.
  if (!metadata) GTEST_SKIP() << "localhost names more than 127.0.0.1 here";
  EXPECT_EQ(metadata->title, std::optional<QString>(QStringLiteral("Public")));
  EXPECT_EQ(metadata->url, QUrl(link));
  EXPECT_TRUE(checked.contains(v4(127, 0, 0, 1)));
  ASSERT_EQ(server.requests().size(), 1);
  EXPECT_EQ(server.requests().first().headers.value("host"),
            QStringLiteral("localhost:%1").arg(server.port()).toUtf8());
}

// The blocks of IANA's special-purpose registries at their edges, the space outside global unicast,
// and the IPv6 forms that carry an IPv4 address.
TEST(PublicAddress, OnlyGlobalAddressesArePublic) {
  using R = PublicAddress::Range;
  const struct {
    QByteArray address;
    R range;
  } cases[] = {
      {v4(93, 184, 216, 34), R::global},     {v4(8, 8, 8, 8), R::global},
      {v4(0, 0, 0, 0), R::unspecified},      {v4(0, 1, 2, 3), R::unspecified},
      {v4(127, 0, 0, 1), R::loopback},       {v4(127, 255, 0, 9), R::loopback},
      {v4(10, 1, 2, 3), R::privateUse},      {v4(172, 16, 0, 1), R::privateUse},
      {v4(172, 31, 255, 255), R::privateUse}, {v4(172, 32, 0, 1), R::global},
      {v4(172, 15, 0, 1), R::global},        {v4(192, 168, 1, 1), R::privateUse},
      {v4(100, 64, 0, 1), R::sharedAddress}, {v4(100, 127, 255, 255), R::sharedAddress},
      {v4(100, 128, 0, 1), R::global},       {v4(169, 254, 169, 254), R::linkLocal},
      {v4(224, 0, 0, 251), R::multicast},    {v4(239, 255, 255, 250), R::multicast},
      {v4(240, 0, 0, 1), R::reserved},       {v4(255, 255, 255, 255), R::reserved},
      {v6("2606:2800:220:1:248:1893:25c8:1946"), R::global},
      {v6("::"), R::unspecified},            {v6("::1"), R::loopback},
      {v6("fe80::1"), R::linkLocal},         {v6("febf::1"), R::linkLocal},
      {v6("fc00::1"), R::uniqueLocal},       {v6("fd12:3456::1"), R::uniqueLocal},
      {v6("fec0::1"), R::uniqueLocal},       {v6("ff02::1"), R::multicast},
      {v6("::ffff:127.0.0.1"), R::loopback}, {v6("::ffff:192.168.0.1"), R::privateUse},
      {v6("::ffff:8.8.8.8"), R::global},     {v6("64:ff9b::10.0.0.1"), R::privateUse},
      {v6("2002:7f00:1::"), R::loopback},    {v6("2002:0808:0808::1"), R::global},
      {QByteArray("\x01\x02\x03", 3), R::invalid},
      // Every special-purpose block at its edges, and the addresses just outside.
      {v4(0, 255, 255, 255), R::unspecified}, {v4(1, 0, 0, 0), R::global},
      {v4(9, 255, 255, 255), R::global},     {v4(10, 255, 255, 255), R::privateUse},
      {v4(11, 0, 0, 0), R::global},          {v4(100, 63, 255, 255), R::global},
      {v4(100, 64, 0, 0), R::sharedAddress}, {v4(126, 255, 255, 255), R::global},
      {v4(128, 0, 0, 0), R::global},         {v4(169, 253, 255, 255), R::global},
      {v4(169, 254, 0, 0), R::linkLocal},    {v4(169, 254, 255, 255), R::linkLocal},
      {v4(169, 255, 0, 0), R::global},       {v4(172, 16, 0, 0), R::privateUse},
      {v4(191, 255, 255, 255), R::global},   {v4(192, 0, 0, 0), R::protocolAssignments},
      {v4(192, 0, 0, 8), R::protocolAssignments},
      {v4(192, 0, 0, 9), R::protocolAssignments},
      {v4(192, 0, 0, 170), R::protocolAssignments},
      {v4(192, 0, 0, 255), R::protocolAssignments},
      {v4(192, 0, 1, 0), R::global},         {v4(192, 0, 2, 0), R::documentation},
      {v4(192, 0, 2, 255), R::documentation}, {v4(192, 0, 3, 0), R::global},
      {v4(192, 31, 196, 1), R::global},      {v4(192, 52, 193, 1), R::global},
      {v4(192, 88, 98, 255), R::global},     {v4(192, 88, 99, 0), R::reserved},
      {v4(192, 88, 99, 255), R::reserved},   {v4(192, 88, 100, 0), R::global},
      {v4(192, 167, 255, 255), R::global},   {v4(192, 168, 0, 0), R::privateUse},
      {v4(192, 168, 255, 255), R::privateUse}, {v4(192, 169, 0, 0), R::global},
      {v4(192, 175, 48, 1), R::global},      {v4(198, 17, 255, 255), R::global},
      {v4(198, 18, 0, 0), R::benchmarking},  {v4(198, 19, 255, 255), R::benchmarking},
      {v4(198, 20, 0, 0), R::global},        {v4(198, 51, 99, 255), R::global},
      {v4(198, 51, 100, 0), R::documentation}, {v4(198, 51, 100, 255), R::documentation},
      {v4(198, 51, 101, 0), R::global},      {v4(203, 0, 112, 255), R::global},
      {v4(203, 0, 113, 0), R::documentation}, {v4(203, 0, 113, 255), R::documentation},
      {v4(203, 0, 114, 0), R::global},       {v4(223, 255, 255, 255), R::global},
      {v4(224, 0, 0, 0), R::multicast},      {v4(239, 255, 255, 255), R::multicast},
      {v4(240, 0, 0, 0), R::reserved},       {v4(255, 255, 255, 254), R::reserved},
      {v6("::2"), R::reserved},              {v6("::127.0.0.1"), R::reserved},
      {v6("::8.8.8.8"), R::reserved},
      {v6("1fff:ffff:ffff:ffff:ffff:ffff:ffff:ffff"), R::reserved},
      {v6("2000::"), R::global},             {v6("3ffe:ffff::1"), R::global},
      {v6("3fff::"), R::documentation},      {v6("3fff:0fff:ffff::1"), R::documentation},
      {v6("3fff:1000::"), R::global},        {v6("4000::1"), R::reserved},
      {v6("100::1"), R::reserved},           {v6("100:0:0:1::1"), R::reserved},
      {v6("5f00::1"), R::reserved},          {v6("fbff::1"), R::reserved},
      {v6("fdff:ffff::1"), R::uniqueLocal},  {v6("fe7f::1"), R::reserved},
      {v6("feff::1"), R::uniqueLocal},       {v6("ff0e::1"), R::multicast},
      {v6("2001:db8::"), R::documentation},  {v6("2001:db8:ffff::1"), R::documentation},
      {v6("2001:db9::1"), R::global},        {v6("2001:2::1"), R::benchmarking},
      {v6("2001:2:0:ffff::1"), R::benchmarking}, {v6("2001:2:1::1"), R::protocolAssignments},
      {v6("2001:1::1"), R::protocolAssignments}, {v6("2001:1::3"), R::protocolAssignments},
      {v6("2001:1::4"), R::protocolAssignments},
      {v6("2001:3::1"), R::global},          {v6("2001:4:112::1"), R::global},
      {v6("2001:4:113::1"), R::protocolAssignments}, {v6("2001:10::1"), R::reserved},
      {v6("2001:20::1"), R::global},         {v6("2001:3f::1"), R::global},
      {v6("2001:40::1"), R::protocolAssignments}, {v6("2001:1ff::1"), R::protocolAssignments},
      {v6("2001:200::1"), R::global},        {v6("2620:4f:8000::1"), R::global},
      {v6("64:ff9b::8.8.8.8"), R::global},   {v6("64:ff9b::192.0.2.1"), R::documentation},
      {v6("64:ff9b::127.0.0.1"), R::loopback}, {v6("64:ff9b:1::8.8.8.8"), R::reserved},
      {v6("::ffff:0.0.0.0"), R::unspecified}, {v6("::ffff:198.18.0.1"), R::benchmarking},
      {v6("::ffff:255.255.255.255"), R::reserved}, {v6("::ffff:224.0.0.1"), R::multicast},
      {v6("2002:c000:0201::1"), R::documentation}, {v6("2002:a9fe:0101::1"), R::linkLocal},
      // Teredo: the server's address, then the client's with every bit inverted.
      {v6("2001:0:0808:0808:0:0:f7f7:f7f7"), R::global},
      {v6("2001:0:7f00:0001:0:0:f7f7:f7f7"), R::loopback},
      {v6("2001:0:0808:0808:0:0:3f57:fefe"), R::privateUse},  // client 192.168.1.1
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address.toHex().toStdString());
    EXPECT_EQ(PublicAddress::classify(c.address), c.range);
    EXPECT_EQ(PublicAddress::isPublic(c.address), c.range == R::global);
  }
}

// An address of this computer, or an IPv6 form that carries one, is never fetched from.
TEST(PublicAddress, AnAddressOfThisComputerIsItsOwnInEveryForm) {
  const QList<QByteArray> own = {v4(44, 0, 0, 1), v6("2a00:1450::7")};
  for (const QByteArray& address :
       {v4(44, 0, 0, 1), v6("::ffff:44.0.0.1"), v6("64:ff9b::44.0.0.1"), v6("2002:2c00:0001::9"),
        v6("2a00:1450::7")})
    EXPECT_TRUE(PublicAddress::isOneOf(address, own)) << address.toHex().toStdString();
  for (const QByteArray& address : {v4(44, 0, 0, 2), v6("::ffff:44.0.0.2"), v6("2a00:1450::8")})
    EXPECT_FALSE(PublicAddress::isOneOf(address, own)) << address.toHex().toStdString();
  QList<QByteArray> interfaces;
  ASSERT_TRUE(PublicAddress::addressesOfThisComputer(&interfaces));
  EXPECT_TRUE(interfaces.contains(v4(127, 0, 0, 1)));
  for (const QByteArray& address : interfaces)
    EXPECT_FALSE(PublicAddress::mayFetchFrom(address)) << address.toHex().toStdString();
}
