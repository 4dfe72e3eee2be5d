// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QThread>

#include "Base/FileBookmark.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Diagnostics/DebugLogCapture.h"
#include "Diagnostics/LogText.h"
#include "Export/AutoExporter.h"
#include "Support/Fakes/MemoryClock.h"
#include "Support/Fakes/MemoryDefaultsStorage.h"
#include "Support/LocalHttpServer.h"
#include "Support/TestEnvironment.h"

inline void PrintTo(const QString& text, std::ostream* os) { *os << text.toStdString(); }

namespace {

using Basics = ClipboardItem::Basics;

QByteArray pngBytes(QRgb color, int size = 4) {
  return LocalHttpServer::pngBytes(size, size, QColor(color));
}

ClipboardItemPtr imageItem(const QByteArray& bytes, const std::optional<QString>& format) {
  return ClipboardItem::initWithRepresentations(Basics{}, std::nullopt, std::nullopt, std::nullopt,
                                                bytes, format);
}

// The log names a file by its kind and the length of its name only.
QString fileText(const QString& name) { return LogText::file(QUrl::fromLocalFile(name)); }
QString exportedImage(const QString& name) {
  return "Exported an image into the export folder: " + fileText(name);
}
QString exportedFile(const QString& name) {
  return "Exported a file into the export folder: " + fileText(name);
}

QByteArray readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class AutoExporterTest : public ::testing::Test {
 protected:
  // 5 March 2026, 14:07:09 local time.
  MemoryClock clock{QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9))};
  QString folder = TestEnvironment::home() + QStringLiteral("/Exports");
  QString sources = TestEnvironment::home() + QStringLiteral("/Sources");
  std::unique_ptr<AutoExporter> exporter = std::make_unique<AutoExporter>();
  qsizetype seenLines = 0;

  // Settings of this test's own: the program's settings file would carry the folder and the
  // switches of the tests before it.
  UserDefaults defaults{std::make_unique<MemoryDefaultsStorage>()};

  void SetUp() override {
    UserDefaults::setStandard(&defaults);
    Clock::setShared(&clock);
    DebugLogCapture& log = DebugLogCapture::shared();
    log.setEnabled(true);
    log.startCapturing();
    TestEnvironment::processEvents();
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QDir().mkpath(sources));
    UserDefaults& defaults = UserDefaults::standard();
    defaults.set(Settings::autoExportEnabled.key(), true);
    defaults.set(Settings::autoExportClipboardImages.key(), true);
    defaults.set(Settings::autoExportFiles.key(), true);
    ASSERT_TRUE(exporter->setExportFolder(folder));
    newLines();
  }
  void TearDown() override {
    exporter.reset();
    Clock::setShared(nullptr);
    UserDefaults::setStandard(nullptr);
  }

  // Runs the export of `item` to its end and returns the exporter's log lines it wrote.
  QStringList run(const ClipboardItemPtr& item) {
    exporter->exportIfEnabled(item);
    exporter->waitUntilIdle();
    return newLines();
  }
  QStringList newLines() {
    TestEnvironment::processEvents();
    QStringList lines;
    const QList<DebugLogEntry> entries = DebugLogCapture::shared().entries();
    for (qsizetype i = seenLines; i < entries.size(); ++i)
      if (entries[i].message.startsWith(QLatin1String("[AutoExporter] ")))
        lines.append(entries[i].message.mid(15));
    seenLines = entries.size();
    return lines;
  }
  QStringList exported() const {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
  }
  QString source(const QString& name, const QByteArray& bytes) const {
    const QString path = sources + QLatin1Char('/') + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }
  ClipboardItemPtr fileItem(const QString& path) const {
    FileBookmark::startAccessing(path);  // the item ends the access it is given
    return ClipboardItem::initWithFile(Basics{}, QUrl::fromLocalFile(path));
  }
};

}  // namespace

