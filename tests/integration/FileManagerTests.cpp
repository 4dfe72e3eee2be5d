// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's file manager over a real session bus: a connection of the test owns the file
// manager's name and answers (or refuses) as a file manager would.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QSignalSpy>

#include "Platform/Linux/DBus/DBusFileManager.h"
#include "Support/TestEnvironment.h"

namespace {

const QString kName = QStringLiteral("org.freedesktop.FileManager1");
const QString kPath = QStringLiteral("/org/freedesktop/FileManager1");

class StandInFileManager : public QDBusVirtualObject {
 public:
  bool refuse = false;
  QList<QStringList> shown;

  QString introspect(const QString&) const override { return {}; }
  // Returning false makes Qt answer the caller with an error. The list is recorded before the
  // reply is chosen, so a refused call counts in `shown` too.
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (message.member() != QStringLiteral("ShowItems")) return false;
    shown.append(message.arguments().value(0).toStringList());
    connection.send(refuse ? message.createErrorReply(QStringLiteral("org.example.Refused"),
                                                      QStringLiteral("no"))
                           : message.createReply());
    return true;
  }
};

class FileManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!QDBusConnection::sessionBus().isConnected()) GTEST_SKIP() << "needs a session bus";
  }
  void TearDown() override {
    if (owner) {
      owner->unregisterObject(kPath);
      owner->unregisterService(kName);
      owner.reset();
      // Qt keeps a named connection until it is disconnected by name; without this, the next
      // connectToBus() with that name would return the old one.
      QDBusConnection::disconnectFromBus(QStringLiteral("file-manager-owner"));
    }
  }
  void startFileManager() {
    owner = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(
        QDBusConnection::SessionBus, QStringLiteral("file-manager-owner")));
    // The object goes up before the name, so whoever finds the name also finds something to
    // answer.
    ASSERT_TRUE(owner->registerVirtualObject(kPath, &standIn));
    ASSERT_TRUE(owner->registerService(kName));
  }
  // Shows `files` and waits for the call to end; true when a file manager took them.
  bool show(DBusFileManager& manager, const QList<QUrl>& files) {
    // The spy exists before the call, so a signal sent from inside showItems() is caught as well.
    QSignalSpy finished(&manager, &DBusFileManager::finished);
    manager.showItems(files);
    // wait() looks only for a further signal, so it is skipped when one is already there.
    if (finished.isEmpty()) finished.wait(DBusFileManager::kAnswerTimeoutMs + 2000);
    return !finished.isEmpty() && finished.first().first().toBool();
  }

  // Declared before `owner`, so it outlives the connection that points to it.
  StandInFileManager standIn;
  std::unique_ptr<QDBusConnection> owner;
  QList<QList<QUrl>> foldersOpened;
  DBusFileManager::FolderOpener opener = [this](const QList<QUrl>& files) {
    foldersOpened.append(files);
  };
};

TEST_F(FileManagerTest, TheFileManagerIsAskedToSelectTheLocalFiles) {
  startFileManager();
  DBusFileManager manager(QDBusConnection::sessionBus(), opener);
  const QList<QUrl> files{QUrl::fromLocalFile(QStringLiteral("/tmp/one file.txt")),
                          QUrl(QStringLiteral("https://example.org/not-a-file")),
                          QUrl::fromLocalFile(QStringLiteral("/tmp/ü/two.txt"))};
  EXPECT_TRUE(show(manager, files));
  ASSERT_EQ(standIn.shown.size(), 1);
  // The web link is left out, the space becomes %20 and ü its two UTF-8 bytes, %C3%BC.
  EXPECT_EQ(standIn.shown.first(), (QStringList{QStringLiteral("file:///tmp/one%20file.txt"),
                                               QStringLiteral("file:///tmp/%C3%BC/two.txt")}));
  EXPECT_TRUE(foldersOpened.isEmpty());

  // Nothing local: nothing is asked and nothing opened.
  manager.showItems({QUrl(QStringLiteral("https://example.org/"))});
  TestEnvironment::processEvents();
  EXPECT_EQ(standIn.shown.size(), 1);
  EXPECT_TRUE(foldersOpened.isEmpty());
}

TEST_F(FileManagerTest, WithoutAFileManagerOrWhenItRefusesTheFolderIsOpened) {
  const QList<QUrl> files{QUrl::fromLocalFile(QStringLiteral("/tmp/one.txt"))};
  // A file manager installed on this machine would be started by the call.
  const bool installed = QDBusConnection::sessionBus()
                             .interface()
                             ->activatableServiceNames()
                             .value()
                             .contains(kName);
  if (!installed) {
    DBusFileManager manager(QDBusConnection::sessionBus(), opener);
    EXPECT_FALSE(show(manager, files));
    EXPECT_EQ(foldersOpened, QList<QList<QUrl>>{files});
  }
  startFileManager();
  standIn.refuse = true;
  DBusFileManager manager(QDBusConnection::sessionBus(), opener);
  EXPECT_FALSE(show(manager, files));
  EXPECT_EQ(standIn.shown.size(), 1);
  // With no installed file manager the first half already opened one folder, so the refusal makes
  // two; otherwise that half was passed over and it is the first.
  EXPECT_EQ(foldersOpened.size(), installed ? 1 : 2);
  EXPECT_EQ(foldersOpened.last(), files);
}

}  // namespace
