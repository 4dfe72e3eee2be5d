// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include "Base/UserDefaults.h"
#include "Items/ClipboardItem.h"
#include "Support/Fakes/MemoryDefaultsStorage.h"
#include "Support/TestEnvironment.h"
#include "Vault/VaultManager.h"

namespace {

int modeOf(const QString& path) {
  struct stat info;
  if (::stat(QFile::encodeName(path).constData(), &info) != 0) return -1;
  return int(info.st_mode & 0777);
}

QByteArray read(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

ClipboardItemPtr textItem(const QString& text, bool concealed = false) {
  ClipboardItem::Basics basics;
  basics.isConcealed = concealed;
  return ClipboardItem::initWithText(basics, text);
}

ClipboardItemPtr imageItem(QColor colour) {
  QImage image(4, 4, QImage::Format_ARGB32);
  image.fill(colour);
  return ClipboardItem::initWithImage(ClipboardItem::Basics{}, image);
}

QDateTime at(const char* iso) { return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate); }

class VaultManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }

  QString root() const { return dir.filePath("Vault"); }
  QString items() const { return dir.filePath("Vault/Items"); }
  std::unique_ptr<VaultManager> open() {
    return std::make_unique<VaultManager>(defaults, root());
  }
  static VaultOperationResult save(VaultManager& vault, const ClipboardItemList& list) {
    std::optional<VaultOperationResult> result;
    vault.saveItems(list, [&](const VaultOperationResult& r) { result = r; });
    EXPECT_TRUE(TestEnvironment::waitUntil([&] { return result.has_value(); }));
    vault.waitForIdle();
    return result.value_or(VaultOperationResult{});
  }
  static QString clear(VaultManager& vault) {
    std::optional<QString> error;
    vault.clearVault([&](const QString& e) { error = e; });
    EXPECT_TRUE(TestEnvironment::waitUntil([&] { return error.has_value(); }));
    vault.waitForIdle();
    return error.value_or(QStringLiteral("no answer"));
  }
  QStringList files() const {
    return QDir(items()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
  }

  QTemporaryDir dir;
  UserDefaults defaults{std::make_unique<MemoryDefaultsStorage>()};
};

}  // namespace

TEST(VaultFiles, NamesAndFingerprints) {
  EXPECT_EQ(VaultFiles::dataFingerprint({}), "E3B0C44298FC1C14");
  EXPECT_EQ(VaultFiles::normalizedText(" a\r\nb\rc \n"), "a\nb\nc");

  struct Prefix {
    QString text;
    QString prefix;
  };
  for (const Prefix& c : {Prefix{"Hello, World!\r\n", "Hello__World"},
                          Prefix{"   ", "text"},
                          Prefix{"!?!", "text"},
                          Prefix{"a-b_c d", "a-b_c_d"},
                          Prefix{QString(40, 'x'), QString(25, 'x')},
                          Prefix{QString(29, '.') + "abcdef", "a"},
                          Prefix{"line\r\nnext", "line__next"},
                          Prefix{QString::fromUtf8("caf\xc3\xa9 \xf0\x9f\x98\x80 ok"), "caf____ok"}})
    EXPECT_EQ(VaultFiles::sanitizedTextFilePrefix(c.text), c.prefix) << c.text.toStdString();

  struct Extension {
    QByteArray bytes;
    QString extension;
  };
  for (const Extension& c :
       {Extension{"GIF89a..", "gif"}, Extension{"RIFFxxxxWEBP", "webp"},
        Extension{QByteArray("\x89PNG\r\n\x1a\n", 8), "png"},
        Extension{QByteArray("\xff\xd8\xff\xe0....", 8), "jpg"},
        Extension{QByteArray("\0\0\0\x18"
                             "ftypheic",
                             12),
                  "heic"},
        Extension{"RIFFxxxxWAVE", "unknown"}, Extension{"short", "unknown"},
        Extension{"11 unknown!", "unknown"}, Extension{"GIxxxxxxxxxx", "unknown"}})
    EXPECT_EQ(VaultFiles::imageFileExtension(c.bytes), c.extension) << c.bytes.toStdString();
}