TEST_F(AutoExporterTest, SwitchesDecideWhatIsExported) {
  const ClipboardItemPtr image = imageItem(pngBytes(qRgb(255, 0, 0)), QStringLiteral("png"));
  const ClipboardItemPtr text = ClipboardItem::initWithText(Basics{}, QStringLiteral("hello"));

  UserDefaults::standard().set(Settings::autoExportEnabled.key(), false);
  EXPECT_TRUE(run(image).isEmpty()) << "switched off: no job and no line";
  UserDefaults::standard().remove(Settings::autoExportEnabled.key());
  EXPECT_TRUE(run(image).isEmpty()) << "never written reads as off";

  UserDefaults::standard().set(Settings::autoExportEnabled.key(), true);
  EXPECT_EQ(run(text), QStringList{"No exportable content type detected"});
  UserDefaults::standard().set(Settings::autoExportClipboardImages.key(), false);
  EXPECT_EQ(run(image), QStringList{"Content type clipboardImage not enabled for export"});
  UserDefaults::standard().set(Settings::autoExportFiles.key(), false);
  EXPECT_EQ(run(fileItem(source("a.txt", "a"))),
            QStringList{"Content type file not enabled for export"});
  EXPECT_TRUE(exported().isEmpty());

  UserDefaults::standard().set(Settings::autoExportClipboardImages.key(), true);
  EXPECT_EQ(run(image),
            QStringList{exportedImage("Zelkora_2026-03-05_14-07-09.png")});
  EXPECT_EQ(exported(), QStringList{"Zelkora_2026-03-05_14-07-09.png"});
}

TEST_F(AutoExporterTest, DetectsFilesBeforeImages) {
  const QString picture = source("picture.png", pngBytes(qRgb(0, 0, 255)));
  // A file item of an image file also carries the image's bytes: it is exported as the file.
  ClipboardItemPtr both = fileItem(picture);
  both->setOriginalImageData(readAll(picture));
  both->setOriginalImageFormat(QStringLiteral("png"));
  ASSERT_EQ(exporter->detectContentType(*both), AutoExporter::ExportableContentType::file);
  EXPECT_EQ(run(both), QStringList{exportedFile("picture.png")});
  EXPECT_EQ(readAll(folder + "/picture.png"), readAll(picture));

  // Several files without fileURL: one job each, in list order.
  QList<QUrl> urls;
  for (const char* name : {"one.txt", "two.txt", "three.txt"})
    urls.append(QUrl::fromLocalFile(source(name, name)));
  for (const QUrl& url : urls) FileBookmark::startAccessing(url.toLocalFile());
  EXPECT_EQ(run(ClipboardItem::initWithFiles(Basics{}, urls)),
            (QStringList{exportedFile("one.txt"), exportedFile("two.txt"),
                         exportedFile("three.txt")}));
  for (const char* name : {"one.txt", "two.txt", "three.txt"})
    EXPECT_TRUE(QFile::exists(folder + "/" + name)) << name;
  EXPECT_EQ(readAll(folder + "/two.txt"), "two.txt");

  // An image that only exists decoded (no bytes kept) is written as PNG.
  ClipboardItemPtr decoded = ClipboardItem::initWithText(Basics{}, QStringLiteral("x"));
  QImage green(3, 3, QImage::Format_RGB32);
  green.fill(Qt::green);
  decoded->_cachedImage = green;
  ASSERT_EQ(exporter->detectContentType(*decoded),
            AutoExporter::ExportableContentType::clipboardImage);
  EXPECT_EQ(run(decoded),
            QStringList{exportedImage("Zelkora_2026-03-05_14-07-09.png")});
  const QImage written(folder + "/Zelkora_2026-03-05_14-07-09.png");
  ASSERT_FALSE(written.isNull());
  EXPECT_EQ(written.pixelColor(1, 1), QColor(Qt::green));
}

