// SPDX-License-Identifier: GPL-3.0-or-later
// The clipboard inspector's reports and window.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTimeZone>
#include <QTabWidget>

#include "Platform/PasteboardType.h"
#include "Ui/StatusBar/ClipboardInspector.h"
#include "Ui/StatusBar/StatusBarTestSupport.h"

namespace {

using namespace ClipboardInspector;

// Adds the representations in the order given, without sorting, so a test can tell that the order
// in a report comes from the report.
PasteboardItem item(const QList<QPair<QString, QByteArray>>& representations) {
  PasteboardItem result;
  for (const auto& [type, data] : representations) result.setData(type, data);
  return result;
}

// Leaves `source` unset, as with a history that has captured nothing; a test that needs a source
// sets it on the result.
Snapshot snapshotOf(const QList<PasteboardItem>& items) {
  Snapshot snapshot;
  snapshot.pasteboardName = QStringLiteral("CLIPBOARD");
  snapshot.changeCount = 7;
  snapshot.items = items;
  return snapshot;
}

// The lines of `report` that start with `prefix`.
QStringList linesStarting(const QString& report, const QString& prefix) {
  QStringList found;
  for (const QString& line : report.split(QLatin1Char('\n')))
    if (line.startsWith(prefix)) found.append(line);
  return found;
}

// Number formats follow the default locale, so tests that expect "1,000" hold one of these for
// their duration. The destructor puts the old locale back even when an ASSERT leaves the test
// early.
class EnglishLocale {
 public:
  EnglishLocale() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
  ~EnglishLocale() { QLocale::setDefault(m_previous); }

 private:
  // A default-constructed QLocale is a copy of the current default. Members are initialised before
  // the constructor's body runs, so this holds the old locale before the body replaces it.
  QLocale m_previous;
};

}  // namespace

