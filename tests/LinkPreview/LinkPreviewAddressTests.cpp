// SPDX-License-Identifier: GPL-3.0-or-later
// The program's link fetcher (the network library's, with the program's address rule) in a
// network of the test's own: the test program runs again in a network namespace of its own,
// where an interface has a routable address of this computer, and a peer namespace behind a veth
// pair holds a public address and an address in each special-purpose block.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "Platform/Linux/NetworkLibrary.h"
#include "Support/LocalHttpServer.h"
#include "Support/TestEnvironment.h"

namespace {

constexpr char kInsideVariable[] = "ZELKORA_TEST_IN_OWN_NETWORK";
// This computer's routable address in the test's network, and the public host's.
const QString kOwnAddress = QStringLiteral("44.0.0.1");
const QString kPublicAddress = QStringLiteral("46.0.0.10");
// One address in each special-purpose block a host can answer at.
const QStringList kSpecialAddresses = {
    "0.0.0.0",      "10.0.0.1",       "100.64.0.1",    "100.127.255.254", "169.254.1.1",
    "172.16.0.1",   "172.31.255.254", "192.0.0.1",     "192.0.0.8",       "192.0.0.255",
    "192.0.2.1",    "192.88.99.1",    "192.168.1.1",   "198.18.0.1",      "198.19.255.254",
    "198.51.100.1", "203.0.113.1",    "203.0.113.255",
};

struct ToolRun {
  bool ok = false;
  QString output;
};

ToolRun runTool(const QString& program, const QStringList& arguments,
                const QByteArray& input = {}) {
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(program, arguments);
  ToolRun result;
  if (!process.waitForStarted(5000)) {
    result.output = program + QStringLiteral(" cannot be started");
    return result;
  }
  process.write(input);
  process.closeWriteChannel();
  const bool finished = process.waitForFinished(120000);
  if (!finished) process.kill(), process.waitForFinished(5000);
  result.output = QString::fromLocal8Bit(process.readAll());
  result.ok = finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
  return result;
}

QStringList namespaceFlags() {
  QStringList flags{"--net", "--mount"};
  if (::geteuid() != 0) flags.prepend("--map-root-user"), flags.prepend("--user");
  return flags;
}

// The error of one fetch of `link` by `fetcher` (none when it was fetched), its metadata in
// `metadata`.
std::optional<LinkMetadataFetcher::Error> fetch(
    LinkMetadataFetcher& fetcher, const QString& link,
    std::optional<LinkMetadataFetcher::Metadata>* metadata = nullptr) {
  int calls = 0;
  std::optional<LinkMetadataFetcher::Error> error;
  fetcher.fetchMetadata(QUrl(link), 5000,
                        [&](const std::optional<LinkMetadataFetcher::Metadata>& result,
                            const std::optional<LinkMetadataFetcher::Error>& failure) {
                          ++calls;
                          error = failure;
                          if (metadata) *metadata = result;
                        });
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return calls > 0; }, 10000)) << link.toStdString();
  return error;
}

// The network namespace the calling thread is in, and one it made and left.
struct Namespaces {
  int own = -1;
  int peer = -1;
  ~Namespaces() {
    if (own >= 0) ::close(own);
    if (peer >= 0) ::close(peer);
  }
  QString peerPath() const { return QStringLiteral("/proc/%1/fd/%2").arg(::getpid()).arg(peer); }
};

}  // namespace