TEST_F(AutoExporterTest, ImageNamesFollowTheFormatAndNeverReplaceAFile) {
  struct Case {
    std::optional<QString> format;
    QString name;
  };
  int color = 1;
  for (const Case& c : {Case{QStringLiteral("JPEG"), "Zelkora_2026-03-05_14-07-09.jpg"},
                        Case{QStringLiteral("HEIF"), "Zelkora_2026-03-05_14-07-09.heic"},
                        Case{QStringLiteral("TIFF"), "Zelkora_2026-03-05_14-07-09.tiff"},
                        Case{std::nullopt, "Zelkora_2026-03-05_14-07-09.png"},
                        // Item data never brings a folder part into the name.
                        Case{QStringLiteral("../../evil"), "Zelkora_2026-03-05_14-07-09_2.png"}}) {
    const QByteArray bytes = pngBytes(qRgb(color++, 0, 0));
    EXPECT_EQ(run(imageItem(bytes, c.format)),
              QStringList{exportedImage(c.name)})
        << c.name.toStdString();
    EXPECT_EQ(readAll(folder + "/" + c.name), bytes);
  }
  // Two more images within the same second: the earlier files stay as they were.
  const QByteArray first = readAll(folder + "/Zelkora_2026-03-05_14-07-09.png");
  run(imageItem(pngBytes(qRgb(0, 9, 9)), QStringLiteral("png")));
  EXPECT_EQ(readAll(folder + "/Zelkora_2026-03-05_14-07-09.png"), first);
  EXPECT_EQ(readAll(folder + "/Zelkora_2026-03-05_14-07-09_3.png"), pngBytes(qRgb(0, 9, 9)));

  // A link planted under the next name is neither followed nor replaced.
  const QString outside = TestEnvironment::home() + "/outside.txt";
  QFile(outside).open(QIODevice::WriteOnly);
  clock.advance(1000);
  ASSERT_EQ(::symlink(QFile::encodeName(outside).constData(),
                      QFile::encodeName(folder + "/Zelkora_2026-03-05_14-07-10.png").constData()),
            0);
  run(imageItem(pngBytes(qRgb(1, 2, 3)), QStringLiteral("png")));
  EXPECT_EQ(readAll(outside), QByteArray());
  EXPECT_TRUE(QFileInfo(folder + "/Zelkora_2026-03-05_14-07-10.png").isSymLink());
  EXPECT_EQ(readAll(folder + "/Zelkora_2026-03-05_14-07-10_2.png"), pngBytes(qRgb(1, 2, 3)));

  // No temporary file is left behind.
  for (const QString& name : exported()) EXPECT_FALSE(name.startsWith('.')) << name.toStdString();
}

TEST_F(AutoExporterTest, PrefixNamesImagesAndStaysInTheFolder) {
  UserDefaults& defaults = UserDefaults::standard();
  struct Case {
    QString prefix;
    QString name;
  };
  int color = 1;
  for (const Case& c :
       {Case{"Shot", "Shot_2026-03-05_14-07-09.png"}, Case{"", "_2026-03-05_14-07-09.png"},
        Case{"../../escape", ".._.._escape_2026-03-05_14-07-09.png"}}) {
    defaults.set(Settings::autoExportFilenamePrefix.key(), c.prefix);
    run(imageItem(pngBytes(qRgb(color++, 0, 0)), QStringLiteral("png")));
    EXPECT_TRUE(QFile::exists(folder + "/" + c.name)) << c.name.toStdString();
  }
  EXPECT_EQ(exported().size(), 3);
  EXPECT_FALSE(QFile::exists(TestEnvironment::home() + "/escape_2026-03-05_14-07-09.png"));
}

TEST_F(AutoExporterTest, DeduplicationSkipsContentExportedBefore) {
  const QByteArray bytes = pngBytes(qRgb(10, 20, 30));
  run(imageItem(bytes, QStringLiteral("png")));
  EXPECT_EQ(run(imageItem(bytes, QStringLiteral("png"))), QStringList{"Skipping duplicate image"});
  const QString notes = source("notes.txt", "same bytes");
  run(fileItem(notes));
  EXPECT_EQ(run(fileItem(notes)), QStringList{"Skipping duplicate file: " + fileText("notes.txt")});
  EXPECT_EQ(exported().size(), 2);

  UserDefaults::standard().set(Settings::autoExportEnableDeduplication.key(), false);
  run(imageItem(bytes, QStringLiteral("png")));
  EXPECT_EQ(exported().size(), 3) << "with deduplication off the same image is written again";

  // The digest set is bounded: of more pictures than it holds, those it let go are written again
  // (each of them at least: only the picture being exported goes into the set).
  UserDefaults::standard().set(Settings::autoExportEnableDeduplication.key(), true);
  const int pictures = AutoExporter::maxHashCacheSize + 10;
  for (int i = 0; i < pictures; ++i) {
    clock.advance(1000);
    run(imageItem(pngBytes(qRgb(i, 1, 1), 2), QStringLiteral("png")));
  }
  const qsizetype before = exported().size();
  for (int i = 0; i < pictures; ++i) {
    clock.advance(1000);
    run(imageItem(pngBytes(qRgb(i, 1, 1), 2), QStringLiteral("png")));
  }
  EXPECT_GE(exported().size() - before, pictures - AutoExporter::maxHashCacheSize);
}