// Sizes from 1000 bytes up get a rounded second form in steps of 1000, not 1024: 11878 / 1000
// gives 11.9 kB, and 1048576 / 1000000 gives 1.0 MB. Below that the plain count is enough, with a
// singular for 1.
TEST(ClipboardInspector, ByteSizesAndFormats) {
  EnglishLocale english;
  EXPECT_EQ(formatByteSize(0), QStringLiteral("0 bytes"));
  EXPECT_EQ(formatByteSize(1), QStringLiteral("1 byte"));
  EXPECT_EQ(formatByteSize(999), QStringLiteral("999 bytes"));
  EXPECT_EQ(formatByteSize(1000), QStringLiteral("1,000 bytes (1.0 kB)"));
  EXPECT_EQ(formatByteSize(11878), QStringLiteral("11,878 bytes (11.9 kB)"));
  EXPECT_EQ(formatByteSize(1048576), QStringLiteral("1,048,576 bytes (1.0 MB)"));

  // An empty `format` means that the data must not be recognised.
  struct Row {
    QByteArray data;
    std::optional<QString> format;
  };
  // Data with zero bytes carries an explicit length, because a QByteArray made from a plain
  // literal ends at the first zero. The `ftyp` literals are split after `\x18`, since the compiler
  // would otherwise read the following `f` as another hex digit. Formats that share a container
  // need a second look beyond the first bytes: RIFF with WEBP is an image and RIFF with WAVE is
  // not.
  const Row rows[] = {
      {QByteArray("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16), "PNG image"},
      {QByteArray("\xFF\xD8\xFF\xE0", 4), "JPEG image"},
      {QByteArray("\xFF\xD8\xFF", 3), std::nullopt},  // shorter than 4 bytes
      {"GIF89a", "GIF image"},
      {QByteArray("II*\0", 4), "TIFF image (LE)"},
      {QByteArray("MM\0*", 4), "TIFF image (BE)"},
      {QByteArray("BM\x3a\0\0\0\0\0\0\0\x36\0", 12), "BMP image"},
      {"BMW cars", std::nullopt},  // a text that begins as a bitmap's file does
      {QByteArray("RIFF\x10\0\0\0WEBPVP8 ", 16), "WebP image"},
      {QByteArray("RIFF\x10\0\0\0WAVEfmt ", 16), std::nullopt},
      {QByteArray("\0\0\0\x18" "ftypheic", 12), "HEIF/HEIC image"},
      {QByteArray("\0\0\0\x18" "ftypisom", 12), std::nullopt},  // a video of the same boxes
      {"icns....", "ICNS icon"},
      {"%PDF-1.7", "PDF document"},
      {"PK\x03\x04..", "ZIP archive"},
      {"bplist00", "Binary property list"},
      {"<?xml version", "XML document"},
      {"{\\rtf1", "RTF document"},
      {"hello world", std::nullopt},
  };
  // Prints the data as hex on failure, since much of it has no readable form.
  for (const Row& row : rows)
    EXPECT_EQ(detectDataFormat(row.data), row.format) << row.data.toHex().toStdString();
}

TEST(ClipboardInspector, SummaryValuesAndByteCuts) {
  EnglishLocale english;
  // 300 characters is exactly the longest text the summary shows whole. The first item stays
  // uncut, and the second, with one more character, is cut and reports the 1 left over.
  const QString text300(300, QLatin1Char('a'));
  const Reports reports = build(snapshotOf({
      item({{PasteboardType::string, text300.toUtf8()}}),
      item({{QStringLiteral("public.utf8-plain-text"), (text300 + "b").toUtf8()},
            {QStringLiteral("application/x-three"), "abc"},
            {QStringLiteral("application/x-four"), "\x01\x02\x03\x04"},
            {QStringLiteral("application/x-seventeen"), QByteArray(17, '\x7f')}}),
      item({{QStringLiteral("text/x-tabbed"), "a\tb\nc"}}),
  }));
  const QString& summary = reports.summary;
  EXPECT_TRUE(summary.contains("(No items captured in history yet)"));
  EXPECT_TRUE(summary.contains("  (none detected)"));
  EXPECT_TRUE(summary.contains("📋 Item 0: 1 types\n"));
  EXPECT_TRUE(summary.contains("📋 Item 1: 4 types\n"));
  // Only the text types give a value line, so the three found are the two long texts and the
  // tabbed one, in item order. In the last, tab and newline are written as escapes, which keeps
  // each value on one line.
  const QStringList values = linesStarting(summary, "      Value: ");
  ASSERT_EQ(values.size(), 3);
  EXPECT_EQ(values.at(0), "      Value: \"" + text300 + "\"");
  EXPECT_EQ(values.at(1), "      Value: \"" + text300 + "\"... (1 more chars)");
  EXPECT_EQ(values.at(2), "      Value: \"a\\tb\\nc\"");
  const QStringList bytes = linesStarting(summary, "      Bytes: ");
  ASSERT_EQ(bytes.size(), 2);  // 3 bytes have none
  EXPECT_EQ(bytes.at(0), "      Bytes: [01 02 03 04]");
  // The preview stops at 16 bytes, so 17 bytes show sixteen cells and one left over.
  EXPECT_EQ(bytes.at(1), "      Bytes: [" + QStringList(16, "7F").join(' ') + "] ... (1 more bytes)");
  // Types are sorted and numbered from 1.
  EXPECT_TRUE(summary.contains("  [1] application/x-four\n"));
  // The type was given first and under another name. It is listed under its MIME name, and sorting
  // puts it after the three application types, as number 4.
  EXPECT_TRUE(summary.contains("  [4] text/plain;charset=utf-8\n"));
  EXPECT_TRUE(summary.contains("      Size: 301 bytes\n"));
  // The other reports number items from 0 and give no type numbers.
  EXPECT_TRUE(reports.hex.contains("Item 2: 1 types\n"));
  EXPECT_TRUE(reports.hex.contains("\n[application/x-four] 4 bytes\n"));
  // The decoded report tries several readings of the same bytes. "abc" is valid UTF-8 but has 3
  // bytes, and UTF-16 needs pairs.
  EXPECT_TRUE(reports.decoded.contains("  UTF-8: \"abc\""));
  EXPECT_TRUE(reports.decoded.contains("  UTF-16 LE: (invalid)"));  // odd length
  EXPECT_TRUE(reports.decoded.contains("  Base64: YWJj\n"));
}

// The summary describes the source in two ways. With an identifier it gives a name line, here
// "(not found)" because `build` gets no means of looking names up. Without one it gives the device
// and leaves the name line out altogether.
TEST(ClipboardInspector, SourceOfTheNewestItem) {
  Snapshot snapshot = snapshotOf({});
  Source source;
  source.bundleIdentifier = QStringLiteral("org.example.Gone");
  // A fixed time in UTC, so the printed offset is +0000 wherever the test runs.
  source.date = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7), QTimeZone::utc());
  snapshot.source = source;
  QString summary = build(snapshot).summary;
  EXPECT_TRUE(summary.contains("App ID:        org.example.Gone\nApp Name:      (not found)\n"));
  EXPECT_TRUE(summary.contains("Captured at:   2026-03-04 05:06:07 +0000\n"));
  EXPECT_TRUE(summary.contains("No clipboard items found"));
  snapshot.source->bundleIdentifier.reset();
  snapshot.source->device = QStringLiteral("laptop");
  summary = build(snapshot).summary;
  EXPECT_TRUE(summary.contains("App ID:        (unknown)\nSource Device: laptop\n"));
  EXPECT_FALSE(summary.contains("App Name:"));
}

