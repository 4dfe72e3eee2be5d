// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLocale>
#include <QTemporaryDir>

#include "Support/TestEnvironment.h"
#include "Base/TemporaryFileArea.h"
#include "Base/Translations.h"
#include "Items/ClipboardItem.h"
#include "Support/Fakes/MemoryAppDirectory.h"
#include "Support/Fakes/MemoryClock.h"
#include "Items/ThumbnailCache.h"
#include "Support/SharedSeams.h"
#include "Ui/Preview/DetailPanelActions.h"
#include "Ui/Preview/InfoRows.h"

namespace {

// Checks the detail panel's info rows and toolbar actions, then saving an item to a file and the
// short-lived preview image file. The row tests build an in-memory item, ask for its rows and
// compare labels and values as literal strings, so the fixture pins the default locale and
// replaces the shared application directory. The action tests need neither and compare lists of
// action keys, widths and suggested names. The saving tests write into a temporary folder and read
// the bytes back, and the preview test swaps in a clock it moves by hand.
class InfoRowsTest : public ::testing::Test {
 protected:
  // The expected values hold English dates and comma-grouped digits, so without this they would
  // depend on the machine's locale. The default locale is global to the process, hence the reset
  // in TearDown, which goes to the system's locale and not to whatever was the default before.
  void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
  void TearDown() override { QLocale::setDefault(QLocale::system()); }

  MemoryAppDirectory apps;
  // Keep this member below apps: members are destroyed in reverse order, so the guard goes first
  // while the directory it was given still exists.
  ScopedRestore appsScope =
      installShared(&AppDirectory::setShared, static_cast<const AppDirectory*>(&apps));