TEST_F(AutoExporterTest, FileCopiesKeepTheirNameUnlessTaken) {
  const QString notes = source("notes.txt", "version one");
  const QString readme = source("README", "no extension");
  UserDefaults::standard().set(Settings::autoExportEnableDeduplication.key(), false);
  run(fileItem(notes));
  run(fileItem(readme));
  QFile file(notes);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("version two");
  file.close();
  EXPECT_EQ(run(fileItem(notes)),
            QStringList{exportedFile("notes_2026-03-05_14-07-09.txt")});
  EXPECT_EQ(run(fileItem(readme)),
            QStringList{exportedFile("README_2026-03-05_14-07-09")});
  EXPECT_EQ(readAll(folder + "/notes.txt"), "version one");
  EXPECT_EQ(readAll(folder + "/notes_2026-03-05_14-07-09.txt"), "version two");
  EXPECT_EQ(readAll(folder + "/README_2026-03-05_14-07-09"), "no extension");

  // Both names taken: the copy fails and neither file changes.
  const QStringList third = run(fileItem(notes));
  ASSERT_EQ(third.size(), 1);
  EXPECT_EQ(third[0], "A copied file " + fileText("notes.txt") +
                          " could not be saved into the export folder: File exists");
  EXPECT_EQ(readAll(folder + "/notes_2026-03-05_14-07-09.txt"), "version two");
  EXPECT_EQ(exported().size(), 4);

  // A missing source, or a folder given as one, is reported and copies nothing.
  EXPECT_EQ(run(fileItem(sources + "/gone.txt")),
            QStringList{"Source file does not exist: " + fileText(sources + "/gone.txt")});
  EXPECT_EQ(run(fileItem(sources)),
            QStringList{"Not exporting " + fileText(sources) + ": a folder"});
  EXPECT_EQ(exported().size(), 4);

  // The copied-file rules of capture: a key of a hidden folder of the home, or a link to it, is
  // never copied into the folder.
  ASSERT_TRUE(QDir::home().mkpath(".ssh"));
  const QString key = QDir::homePath() + "/.ssh/id_rsa";
  QFile keyFile(key);
  ASSERT_TRUE(keyFile.open(QIODevice::WriteOnly));
  keyFile.write("PRIVATE KEY");
  keyFile.close();
  const QString link = sources + "/id_rsa";
  ASSERT_TRUE(QFile::link(key, link));
  EXPECT_EQ(run(fileItem(key)),
            QStringList{"Not exporting " + fileText(key) + ": in a hidden folder"});
  EXPECT_EQ(run(fileItem(link)),
            QStringList{"Not exporting " + fileText(link) + ": in a hidden folder"});
  EXPECT_EQ(exported().size(), 4);
}