TEST(VaultFiles, UniqueNamesNumberOnlyWhatDiffers) {
  QTemporaryDir dir;
  write(dir.filePath("report.pdf"), "one");
  write(dir.filePath("Makefile"), "one");
  write(dir.filePath("archive.tar.gz"), "one");
  EXPECT_EQ(VaultFiles::uniqueFileName("report.pdf", "one", dir.path()), "report.pdf")
      << "the same bytes take the same name";
  EXPECT_EQ(VaultFiles::uniqueFileName("report.pdf", "two", dir.path()), "report_1.pdf");
  write(dir.filePath("report_1.pdf"), "other");
  EXPECT_EQ(VaultFiles::uniqueFileName("report.pdf", "two", dir.path()), "report_2.pdf");
  EXPECT_EQ(VaultFiles::uniqueFileName("Makefile", "two", dir.path()), "Makefile_1");
  EXPECT_EQ(VaultFiles::uniqueFileName("archive.tar.gz", "two", dir.path()), "archive.tar_1.gz");
  EXPECT_EQ(VaultFiles::uniqueFileName("free.txt", "two", dir.path()), "free.txt");
}

TEST(VaultFiles, IndexFormRoundTripsAndRejectsWhatItDoesNotKnow) {
  VaultIndex index;
  index.lastModified = at("2025-03-14T09:26:53Z");
  EXPECT_EQ(VaultFiles::encodeIndex(index),
            "{\n  \"items\" : [\n\n  ],\n  \"last_modified\" : \"2025-03-14T09:26:53Z\",\n"
            "  \"version\" : 1\n}");

  VaultItem withApp{"0123456789ABCDEF", "a/b.txt", VaultItemType::text, 12,
                    at("2025-03-14T09:26:53.750Z"), at("2025-03-13T08:00:00Z"),
                    QStringLiteral("org.example.Editor")};
  VaultItem without{"FEDCBA9876543210", "Image_1.png", VaultItemType::image, 3,
                    at("2025-03-14T09:26:54Z"), at("2025-03-13T08:00:01Z"), std::nullopt};
  index.items = {withApp, without};
  const QByteArray json = VaultFiles::encodeIndex(index);
  EXPECT_TRUE(json.contains("\"relativePath\" : \"a\\/b.txt\"")) << "slashes are escaped";
  EXPECT_EQ(json.count("sourceApp"), 1) << "an absent source is left out";
  EXPECT_LT(json.indexOf("createdDate"), json.indexOf("fileSize"));
  EXPECT_LT(json.indexOf("\"items\""), json.indexOf("\"last_modified\""));
  const std::optional<VaultIndex> back = VaultFiles::decodeIndex(json);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->items.size(), 2);
  EXPECT_EQ(back->items[0].relativePath, "a/b.txt");
  EXPECT_EQ(back->items[0].sourceApp, QStringLiteral("org.example.Editor"));
  EXPECT_EQ(back->items[0].createdDate, at("2025-03-14T09:26:53Z")) << "written to the second";
  EXPECT_FALSE(back->items[1].sourceApp.has_value());

  const auto decodes = [](QByteArray text) { return VaultFiles::decodeIndex(text).has_value(); };
  QByteArray video = json;
  video.replace("\"itemType\" : \"image\"", "\"itemType\" : \"video\"");
  EXPECT_FALSE(decodes(video)) << "one unknown kind spoils the whole index";
  QByteArray extra = json;
  extra.replace("\"version\"", "\"comment\" : \"x\",\n  \"version\"");
  EXPECT_TRUE(decodes(extra));
  QByteArray nullSource = json;
  nullSource.replace("\"org.example.Editor\"", "null");
  ASSERT_TRUE(decodes(nullSource));
  EXPECT_FALSE(VaultFiles::decodeIndex(nullSource)->items[0].sourceApp.has_value());
  QByteArray noModified = json;
  noModified.replace("\"last_modified\"", "\"modified\"");
  EXPECT_FALSE(decodes(noModified));
  QByteArray fraction = json;
  fraction.replace("2025-03-13T08:00:00Z", "2025-03-13T08:00:00.5Z");
  EXPECT_FALSE(decodes(fraction)) << "a date in another form";
  EXPECT_FALSE(decodes("{ not json"));
}