// Nothing on this computer is fetched, by any of its addresses, an IPv4-mapped form of one, a
// name that leads to one, or a redirect; nor is anything in a special-purpose block, directly or
// by redirect. A page on a public host is fetched, by address and by name.
TEST(LinkPreviewAddresses, OnlyPublicHostsOtherThanThisComputerAreFetched) {
  if (!qEnvironmentVariableIsSet(kInsideVariable)) {
    for (const char* tool : {"unshare", "ip", "nsenter", "mount"})
      if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty() &&
          QStandardPaths::findExecutable(QString::fromLatin1(tool), {"/usr/sbin", "/sbin"})
              .isEmpty())
        GTEST_SKIP() << "needs " << tool;
    const ToolRun probe = runTool(QStringLiteral("unshare"), namespaceFlags() << "--"
                                                                              << "true");
    if (!probe.ok)
      GTEST_SKIP() << "network namespaces cannot be made here: " << probe.output.toStdString();
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    qputenv(kInsideVariable, "1");
    const ToolRun inside = runTool(
        QStringLiteral("unshare"),
        namespaceFlags()
            << "--" << QCoreApplication::applicationFilePath()
            << QStringLiteral("--gtest_filter=%1.%2").arg(test->test_suite_name(), test->name()));
    qunsetenv(kInsideVariable);
    EXPECT_TRUE(inside.ok && inside.output.contains(QLatin1String("[  PASSED  ] 1 test")))
        << inside.output.toStdString();
    return;
  }

  // This computer: the loopback and one end of a veth pair, with a routable address of its own;
  // the peer, behind the pair's other end, holds the public address and the special ones.
  QString ip = QStandardPaths::findExecutable(QStringLiteral("ip"));
  if (ip.isEmpty())
    ip = QStandardPaths::findExecutable(QStringLiteral("ip"), {"/usr/sbin", "/sbin"});
  Namespaces ns;
  ns.own = ::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(ns.own, 0);
  ASSERT_EQ(::unshare(CLONE_NEWNET), 0);
  ns.peer = ::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::setns(ns.own, CLONE_NEWNET), 0);
  ASSERT_GE(ns.peer, 0);
  ToolRun setUp = runTool(ip, {"-batch", "-"},
                          QStringLiteral("link set lo up\n"
                                         "link add zown type veth peer name zpub netns %1\n"
                                         "addr add 46.0.0.1/24 dev zown\n"
                                         "addr add %2/32 dev zown\n"
                                         "link set zown up\n"
                                         "route add default via %3\n")
                              .arg(ns.peerPath(), kOwnAddress, kPublicAddress)
                              .toUtf8());
  ASSERT_TRUE(setUp.ok) << setUp.output.toStdString();
  QString peerSetUp = QStringLiteral(
                          "link set lo up\n"
                          "addr add %1/24 dev zpub\n"
                          "link set zpub up\n"
                          "route add %2/32 dev zpub\n")
                          .arg(kPublicAddress, kOwnAddress);
  for (const QString& address : kSpecialAddresses)
    if (address != QLatin1String("0.0.0.0"))
      peerSetUp += QStringLiteral("addr add %1/32 dev lo\n").arg(address);
  setUp = runTool(QStringLiteral("nsenter"), {"--net=" + ns.peerPath(), ip, "-batch", "-"},
                  peerSetUp.toUtf8());
  ASSERT_TRUE(setUp.ok) << setUp.output.toStdString();
  // Names, as the resolver reads them in this test's own mount namespace.
  QTemporaryDir names;
  ASSERT_TRUE(names.isValid());
  QFile hosts(names.filePath(QStringLiteral("hosts")));
  ASSERT_TRUE(hosts.open(QIODevice::WriteOnly));
  hosts.write(QStringLiteral("127.0.0.1 localhost\n%1 own.test\n%2 public.test\n"
                             "192.0.2.1 documentation.test\n")
                  .arg(kOwnAddress, kPublicAddress)
                  .toUtf8());
  hosts.close();
  setUp = runTool(QStringLiteral("mount"), {"--bind", hosts.fileName(), "/etc/hosts"});
  ASSERT_TRUE(setUp.ok) << setUp.output.toStdString();

  // A service on this computer, on every address it has.
  LocalHttpServer own;
  ASSERT_TRUE(own.start(QHostAddress::AnyIPv4));
  own.html("/admin", "<head><title>This computer</title></head>");
  // The peer: its listening socket is made in its namespace, and what it accepts is from there.
  LocalHttpServer peer;
  ASSERT_EQ(::setns(ns.peer, CLONE_NEWNET), 0);
  const bool listening = peer.start(QHostAddress::AnyIPv4);
  ASSERT_EQ(::setns(ns.own, CLONE_NEWNET), 0);
  ASSERT_TRUE(listening);
  peer.html("/page", "<head><title>Public</title></head>");
  const auto at = [](const QString& host, quint16 port, const QString& path) {
    const QString literal = host.contains(':') ? '[' + host + ']' : host;
    return QStringLiteral("http://%1:%2%3").arg(literal).arg(port).arg(path);
  };

  LazyLinkMetadataFetcher asTheProgram;
  // A public page is fetched, by address and by name: the network works, and so does the
  // resolver.
  for (const QString& host : {kPublicAddress, QStringLiteral("public.test")}) {
    SCOPED_TRACE(host.toStdString());
    std::optional<LinkMetadataFetcher::Metadata> metadata;
    const auto error = fetch(asTheProgram, at(host, peer.port(), "/page"), &metadata);
    ASSERT_FALSE(error) << error->description.toStdString();
    ASSERT_TRUE(metadata);
    EXPECT_EQ(metadata->title, std::optional<QString>(QStringLiteral("Public")));
  }
  ASSERT_EQ(peer.requestCount("/page"), 2);

  QStringList refused;
  for (const QString& host : {kOwnAddress, QStringLiteral("46.0.0.1"), "::ffff:" + kOwnAddress,
                              QStringLiteral("own.test")}) {
    refused << at(host, own.port(), "/admin");
    const QByteArray path = "/to-own-" + QByteArray::number(refused.size());
    peer.redirect(path, refused.last().toUtf8());
    refused << at(kPublicAddress, peer.port(), QString::fromLatin1(path));
  }
  QStringList specials = kSpecialAddresses;
  specials << "::ffff:192.0.2.1"
           << "documentation.test";
  for (const QString& host : specials) {
    refused << at(host, peer.port(), "/special");
    const QByteArray path = "/to-special-" + QByteArray::number(refused.size());
    peer.redirect(path, refused.last().toUtf8());
    refused << at(kPublicAddress, peer.port(), QString::fromLatin1(path));
  }
  for (const QString& link : refused) {
    SCOPED_TRACE(link.toStdString());
    const auto error = fetch(asTheProgram, link);
    EXPECT_TRUE(error && error->code == LinkMetadataFetcher::cannotConnectToHost)
        << (error ? error->description.toStdString() : "fetched");
  }
  EXPECT_EQ(own.requests().size(), 0);
  EXPECT_EQ(peer.requestCount("/special"), 0);
}