// The cleanup removes only files the exporter wrote itself, oldest first: files of the user's
// that carry the prefix, and a written file the user replaced, stay.
TEST_F(AutoExporterTest, CleanupRemovesOnlyTheOldestFilesItWrote) {
  UserDefaults& defaults = UserDefaults::standard();
  for (const char* name : {"Zelkora_mine.png", "Zelkora_2026-01-01_00-00-00.png"})
    QFile(folder + "/" + name).open(QIODevice::WriteOnly);
  QDir(folder).mkdir("Zelkora_folder");
  ASSERT_EQ(::symlink("Zelkora_mine.png", QFile::encodeName(folder + "/Zelkora_link.png").constData()),
            0);

  defaults.set(Settings::autoExportMaxFiles.key(), qint64(2));
  QStringList written;
  for (int i = 0; i < 3; ++i) {
    const QStringList before = exported();
    run(imageItem(pngBytes(qRgb(i, 1, 1)), QStringLiteral("png")));
    for (const QString& name : exported())
      if (!before.contains(name)) written.append(name);
    clock.advance(1000);
    // clock-tick: the next file is written later on the file system's clock
    QThread::msleep(15);
  }
  EXPECT_EQ(written, (QStringList{"Zelkora_2026-03-05_14-07-09.png", "Zelkora_2026-03-05_14-07-10.png",
                                  "Zelkora_2026-03-05_14-07-11.png"}));
  EXPECT_FALSE(QFile::exists(folder + "/" + written[0]));
  EXPECT_TRUE(QFile::exists(folder + "/" + written[1]));
  EXPECT_TRUE(QFile::exists(folder + "/" + written[2]));
  for (const char* mine : {"Zelkora_mine.png", "Zelkora_2026-01-01_00-00-00.png", "Zelkora_folder",
                           "Zelkora_link.png"})
    EXPECT_TRUE(QFileInfo::exists(folder + "/" + mine) || QFileInfo(folder + "/" + mine).isSymLink())
        << mine;

  // The user put a file of their own in place of one the exporter wrote: it is theirs now.
  QFile::remove(folder + "/" + written[1]);
  QFile replaced(folder + "/" + written[1]);
  ASSERT_TRUE(replaced.open(QIODevice::WriteOnly));
  replaced.write("the user's own");
  replaced.close();
  defaults.set(Settings::autoExportMaxFiles.key(), qint64(1));
  const QStringList lines = run(imageItem(pngBytes(qRgb(9, 9, 9)), QStringLiteral("png")));
  EXPECT_EQ(lines.last(), "Cleaned up 1 old file(s), 1 remaining");
  EXPECT_TRUE(QFile::exists(folder + "/" + written[1]));
  EXPECT_FALSE(QFile::exists(folder + "/" + written[2]));
  EXPECT_TRUE(QFile::exists(folder + "/Zelkora_mine.png"));

  // No limit: nothing is removed and nothing logged.
  defaults.set(Settings::autoExportMaxFiles.key(), qint64(0));
  clock.advance(1000);
  EXPECT_EQ(run(imageItem(pngBytes(qRgb(3, 3, 3)), QStringLiteral("png"))).size(), 1);
}

// A failure is logged and told to the user once (again only after ten minutes); nothing is
// written meanwhile.
TEST_F(AutoExporterTest, WithoutAUsableFolderNothingIsWrittenAndTheUserIsTold) {
  QStringList told;
  AutoExporter::setFailureReporter([&told](const QString& message) { told.append(message); });
  const QByteArray bytes = pngBytes(qRgb(5, 5, 5));
  UserDefaults::standard().remove(Settings::autoExportFolderBookmark.key());
  const QString unchosen = QStringLiteral(
      "The export folder cannot be used: no folder is chosen. Choose it again in Settings, "
      "Import/Export.");
  EXPECT_EQ(run(imageItem(bytes, QStringLiteral("png"))), QStringList{unchosen});
  EXPECT_EQ(told, QStringList{unchosen});

  // The folder was swapped for a link to another one, then replaced by another folder of the
  // same name: the bookmark is stale until the folder is chosen again, and nothing is recorded
  // meanwhile.
  ASSERT_TRUE(exporter->setExportFolder(folder));
  ASSERT_TRUE(QDir().rename(folder, folder + "-before"));
  ASSERT_TRUE(QDir().mkpath(sources + "/elsewhere"));
  ASSERT_TRUE(QFile::link(sources + "/elsewhere", folder));
  newLines();
  told.clear();
  const QString stale = QStringLiteral(
      "The export folder cannot be used: it was moved or replaced. Choose it again in Settings, "
      "Import/Export.");
  EXPECT_EQ(run(imageItem(bytes, QStringLiteral("png"))), QStringList{stale});
  ASSERT_TRUE(QFile::remove(folder));
  ASSERT_TRUE(QDir().mkpath(folder));
  EXPECT_EQ(run(imageItem(bytes, QStringLiteral("png"))), QStringList{stale});
  EXPECT_EQ(told, QStringList{stale}) << "the same failure is told once";
  clock.advance(10 * 60 * 1000);
  run(imageItem(bytes, QStringLiteral("png")));
  EXPECT_EQ(told, (QStringList{stale, stale}));
  EXPECT_TRUE(QDir(sources + "/elsewhere").isEmpty());

  ASSERT_TRUE(exporter->setExportFolder(folder));
  newLines();
  EXPECT_EQ(run(imageItem(bytes, QStringLiteral("png"))).first(),
            exportedImage("Zelkora_2026-03-05_14-17-09.png"));
  EXPECT_TRUE(QFile::exists(folder + "/Zelkora_2026-03-05_14-17-09.png"));
  EXPECT_EQ(told.size(), 2);
  AutoExporter::setFailureReporter({});
}