TEST_F(VaultManagerTest, SavesFilesPrivatelyAndOnlyOncePerContent) {
  auto vault = open();
  EXPECT_EQ(modeOf(root()), 0700);
  EXPECT_EQ(modeOf(items()), 0700);

  QTemporaryDir outside;
  write(outside.filePath("report.pdf"), "%PDF-1.4 report");
  ClipboardItem::Basics basics;
  basics.sourceAppBundleIdentifier = QStringLiteral("org.example.Reader");
  const ClipboardItemPtr file =
      ClipboardItem::initWithFile(basics, QUrl::fromLocalFile(outside.filePath("report.pdf")));
  const ClipboardItemPtr hello = textItem("Hello, World!\r\n");
  const ClipboardItemPtr sameText = textItem("  Hello, World!\n");
  const ClipboardItemPtr red = imageItem(Qt::red), blue = imageItem(Qt::blue);

  const VaultOperationResult first = save(*vault, {hello, file, red, sameText, blue});
  EXPECT_EQ(first.saved, 4);
  EXPECT_EQ(first.skipped, 1) << "the same text with other whitespace";
  EXPECT_TRUE(first.errors.isEmpty()) << first.errors.join('\n').toStdString();
  EXPECT_EQ(first.summaryText(), "4 saved, 1 duplicate skipped");

  const QString textName =
      "Hello__World_" + VaultFiles::dataFingerprint(QByteArrayLiteral("Hello, World!")) + ".txt";
  EXPECT_TRUE(files().contains(textName)) << files().join(' ').toStdString();
  EXPECT_EQ(read(QDir(items()).filePath(textName)), "Hello, World!\r\n") << "the text as copied";
  EXPECT_TRUE(files().contains("report.pdf"));
  EXPECT_EQ(read(QDir(items()).filePath("report.pdf")), "%PDF-1.4 report");
  EXPECT_EQ(files().filter(".png").size(), 2);
  for (const QString& name : files()) EXPECT_EQ(modeOf(QDir(items()).filePath(name)), 0600) << name.toStdString();
  EXPECT_EQ(modeOf(QDir(root()).filePath("index.json")), 0600);
  EXPECT_EQ(files().size(), 4) << "no temporary file is left behind";
  EXPECT_EQ(vault->stats().fileCount, 4);
  EXPECT_EQ(vault->stats().summaryText().left(8), "4 files ");

  // Another start reads the index back: everything is a duplicate now.
  const VaultIndex written = vault->index();
  vault.reset();
  vault = open();
  ASSERT_EQ(vault->index().items.size(), 4);
  for (int i = 0; i < 4; ++i) {
    const VaultItem& back = vault->index().items[i];
    EXPECT_EQ(back.fingerprint, written.items[i].fingerprint);
    EXPECT_EQ(back.relativePath, written.items[i].relativePath);
    EXPECT_EQ(back.fileSize, written.items[i].fileSize);
    EXPECT_EQ(back.createdDate.toSecsSinceEpoch(), written.items[i].createdDate.toSecsSinceEpoch());
  }
  EXPECT_EQ(written.items[1].sourceApp, QStringLiteral("org.example.Reader"));
  EXPECT_EQ(written.items[1].itemType, VaultItemType::file);
  const VaultOperationResult again = save(*vault, {hello, file, red});
  EXPECT_EQ(again.saved, 0);
  EXPECT_EQ(again.skipped, 3);

  // Text saving off leaves text-only items out without a word.
  vault->setSaveTextItems(false);
  EXPECT_EQ(defaults.boolValue("vaultSaveTextItems"), false);
  EXPECT_EQ(save(*vault, {textItem("new words")}).summaryText(), "No items to save");
}