// 20 bytes make one full row of 16 and one of 4. The second starts at offset 10 in hex, which is
// 16, and is padded so that its text column begins below the first one's.
TEST(ClipboardInspector, HexDumpLinesUp) {
  QByteArray data;
  for (int i = 0; i < 20; ++i) data.append(char(0x41 + i));
  const QStringList lines = hexDump(data).split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines.at(0),
            "00000000  41 42 43 44 45 46 47 48  49 4A 4B 4C 4D 4E 4F 50  |ABCDEFGHIJKLMNOP|");
  EXPECT_EQ(lines.at(1),
            "00000010  51 52 53 54                                       |QRST|");
  EXPECT_EQ(lines.at(0).indexOf('|'), lines.at(1).indexOf('|'));
  // Bytes 00 and 7F have no printable form and become dots, while the space stays a space.
  EXPECT_EQ(hexDump(QByteArray("\x00\x7f\x20", 3)).split('\n').first().right(5), "|.. |");
  EXPECT_TRUE(hexDump({}).isEmpty());
}

// The marker hides the whole item, including the representation of an unrelated type beside it.
// Type names and sizes remain, so the reader still learns that something is there.
TEST(ClipboardInspector, ConcealedContentIsNamedButNeverShown) {
  const Reports reports = build(snapshotOf({
      item({{PasteboardType::string, "plain"}}),
      item({{PasteboardType::string, "hunter2-secret"},
            {PasteboardType::concealed, PasteboardType::concealedMarkerValue},
            {QStringLiteral("application/x-key"), "hunter2-bytes"}}),
  }));
  EXPECT_TRUE(reports.concealed);
  EXPECT_TRUE(reports.summary.contains("⚠️  CONCEALED\n  Type: x-kde-passwordManagerHint\n"))
      << reports.summary.toStdString();
  // Each report could leak the content in its own form, so all three are searched for the plain
  // text, joined hex, Base64 and spaced hex cells. The spaced pattern has six cells, which fit in
  // the first group of a hex row, before the wider gap after the eighth.
  for (const QString* report : {&reports.summary, &reports.hex, &reports.decoded}) {
    EXPECT_FALSE(report->contains("hunter2")) << report->toStdString();
    EXPECT_FALSE(report->contains(QString::fromLatin1(QByteArray("hunter2").toHex())));
    EXPECT_FALSE(report->contains(QString::fromLatin1(QByteArray("hunter2-secret").toBase64())));
    EXPECT_FALSE(report->contains("68 75 6E 74 65 72"));  // "hunter" as hex cells
    EXPECT_TRUE(report->contains("(concealed)"));
  }
  EXPECT_TRUE(reports.summary.contains("      Size: 14 bytes"));  // sizes stay
}

