// SPDX-License-Identifier: GPL-3.0-or-later
// The content key is read off the main thread; what is concealed waits for it in memory.
#include <sys/stat.h>

#include <QUuid>

#include "Base/Settings.h"
#include "Store/ConcealedContentCipher.h"
#include "Support/ClipboardManagerTestSupport.h"
#include "Support/Fakes/GatedSecretStore.h"

namespace {

const QString kService = QString::fromLatin1(ConcealedContentCipher::kSecretService);
const QString kAccount = QString::fromLatin1(ConcealedContentCipher::kSecretAccount);

class ContentKeyWaitTest : public HistoryTest {
 protected:
  void SetUp() override {
    HistoryTest::SetUp();
    waitForContentKey = false;
    ConcealedContentCipher::shared().reset();
    SecretStore::setShared(&gated);
    // A store and a key file of this test's own.
    folder = QDir(TestEnvironment::home())
                 .filePath(QStringLiteral("key-wait-") +
                           QUuid::createUuid().toString(QUuid::WithoutBraces).left(8));
    Settings::clipboardStorageFolderPath.set(folder, *defaults);
    keyFile =
        QDir(productFolder()).filePath(QString::fromLatin1(ConcealedContentCipher::kKeyFileName));
    QFile::remove(keyFile);
  }

  void TearDown() override {
    gated.release();
    manager.reset();
    ConcealedContentCipher::shared().reset();
    QFile::remove(keyFile);
    HistoryTest::TearDown();
  }

  QString storeFile(const QString& suffix = QString()) const {
    return QDir(folder).filePath(QStringLiteral("ClipboardModel.sqlite") + suffix);
  }

  // True when `text` is in none of the store's files.
  bool nowhereInTheStore(const QString& text) const {
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
      if (fileBytes(storeFile(suffix)).contains(text.toUtf8())) return false;
    return !fileBytes(QDir(productFolder()).filePath(QStringLiteral("ClipboardModel.recovery")))
                .contains(text.toUtf8());
  }

  static ClipboardItemPtr concealed(const QString& content) {
    ClipboardItem::Basics basics;
    basics.isConcealed = true;
    basics.date = Clock::shared().now();
    basics.sourceAppBundleIdentifier = QStringLiteral("org.keepassxc.KeePassXC");
    return ClipboardItem::initWithText(basics, content);
  }

  GatedSecretStore gated;
  QString folder;
  QString keyFile;
};

}  // namespace

TEST_F(ContentKeyWaitTest, ConcealedCopiesWaitInMemoryAndAreStoredOnceTheKeyArrives) {
  ClipboardManager& history = makeManager();
  ASSERT_TRUE(ConcealedContentCipher::shared().isKeyPending());
  const QString secret = QStringLiteral("waits-for-its-key-") + QUuid::createUuid().toString();
  ClipboardItemPtr hidden = concealed(secret);
  ClipboardItemPtr plain = text(QStringLiteral("copied meanwhile"));
  history.addClipboardItem(hidden);
  history.addClipboardItem(plain);
  settle();

  // The plain copy is stored at once; the concealed one is nowhere on disk.
  EXPECT_TRUE(storedRow(plain->id()).has_value());
  EXPECT_FALSE(storedRow(hidden->id()).has_value());
  EXPECT_TRUE(nowhereInTheStore(secret));
  EXPECT_TRUE(ConcealedContentCipher::shared().isKeyPending());

  gated.release();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return storedRow(hidden->id()).has_value(); }));
  const StoredClipboardItem stored = *storedRow(hidden->id());
  EXPECT_TRUE(stored.isConcealed);
  EXPECT_EQ(stored.content, secret);
  EXPECT_TRUE(nowhereInTheStore(secret));
  EXPECT_EQ(ConcealedContentCipher::shared().keySource(), QStringLiteral("secret-store"));
  EXPECT_TRUE(gated.entries().contains(kService, kAccount));
  EXPECT_FALSE(QFile::exists(keyFile));
}