// Sizes in decimal units, as the file manager gives them: 200,093 bytes are "200 kB".
TEST_F(VaultManagerTest, TheVaultsSizeIsGivenInDecimalUnits) {
  auto vault = open();
  ASSERT_TRUE(QDir().mkpath(items()));
  write(QDir(items()).filePath("kept.bin"), QByteArray(200093, 'x'));
  vault->refreshStats();
  vault->waitForIdle();
  EXPECT_EQ(vault->stats().totalSize, 200093);
  EXPECT_EQ(vault->stats().summaryText(), QStringLiteral("1 file (200 kB)"));
}

TEST_F(VaultManagerTest, AConcealedItemsFileNameGivesNothingAway) {
  auto vault = open();
  EXPECT_EQ(save(*vault, {textItem("hunter2-password", true)}).saved, 1);
  ASSERT_EQ(files().size(), 1);
  EXPECT_TRUE(files()[0].startsWith("text_")) << files()[0].toStdString();
  EXPECT_FALSE(files()[0].contains("hunter")) << files()[0].toStdString();
}

TEST_F(VaultManagerTest, FailedWritesAreReportedAndTheBusyVaultRefuses) {
  auto vault = open();
  // The items folder has become a file: every item fails, the index is still written.
  ASSERT_TRUE(QDir(items()).removeRecursively());
  write(items(), "not a folder");
  VaultOperationResult result = save(*vault, {textItem("one"), textItem("two")});
  EXPECT_EQ(result.saved, 0);
  ASSERT_EQ(result.errors.size(), 2);
  EXPECT_TRUE(result.errors[0].startsWith("Failed to save item: ")) << result.errors[0].toStdString();
  EXPECT_EQ(result.summaryText(), "2 errors");
  EXPECT_TRUE(vault->index().items.isEmpty());

  // The index cannot be written: the files count, the last line says why.
  QFile::remove(items());
  QDir().mkpath(items());
  QFile::remove(QDir(root()).filePath("index.json"));
  QDir().mkpath(QDir(root()).filePath("index.json"));
  result = save(*vault, {textItem("three")});
  EXPECT_EQ(result.saved, 1);
  ASSERT_EQ(result.errors.size(), 1);
  EXPECT_TRUE(result.errors.last().startsWith("Failed to save index: ")) << result.errors.last().toStdString();
  EXPECT_EQ(vault->index().items.size(), 1) << "kept for the next save";

  // While one operation runs, another is refused and says so.
  std::optional<VaultOperationResult> busy;
  vault->saveItems({textItem("four")}, {});
  EXPECT_TRUE(vault->isProcessing());
  vault->saveItems({textItem("five")}, [&](const VaultOperationResult& r) { busy = r; });
  QString clearError;
  vault->clearVault([&](const QString& e) { clearError = e; });
  EXPECT_FALSE(clearError.isEmpty());
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return busy.has_value(); }));
  EXPECT_EQ(busy->errors, QStringList{"Operation already in progress"});
  vault->waitForIdle();
  EXPECT_FALSE(vault->isProcessing());
}

TEST_F(VaultManagerTest, ClearingEmptiesTheFolderAndTheIndex) {
  auto vault = open();
  save(*vault, {textItem("a"), textItem("b")});
  write(QDir(items()).filePath(".stray"), "x");
  vault->refreshStats();
  vault->waitForIdle();
  EXPECT_EQ(vault->stats().fileCount, 3) << "hidden files count";
  EXPECT_EQ(clear(*vault), QString());
  EXPECT_TRUE(files().isEmpty());
  EXPECT_TRUE(vault->index().items.isEmpty());
  EXPECT_EQ(vault->stats().summaryText(), "Empty");
  const std::optional<VaultIndex> stored =
      VaultFiles::decodeIndex(read(QDir(root()).filePath("index.json")));
  ASSERT_TRUE(stored.has_value());
  EXPECT_TRUE(stored->items.isEmpty());

  // An unreadable index starts the vault empty; the next save writes a good one.
  write(QDir(root()).filePath("index.json"), "{ broken");
  vault.reset();
  vault = open();
  EXPECT_TRUE(vault->index().items.isEmpty());
  EXPECT_EQ(save(*vault, {textItem("a")}).saved, 1);
  EXPECT_TRUE(VaultFiles::decodeIndex(read(QDir(root()).filePath("index.json"))).has_value());
}