TEST_F(StatusBarTest, TheInspectorShowsTheReportsAndItsCopyIsOurOwnWrite) {
  UserDefaults::standard().set("enableDumpClipboardMenuOption", true);
  ClipboardManager& history = makeManager();
  history.setClipboardItems({text(QStringLiteral("captured"))});
  StatusBarController::Actions actions;
  // Knows a single identifier, so "Text Editor" in the report can only have come through this
  // callback.
  actions.applicationName = [](const QString& id) -> std::optional<QString> {
    return id == QLatin1String("org.gnome.TextEditor") ? std::optional<QString>("Text Editor")
                                                       : std::nullopt;
  };
  StatusBarController& status = makeController(actions);
  // The text differs from the captured history item, so the value found in the report must have
  // been read from the clipboard.
  pasteboard.setExternalRepresentations({{PasteboardType::string, "on the clipboard"}});
  status.dumpClipboardData();
  // The window comes after the call has returned, so the test waits for it.
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return status.inspectorWindow() != nullptr; }));
  ClipboardInspectorWindow* window = status.inspectorWindow();
  ASSERT_TRUE(window);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Clipboard Data"));
  ASSERT_EQ(window->tabs()->count(), 3);
  EXPECT_EQ(window->tabs()->tabText(2), QStringLiteral("Raw Hex"));
  EXPECT_TRUE(window->currentReport().contains("App Name:      Text Editor\n"));
  EXPECT_TRUE(window->currentReport().contains("Value: \"on the clipboard\""));
  // The reports speak of this desktop's clipboard and its MIME types.
  for (int tab = 0; tab < window->tabs()->count(); ++tab) {
    window->tabs()->setCurrentIndex(tab);
    const QString report = window->currentReport();
    for (const char* word : {"Pasteboard", "pasteboard", "nspasteboard", "public.", "UTI"})
      EXPECT_FALSE(report.contains(QLatin1String(word))) << word << "\n" << report.toStdString();
    EXPECT_TRUE(report.contains("[text/plain;charset=utf-8]") ||
                report.contains("] text/plain;charset=utf-8\n"))
        << report.toStdString();
  }
  // Back to the first tab, so the checks that follow start from a known one.
  window->tabs()->setCurrentIndex(0);

  // Every control has a name a screen reader says.
  QStringList unnamed;
  for (QWidget* child : window->findChildren<QWidget*>()) {
    // Limits the check to buttons, text views and the tab widget; plain containers have nothing to
    // announce and would be reported for no reason.
    if (!qobject_cast<QAbstractButton*>(child) && !qobject_cast<QPlainTextEdit*>(child) &&
        !qobject_cast<QTabWidget*>(child))
      continue;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(child);
    if (!accessible || accessible->text(QAccessible::Name).isEmpty())
      unnamed.append(QString::fromLatin1(child->metaObject()->className()));
  }
  EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(", ").toStdString();

  window->tabs()->setCurrentIndex(2);
  window->copyCurrentTab();
  // The copy sets the flag that makes the history skip the next clipboard change; without it the
  // copied report would turn up as a new history item.
  EXPECT_TRUE(history.captureState().ignoreNextPasteboardChange);
  EXPECT_TRUE(pasteboard.ownsContents());
  const std::optional<QString> copied = pasteboard.stringForType(PasteboardType::string);
  ASSERT_TRUE(copied);
  EXPECT_TRUE(copied->startsWith("=== Clipboard Raw Hex Dump ==="));
  window->close();
  // Handles what the close has queued while the fixture's objects still exist.
  TestEnvironment::processEvents();
}

// A large image on the clipboard: the call reads the clipboard and returns; the reports, whose
// hex dump runs to megabytes of text, are built off the main thread and shown once built, whole.
TEST_F(StatusBarTest, TheInspectorBuildsItsReportsOffTheMainThread) {
  UserDefaults::standard().set("enableDumpClipboardMenuOption", true);
  makeManager();
  StatusBarController& status = makeController({});
  // Just the 8-byte PNG signature followed by filler: enough for its size to matter, without being
  // an image that could be decoded. The filler is 8 bytes short of 4 MiB so that the total comes
  // to 4194304.
  QByteArray png("\x89PNG\r\n\x1a\n", 8);
  png.append(QByteArray(4 * 1024 * 1024 - 8, '\x07'));
  pasteboard.setExternalRepresentations({{QStringLiteral("image/png"), png}});
  status.dumpClipboardData();
  // Taken straight after the call, when the clipboard has been read but no window exists. The same
  // number once the window is up shows that building the reports read nothing more.
  const int reads = pasteboard.itemReads();
  EXPECT_EQ(status.inspectorWindow(), nullptr) << "the reports were built before the call returned";
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return status.inspectorWindow() != nullptr; }, 20000));
  EXPECT_EQ(pasteboard.itemReads(), reads) << "the clipboard is read on the main thread only";
  ClipboardInspectorWindow* window = status.inspectorWindow();
  window->tabs()->setCurrentIndex(2);
  const QString hex = window->currentReport();
  EXPECT_TRUE(hex.contains(QStringLiteral("[image/png] 4194304 bytes")));
  // The last row of the dump begins at 4194304 − 16, which is 3FFFF0 in hex. Finding it shows that
  // the report reaches the end of the data and has not been cut.
  EXPECT_TRUE(hex.contains(QStringLiteral("003FFFF0  07 07")));
  window->close();
}