// Quitting before the secret store answered: the waiting copies are sealed with the key of a key
// file (mode 0600), as when no secret store answers, instead of being lost; the next launch opens
// them also when the secret store then has a key of its own.
TEST_F(ContentKeyWaitTest, QuittingBeforeTheKeyArrivesSealsTheWaitingCopiesWithTheKeyFile) {
  ClipboardManager& history = makeManager();
  const QString secret = QStringLiteral("kept-at-quit-") + QUuid::createUuid().toString();
  ClipboardItemPtr hidden = concealed(secret);
  history.addClipboardItem(hidden);
  settle();
  ASSERT_FALSE(storedRow(hidden->id()).has_value());

  history.prepareForTermination();
  EXPECT_EQ(ConcealedContentCipher::shared().keySource(), QStringLiteral("key-file"));
  struct stat info {};
  ASSERT_EQ(::stat(QFile::encodeName(keyFile).constData(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  ASSERT_TRUE(storedRow(hidden->id()).has_value());
  EXPECT_TRUE(storedRow(hidden->id())->isConcealed);
  EXPECT_TRUE(nowhereInTheStore(secret));

  // The late answer changes nothing in this run.
  gated.release();
  manager.reset();
  ConcealedContentCipher::shared().reset();

  // Next launch: the secret store answers with a key of its own.
  MemorySecretStore secrets;
  secrets.write(kService, kAccount, QByteArray(32, 'n'));
  ASSERT_TRUE(ConcealedContentCipher::shared().loadKey(secrets, productFolder()));
  EXPECT_EQ(ConcealedContentCipher::shared().keySource(), QStringLiteral("secret-store"));
  const std::optional<StoredClipboardItem> reopened = storedRow(hidden->id());
  ASSERT_TRUE(reopened.has_value());
  EXPECT_FALSE(reopened->payloadUnreadable);
  EXPECT_EQ(reopened->content, secret);
}

// Concealed rows stored at an earlier launch are left out of the history until their key is in
// (as items now they would have no text, and writing one back would empty its row), then loaded.
TEST_F(ContentKeyWaitTest, StoredConcealedRowsJoinTheHistoryOnceTheKeyArrives) {
  gated.entries().write(kService, kAccount, QByteArray(32, 'e'));
  ASSERT_TRUE(ConcealedContentCipher::shared().loadKey(gated.entries(), productFolder()));
  ASSERT_TRUE(loadStack());
  const QString secret = QStringLiteral("stored-earlier-") + QUuid::createUuid().toString();
  StoredClipboardItem hiddenRow = row(secret, 60);
  hiddenRow.isConcealed = true;
  StoredClipboardItem plainRow = row(QStringLiteral("plain, stored earlier"), 30);
  insertRows({hiddenRow, plainRow});
  stack.reset();
  HistoryStore::setShared(nullptr);
  ConcealedContentCipher::shared().reset();

  // Next launch, with a secret store that has not answered yet.
  ClipboardManager& history = makeManager();
  ASSERT_TRUE(ConcealedContentCipher::shared().isKeyPending());
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return history.clipboardItems().size() == 1; }));
  EXPECT_EQ(history.clipboardItems().first()->id(), *plainRow.id);
  // A store merge meanwhile leaves it out too.
  history.sync().synchronizeWithStore();
  settle();
  EXPECT_EQ(history.clipboardItems().size(), 1);

  gated.release();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return history.clipboardItems().size() == 2; }));
  const ClipboardItemList items = history.clipboardItems();
  const auto found = std::find_if(items.cbegin(), items.cend(), [&](const ClipboardItemPtr& item) {
    return item->id() == *hiddenRow.id;
  });
  ASSERT_NE(found, items.cend());
  EXPECT_TRUE((*found)->isConcealed());
  EXPECT_EQ((*found)->content(), secret);

  // Nothing of it was written back empty meanwhile.
  settle();
  EXPECT_EQ(storedRow(*hiddenRow.id)->content, secret);
}