TEST_F(VaultManagerTest, AFileItemThatNamesAFifoOrAPrivateFileIsNotReadIntoTheVault) {
  auto vault = open();
  QTemporaryDir home;
  const QString fifo = home.filePath("pipe.pdf");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  // The test's own home: a key in its ~/.ssh.
  QDir ssh(QDir::home().filePath(".ssh"));
  ASSERT_TRUE(ssh.mkpath("."));
  write(ssh.filePath("id_rsa"), "-----BEGIN OPENSSH PRIVATE KEY-----");
  const VaultOperationResult result =
      save(*vault, {ClipboardItem::initWithFile({}, QUrl::fromLocalFile(fifo)),
                    ClipboardItem::initWithFile({}, QUrl::fromLocalFile(ssh.filePath("id_rsa")))});
  ssh.removeRecursively();
  EXPECT_EQ(result.saved, 0);
  EXPECT_EQ(result.errors.size(), 2) << result.errors.join('\n').toStdString();
  EXPECT_TRUE(files().isEmpty()) << files().join(' ').toStdString();
}

// An item of several copied files is vaulted as those files, an image among them as an image;
// each is a duplicate of its own afterwards.
TEST_F(VaultManagerTest, AnItemOfSeveralFilesIsSavedAsEachOfItsFiles) {
  auto vault = open();
  QTemporaryDir outside;
  write(outside.filePath("notes.txt"), "first file");
  write(outside.filePath("plan.pdf"), "%PDF-1.4 second file");
  const QList<QUrl> urls = {QUrl::fromLocalFile(outside.filePath("notes.txt")),
                            QUrl::fromLocalFile(outside.filePath("plan.pdf"))};
  const ClipboardItemPtr both = ClipboardItem::initWithFiles({}, urls);
  const VaultOperationResult result = save(*vault, {both});
  EXPECT_EQ(result.saved, 2) << result.errors.join('\n').toStdString();
  EXPECT_TRUE(result.errors.isEmpty()) << result.errors.join('\n').toStdString();
  EXPECT_EQ(read(QDir(items()).filePath("notes.txt")), "first file");
  EXPECT_EQ(read(QDir(items()).filePath("plan.pdf")), "%PDF-1.4 second file");
  ASSERT_EQ(vault->index().items.size(), 2);
  EXPECT_EQ(vault->index().items[0].itemType, VaultItemType::file);
  EXPECT_EQ(save(*vault, {both}).skipped, 2);
}

// The index and the folder stay one: an entry whose file was removed is no duplicate, the
// item is written again and the index keeps one entry for it.
TEST_F(VaultManagerTest, AnEntryWhoseFileIsGoneIsWrittenAgain) {
  auto vault = open();
  const ClipboardItemPtr hello = textItem("kept words");
  ASSERT_EQ(save(*vault, {hello}).saved, 1);
  ASSERT_EQ(files().size(), 1);
  const QString name = files().first();
  ASSERT_TRUE(QFile::remove(QDir(items()).filePath(name)));
  const VaultOperationResult again = save(*vault, {hello});
  EXPECT_EQ(again.saved, 1);
  EXPECT_EQ(again.skipped, 0);
  EXPECT_EQ(files(), QStringList{name});
  EXPECT_EQ(vault->index().items.size(), 1);
  EXPECT_EQ(save(*vault, {hello}).skipped, 1);
}