  // Keeps the rows' order, so comparing with a literal list checks the sequence of the rows as
  // well as their presence.
  static QStringList labels(const QList<InfoRow>& rows) {
    QStringList out;
    for (const InfoRow& row : rows) out << row.label;
    return out;
  }
  // Returns the first row with that label. The marker text tells a missing row from one whose
  // value is empty, and lets a test assert that a row is absent.
  static QString value(const QList<InfoRow>& rows, const QString& label) {
    for (const InfoRow& row : rows)
      if (row.label == label) return row.value;
    return QStringLiteral("<absent>");
  }
};

TEST_F(InfoRowsTest, TextRowsCountCharactersWordsAndLines) {
  struct Case {
    QString text;
    QString characters, words, lines;
  };
  // Characters are what a reader sees, not UTF-16 units: "\r\n" counts as one, so "a\r\nb" gives 3
  // from four units, and an e with a combining accent gives 1 from two. Lines are counted
  // differently: the same "\r\n" makes two breaks and so 3 lines. Empty text has no words but
  // still one line, and a trailing newline opens another.
  const Case cases[] = {
      {QString(), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1")},
      {QStringLiteral("a\n"), QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("2")},
      {QStringLiteral("a\r\nb"), QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("3")},
      {QStringLiteral("e\u0301"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")},
  };
  for (const Case& c : cases) {
    const auto item = ClipboardItem::initWithText({}, c.text);
    const QList<InfoRow> rows = InfoRows::textRows(*item, {});
    EXPECT_EQ(labels(rows), (QStringList{"Kind", "Characters", "Words", "Lines"})) << c.text.toStdString();
    EXPECT_EQ(value(rows, "Kind"), QStringLiteral("Plain Text"));
    EXPECT_EQ(value(rows, "Characters"), c.characters) << c.text.toStdString();
    EXPECT_EQ(value(rows, "Words"), c.words) << c.text.toStdString();
    EXPECT_EQ(value(rows, "Lines"), c.lines) << c.text.toStdString();
  }
}

TEST_F(InfoRowsTest, ALongTextShowsEllipsesWhilePendingAndALinkShowsContent) {
  // At this length only the character count is shown at once. Words and lines stay at an ellipsis
  // for as long as no finished counts are passed in.
  const QString text = QString(12345, QLatin1Char('w'));
  const auto item = ClipboardItem::initWithText({}, text);
  QList<InfoRow> rows = InfoRows::textRows(*item, {});
  EXPECT_EQ(value(rows, "Characters"), QStringLiteral("12,345"));
  EXPECT_EQ(value(rows, "Words"), QStringLiteral("…"));
  EXPECT_EQ(value(rows, "Lines"), QStringLiteral("…"));
  // The finished counts travel with the id of the item they belong to, followed by the numbers for
  // words and lines.
  rows = InfoRows::textRows(*item, {item->id(), 1, 1});
  EXPECT_EQ(value(rows, "Words"), QStringLiteral("1"));

  // Concealed text of the same length is the exception: with no counts passed in, its word count
  // is there straight away instead of an ellipsis.
  ClipboardItem::Basics concealed;
  concealed.isConcealed = true;
  rows = InfoRows::textRows(*ClipboardItem::initWithText(concealed, text), {});
  EXPECT_EQ(value(rows, "Words"), QStringLiteral("1"));

  const auto link = ClipboardItem::initWithText({}, QStringLiteral("https://example.org/page"));
  // The shorter row list below depends on the text having been recognised as a single URL, so that
  // is asserted first. For such an item one Content row stands where Words and Lines would be.
  ASSERT_TRUE(link->record()->cachedIsSingleURL);
  EXPECT_EQ(labels(InfoRows::textRows(*link, {})),
            (QStringList{"Kind", "Characters", "Content"}));
}

TEST_F(InfoRowsTest, GeneralRowsAppearOnlyWithTheirData) {
  // The baseline: an item without source, pin or URL gets just the date and the text rows, with no
  // empty placeholders for the rest.
  const auto bare = ClipboardItem::initWithText({}, QStringLiteral("x"));
  EXPECT_EQ(labels(InfoRows::rows(*bare, {})),
            (QStringList{"Copied", "Kind", "Characters", "Words", "Lines"}));

  ClipboardItem::Basics basics;
  basics.isPinned = true;
  basics.sourceAppBundleIdentifier = QStringLiteral("a.b.Tool");
  // Local time on both sides keeps the expected text the same in whatever time zone the test runs;
  // 15:07 is shown as 3:07 PM.
  basics.date = QDateTime(QDate(2025, 3, 5), QTime(15, 7), Qt::LocalTime);
  // The closing argument is bytes that do not decode as an image, and the label list below shows
  // that they add no row.
  const auto item = ClipboardItem::initWithText(basics, QStringLiteral("x"), std::nullopt,
                                                QUrl(QStringLiteral("https://example.org/s")),
                                                std::nullopt, QByteArray("not an image"));
  item->caches()._cachedLinkPreview = ClipboardItem::LinkPreviewCache{
      QStringLiteral("https://example.org/s"), QStringLiteral("Title"), QStringLiteral("Site")};
  // A cached link preview counts only while its flag says it is valid. The title and site are
  // already stored here, yet the rows end at URL until the flag is set further down.
  item->caches()._linkPreviewCacheValid = false;
  QList<InfoRow> rows = InfoRows::rows(*item, {});
  EXPECT_EQ(labels(rows), (QStringList{"Copied", "Source", "Status", "Kind", "Characters", "Words",
                                       "Lines", "URL"}));
  EXPECT_EQ(value(rows, "Copied"), QStringLiteral("Wednesday, March 5, 2025 at 3:07 PM"));
  // No application is installed in the fake directory yet, so the name falls back to the last part
  // of the identifier, "a.b.Tool" giving "Tool", and the row has no icon. Index 1 is the Source
  // row in the order just checked.
  EXPECT_EQ(value(rows, "Source"), QStringLiteral("Tool"));
  EXPECT_TRUE(rows[1].icon.isNull());
  EXPECT_EQ(value(rows, "Status"), QStringLiteral("Pinned"));
  // Once the directory knows the identifier, its localized name replaces the fallback. An
  // identifier that is unknown and has no dots is returned whole.
  AppDirectory::Application tool;
  tool.id = QStringLiteral("a.b.Tool");
  tool.name = tool.localizedName = QStringLiteral("Example Tool");
  apps.install(tool);
  EXPECT_EQ(InfoRows::appDisplayName(QStringLiteral("a.b.Tool")), QStringLiteral("Example Tool"));
  EXPECT_EQ(InfoRows::appDisplayName(QStringLiteral("plain")), QStringLiteral("plain"));
  item->caches()._linkPreviewCacheValid = true;
  rows = InfoRows::rows(*item, {});
  // Takes the last three labels, so the check covers the end of the list without repeating the
  // rows before it.
  EXPECT_EQ(labels(rows).mid(labels(rows).size() - 3),
            (QStringList{"URL", "Link Title", "Site"}));
}

TEST_F(InfoRowsTest, FileRowsReadTheFileAndDropWhatTheyCannotRead) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("report.pdf"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray(2500, 'x'));
  // Closing flushes the 2500 bytes to disk before the rows read the size. The unit is decimal,
  // 2500 / 1000, hence "2.5 kB".
  file.close();
  const auto item = ClipboardItem::initWithFile({}, QUrl::fromLocalFile(path));
  QList<InfoRow> rows = InfoRows::rows(*item, {});
  EXPECT_EQ(value(rows, "Kind"), QStringLiteral("PDF File"));
  EXPECT_EQ(value(rows, "Size"), QStringLiteral("2.5 kB"));
  // The modification time is the real moment of the write, so only the presence of the row can be
  // checked.
  EXPECT_NE(value(rows, "Modified"), QStringLiteral("<absent>"));
  EXPECT_EQ(value(rows, "Where"), path);
  // With the file gone, Size and Modified disappear because they come from the disk, while Kind
  // and Where remain because the path alone is enough for them.
  QFile::remove(path);
  rows = InfoRows::fileRows(*item);
  EXPECT_EQ(labels(rows), (QStringList{"Kind", "Where"}));

  // This file never existed, so its kind and category can only come from the extension. A name
  // without an extension loses the Kind row too.
  const auto song = ClipboardItem::initWithFile({}, QUrl::fromLocalFile(dir.filePath("gone.mp3")));
  EXPECT_EQ(labels(InfoRows::fileRows(*song)), (QStringList{"Kind", "Where", "Category"}));
  const auto noExtension = ClipboardItem::initWithFile({}, QUrl::fromLocalFile(dir.filePath("README")));
  EXPECT_EQ(labels(InfoRows::fileRows(*noExtension)), (QStringList{"Where"}));

  // None of the three files is created: the summary counts the URLs and does not need the disk.
  const auto several = ClipboardItem::initWithFiles(
      {}, {QUrl::fromLocalFile(dir.filePath("a.txt")), QUrl::fromLocalFile(dir.filePath("b.txt")),
           QUrl::fromLocalFile(dir.filePath("c.txt"))});
  EXPECT_EQ(value(InfoRows::rows(*several, {}), "Items"), QStringLiteral("3 files"));
}

TEST_F(InfoRowsTest, ImageRowsUseOnlyTheCachedThumbnail) {
  // The data is no real JPEG. The Format row still appears because it is built from the given
  // format name in capitals, and Dimensions is left out since there is no cached thumbnail to
  // measure; the bytes are not decoded to find out.
  const auto item = ClipboardItem::initWithRepresentations(
      {}, std::nullopt, std::nullopt, std::nullopt, QByteArray("bytes"), QStringLiteral("jpeg"));
  QList<InfoRow> rows = InfoRows::imageRows(*item);
  EXPECT_EQ(labels(rows).value(0), QStringLiteral("Format"));
  EXPECT_EQ(value(rows, "Format"), QStringLiteral("JPEG"));
  EXPECT_EQ(value(rows, "Dimensions"), QStringLiteral("<absent>"));
}

TEST(CountFormats, UseTheLocaleDigitGroups) {
  // This test is outside the fixture, so it sets the locale and puts it back itself.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(InfoRows::formatCount(1234567), QStringLiteral("1,234,567"));
  QLocale::setDefault(QLocale::system());
}

// In German the detail panel's dates and counts read as German ones, whatever the system's locale.
TEST_F(InfoRowsTest, InGermanDatesAndCountsReadAsGerman) {
  QObject catalogs;
  // SetUp has just made US English the default, so the German results below can only come from
  // this call; the formatting functions are given no locale. The returned code is asserted first,
  // because without the catalog the later comparisons would mean little.
  ASSERT_EQ(Translations::install(QLocale(QLocale::German, QLocale::Germany),
                                  QStringLiteral(ZELKORA_TRANSLATION_DIR), &catalogs),
            QStringLiteral("de"));
  // The two moments cover both paddings: the day has no leading zero ("5. März") but the hour does
  // ("09:07"). The text is decoded as UTF-8 because of the umlaut.
  const struct {
    QDateTime moment;
    const char* text;
  } dates[] = {
      {QDateTime(QDate(2026, 12, 31), QTime(23, 15), Qt::LocalTime),
       "Donnerstag, 31. Dezember 2026 um 23:15"},
      {QDateTime(QDate(2025, 3, 5), QTime(9, 7), Qt::LocalTime), "Mittwoch, 5. März 2025 um 09:07"},
  };
  for (const auto& each : dates)
    EXPECT_EQ(InfoRows::formatDate(each.moment), QString::fromUtf8(each.text));
  EXPECT_EQ(InfoRows::formatCount(1234567), QStringLiteral("1.234.567"));
}

// ---- toolbar actions ----------------------------------------------------------------------

QStringList keys(const QList<ToolbarAction>& actions) {
  QStringList out;
  // Order is kept because the tests compare positions, not just membership.
  for (const ToolbarAction& a : actions) out << a.key;
  return out;
}

TEST(ToolbarActionsTest, EachKindGetsItsActionsInOrder) {
  // The RTF data is what earns this item copyPlain. A link has open in that place, and a file
  // drops edit and gains reveal.
  const auto rich = ClipboardItem::initWithText({}, QStringLiteral("hello"), QByteArray("{\\rtf1 hello}"));
  EXPECT_EQ(keys(DetailActions::toolbarActions(*rich, false)),
            (QStringList{"copy", "paste", "delete", "edit", "copyPlain", "save", "share"}));
  const auto link = ClipboardItem::initWithText({}, QStringLiteral("https://example.org"));
  const QList<ToolbarAction> linkActions = DetailActions::toolbarActions(*link, false);
  EXPECT_EQ(keys(linkActions),
            (QStringList{"copy", "paste", "delete", "edit", "open", "save", "share"}));
  // Index 4 is the open action, as the key list above has just confirmed.
  EXPECT_EQ(linkActions[4].label, QStringLiteral("Open URL"));
  EXPECT_EQ(linkActions[4].icon, QStringLiteral("safari"));
  const auto file = ClipboardItem::initWithFile({}, QUrl::fromLocalFile("/tmp/x.txt"));
  EXPECT_EQ(keys(DetailActions::toolbarActions(*file, false)),
            (QStringList{"copy", "paste", "delete", "open", "reveal", "save", "share"}));
  // Concealed text is not offered for editing, although plain text otherwise is.
  ClipboardItem::Basics concealed;
  concealed.isConcealed = true;
  EXPECT_FALSE(keys(DetailActions::toolbarActions(*ClipboardItem::initWithText(concealed, "pw"), false))
                   .contains(QStringLiteral("edit")));
  // The flag changes the icon of the first action, copy, to a checkmark.
  EXPECT_EQ(DetailActions::toolbarActions(*rich, true).first().icon, QStringLiteral("checkmark"));
  EXPECT_EQ(DetailActions::toolbarActions(*rich, false).first().icon,
            QStringLiteral("square.on.square"));
}

TEST(ToolbarActionsTest, NarrowPanelsMoveActionsIntoTheMenu) {
  // From 410 up nothing is hidden. Below that the table fits one action per 28 units of width
  // above 158: 382 gives 224 / 28 = 8, 381.9 falls just short and gives 7, and 300 gives 142 / 28,
  // rounded down to 5. The count never drops below 1, even at 100. The pairs around 382 and 214
  // pin the exact edges.
  const std::pair<double, int> cases[] = {{410, std::numeric_limits<int>::max()},
                                          {409, 8},
                                          {382, 8},
                                          {381.9, 7},
                                          {381, 7},
                                          {300, 5},
                                          {214, 2},
                                          {213.9, 1},
                                          {100, 1}};
  for (const auto& [width, visible] : cases)
    EXPECT_EQ(DetailActions::maxVisibleToolbarActions(width), visible) << width;
}

TEST(ToolbarActionsTest, SuggestedNamesFollowTheItem) {
  // The name is made from the text: a slash, which would split the path, becomes a dash and a line
  // break becomes a space. Long text is cut to 30 characters before the extension is added, and an
  // image, having no text, gets a fixed name.
  EXPECT_EQ(DetailActions::suggestedSaveName(*ClipboardItem::initWithText({}, "a/b\nc")),
            QStringLiteral("a-b c.txt"));
  EXPECT_EQ(DetailActions::suggestedSaveName(
                *ClipboardItem::initWithText({}, QString(40, QLatin1Char('q')))),
            QString(30, QLatin1Char('q')) + QStringLiteral(".txt"));
  EXPECT_EQ(DetailActions::suggestedSaveName(
                *ClipboardItem::initWithImage({}, QImage(2, 2, QImage::Format_RGB32))),
            QStringLiteral("Image.png"));
}

TEST(ToolbarActionsTest, OpenUrlTrimsTheTextAndOpensOnlyWebLinks) {
  const auto link = ClipboardItem::initWithText({}, QStringLiteral("  https://example.org/x \n"));
  // Surrounding blanks and the newline do not stop the text from counting as one URL; singleLinkOf
  // then returns it trimmed. That result is asserted before it is dereferenced, as it is empty for
  // text that is no link.
  ASSERT_TRUE(link->record()->cachedIsSingleURL);
  ASSERT_TRUE(DetailActions::singleLinkOf(*link));
  EXPECT_EQ(DetailActions::singleLinkOf(*link)->toString(), QStringLiteral("https://example.org/x"));
  EXPECT_FALSE(DetailActions::singleLinkOf(*ClipboardItem::initWithText({}, "plain words")));
}

// ---- save as file ---------------------------------------------------------------------------

// What "Save as File" does, taken from the item and written at once.
bool writeItemToFile(const ClipboardItem& item, const QString& path, QString* error) {
  return DetailActions::writeToFile(DetailActions::saveSourceOf(item), path, error);
}

TEST(SaveAsFileTest, WritesTextFilesAndImagesInTheChosenFormat) {
  QTemporaryDir dir;
  QString error;
  const auto text = ClipboardItem::initWithText({}, QStringLiteral("line\r\nnext ✓"));
  const QString textPath = dir.filePath("out.txt");
  ASSERT_TRUE(writeItemToFile(*text, textPath, &error)) << error.toStdString();
  QFile read(textPath);
  ASSERT_TRUE(read.open(QIODevice::ReadOnly));
  // The file is read without text mode, so this compares raw bytes: UTF-8, with "\r\n" kept as it
  // was.
  EXPECT_EQ(read.readAll(), QStringLiteral("line\r\nnext ✓").toUtf8());

  // A file item is copied byte for byte, whatever its kind.
  const QString source = dir.filePath("photo.jpg");
  QImage image(8, 6, QImage::Format_RGB32);
  image.fill(Qt::red);
  ASSERT_TRUE(image.save(source, "JPG"));
  QFile sourceFile(source);
  ASSERT_TRUE(sourceFile.open(QIODevice::ReadOnly));
  const QByteArray sourceBytes = sourceFile.readAll();
  const auto fileItem = ClipboardItem::initWithFile({}, QUrl::fromLocalFile(source));
  const QString copyPath = dir.filePath("copy.jpg");
  ASSERT_TRUE(writeItemToFile(*fileItem, copyPath, &error));
  QFile copy(copyPath);
  ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
  EXPECT_EQ(copy.readAll(), sourceBytes);

  // An image saved under another extension is encoded in that format.
  const auto imageItem = ClipboardItem::initWithImage({}, image);
  // The same item is saved twice and only the extension of the path differs, so the extension
  // alone picks the encoder.
  const QString jpgPath = dir.filePath("image.jpg");
  ASSERT_TRUE(writeItemToFile(*imageItem, jpgPath, &error));
  EXPECT_EQ(QImageReader(jpgPath).format(), QByteArray("jpeg"));
  const QString pngPath = dir.filePath("image.png");
  ASSERT_TRUE(writeItemToFile(*imageItem, pngPath, &error));
  EXPECT_EQ(QImageReader(pngPath).format(), QByteArray("png"));

  // Failures are reported, and an existing file is not left half written.
  EXPECT_FALSE(writeItemToFile(*text, dir.filePath("missing/dir/out.txt"), &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_FALSE(writeItemToFile(*imageItem, dir.filePath("image.xyz"), &error));
  const auto gone = ClipboardItem::initWithFile({}, QUrl::fromLocalFile(dir.filePath("gone.bin")));
  EXPECT_FALSE(writeItemToFile(*gone, dir.filePath("gone-copy.bin"), &error));
  EXPECT_FALSE(QFile::exists(dir.filePath("gone-copy.bin")));
  // An image-named FIFO is refused, not opened (the open would wait for a writer for good).
  const QString fifo = dir.filePath("pipe.png");
  // Asserted because, if the FIFO were not created, the refusal below would merely repeat the
  // missing-file case.
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const auto fifoItem = ClipboardItem::initWithFile({}, QUrl::fromLocalFile(fifo));
  EXPECT_FALSE(writeItemToFile(*fifoItem, dir.filePath("pipe-copy.png"), &error));
  EXPECT_FALSE(QFile::exists(dir.filePath("pipe-copy.png")));
}

TEST(PreviewFilesTest, LiveInThePrivateFolderAndAreRemovedAfterUse) {
  // Time moves only through advance(), so the expiry is tested without waiting. The clock is
  // declared before the guard and therefore outlives it.
  MemoryClock clock;
  auto clockScope = installShared(&Clock::setShared, static_cast<Clock*>(&clock));
  QObject context;
  QImage image(4, 4, QImage::Format_RGB32);
  image.fill(Qt::blue);
  const auto item = ClipboardItem::initWithImage({}, image);
  const QString path = DetailActions::writePreviewImageFile(*item, &context, 1000);
  ASSERT_FALSE(path.isEmpty());
  // The added slash makes sure the file is inside the folder and not in a sibling whose name
  // merely starts the same way.
  EXPECT_TRUE(path.startsWith(TemporaryFileArea::rootPath() + QLatin1Char('/')));
  // The folder is the program's private one; the file has the user's usual mode, so that a
  // viewer's copy of it is the user's ordinary file.
  EXPECT_EQ(TestEnvironment::fileMode(path), TestEnvironment::usualFileMode());
  EXPECT_EQ(TestEnvironment::fileMode(QFileInfo(path).absolutePath()), 0700);
  EXPECT_FALSE(QImageReader(path).read().isNull());
  // Stops one step short of the lifetime of 1000 given above, then reaches it exactly: the file
  // must survive 999 and be gone at 1000.
  clock.advance(999);
  EXPECT_TRUE(QFile::exists(path));
  clock.advance(1);
  EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