// A file is written without a name until complete, so a process killed meanwhile leaves nothing;
// the hidden temporary files a folder may hold from an earlier run (a file system without
// nameless files) go at the first export into it, and other hidden files stay.
TEST_F(AutoExporterTest, TemporaryFilesOfAnInterruptedExportAreRemoved) {
  for (const char* name : {".zelkora-export-a1B2c3", ".zelkora-export-notes.txt", ".hidden"}) {
    QFile file(folder + "/" + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("half an image");
  }
  run(imageItem(pngBytes(qRgb(7, 7, 7)), QStringLiteral("png")));
  EXPECT_EQ(exported(), (QStringList{".hidden", ".zelkora-export-notes.txt",
                                     "Zelkora_2026-03-05_14-07-09.png"}));
}

TEST_F(AutoExporterTest, FolderPanelStoresTheChoice) {
  UserDefaults& defaults = UserDefaults::standard();
  defaults.remove(Settings::autoExportFolderBookmark.key());
  defaults.remove(Settings::autoExportFolderPath.key());
  AutoExporter::FolderPanel shown;
  std::optional<QString> answer;
  AutoExporter::setFolderPanelPresenter([&](const AutoExporter::FolderPanel& panel,
                                            std::function<void(std::optional<QString>)> done) {
    shown = panel;
    done(answer);
  });
  std::optional<bool> result;
  exporter->selectExportFolder([&](bool stored) { result = stored; });
  EXPECT_EQ(result, false);
  EXPECT_EQ(shown.title, "Select Export Folder");
  EXPECT_FALSE(defaults.hasStoredValue(Settings::autoExportFolderBookmark.key()));
  EXPECT_FALSE(defaults.hasStoredValue(Settings::autoExportFolderPath.key()));

  answer = TestEnvironment::home() + "/missing-folder";
  exporter->selectExportFolder([&](bool stored) { result = stored; });
  EXPECT_EQ(result, false);
  EXPECT_TRUE(newLines().first().startsWith("Failed to create bookmark: "));

  answer = folder;
  exporter->selectExportFolder([&](bool stored) { result = stored; });
  EXPECT_EQ(result, true);
  EXPECT_EQ(defaults.stringValue(Settings::autoExportFolderPath.key()), folder);
  const QStringList set = newLines();
  EXPECT_EQ(set, QStringList{"Export folder set"});
  EXPECT_FALSE(set.join(QString()).contains("Exports")) << "the log never names the folder";
  AutoExporter::setFolderPanelPresenter({});
}

TEST_F(AutoExporterTest, ConcealedContentIsNeverExported) {
  const QString secret = source("key.txt", "secret");
  ClipboardItemPtr item = fileItem(secret);
  item->setIsConcealed(true);
  EXPECT_EQ(run(item), QStringList{"Skipping concealed content"});
  EXPECT_TRUE(exported().isEmpty());
}
