#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QStandardPaths>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextList>
#include <memory>

#include "Capture/PasteboardCaptureControl.h"
#include "History/ClipboardManager.h"
#include "Media/HistoryImageText.h"
#include "Media/ImageTextExtractor.h"
#include "Platform/Linux/TesseractTextRecognizer.h"
#include "Platform/Linux/X11Pasteboard.h"
#include "Platform/PasteboardType.h"
#include "Support/StoreTestSupport.h"
#include "Support/TestEnvironment.h"
#include "Text/RtfReader.h"

namespace {

// Copies made in real programs (a GTK 3 editor, a file manager) and, for the browsers, which are
// too large to install for the tests, their targets and bytes served by the clipboard owner tool:
// what the history keeps of them and what it offers back.
class RealProgramCopyX11Test : public StoreTest {
 protected:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "needs an X server";
    if (QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty())
      GTEST_SKIP() << "needs xclip";
    QDir(productFolder()).removeRecursively();
    StoreTest::SetUp();
    pasteboard = std::make_unique<X11Pasteboard>();
    ASSERT_TRUE(pasteboard->isValid());
    Pasteboard::setGeneral(pasteboard.get());
    // As the program composes it: the capture control gives the pasteboard its HTML reader.
    control = std::make_unique<PasteboardCaptureControl>(*pasteboard);
    ASSERT_TRUE(loadStack());
    UserDefaults::standard().set("appEnabled", true);
    UserDefaults::standard().set("playCopySound", false);
    // As the program: copied images are recognised by Tesseract.
    ClipboardManager::Services services;
    services.recognizeImageText = HistoryImageText::recognizeWith(
        std::make_shared<ImageTextExtractor>(std::make_shared<TesseractTextRecognizer>()));
    manager = std::make_unique<ClipboardManager>(control.get(), services);
    ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !manager->isLoadingFromStorage(); }));
    ASSERT_TRUE(control->isPolling());
  }

  void TearDown() override {
    for (auto& process : processes) {
      process->kill();
      process->waitForFinished(3000);
    }
    processes.clear();
    manager.reset();
    control.reset();
    Pasteboard::setGeneral(nullptr);
    pasteboard.reset();
    StoreTest::TearDown();
    QDir(productFolder()).removeRecursively();
  }

  static bool has(const char* program) {
    return !QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty();
  }

  // A desktop program with a home and XDG folders of its own, on this session's bus and display.
  QProcess* startProgram(const QString& program, const QStringList& arguments) {
    const QString home = QDir(TestEnvironment::home()).filePath(QStringLiteral("program-home"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home);
    environment.insert("XDG_CONFIG_HOME", home + "/.config");
    environment.insert("XDG_DATA_HOME", home + "/.local/share");
    environment.insert("XDG_CACHE_HOME", home + "/.cache");
    environment.insert("XDG_STATE_HOME", home + "/.local/state");
    environment.insert("XDG_RUNTIME_DIR", home + "/runtime");
    environment.insert("NO_AT_BRIDGE", "1");
    QDir().mkpath(home + "/.config");
    QDir().mkpath(home + "/runtime");
    QFile::setPermissions(home + "/runtime",
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(environment);
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->setStandardOutputFile(QProcess::nullDevice());
    process->start(program, arguments);
    EXPECT_TRUE(process->waitForStarted(5000)) << program.toStdString();
    processes.push_back(std::move(process));
    return processes.back().get();
  }

  void stopPrograms() {
    for (auto& process : processes) {
      process->terminate();
      if (!process->waitForFinished(3000)) {
        process->kill();
        process->waitForFinished(3000);
      }
    }
    processes.clear();
  }

  // Runs xdotool with these arguments; its output. The event loop runs meanwhile, so that a
  // program it makes paste is served.
  QByteArray xdotool(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    if (!process.waitForStarted(5000)) return {};
    QByteArray out;
    TestEnvironment::waitForProcess(process, 20000, &out);
    return out;
  }

  // The first visible window whose name matches `pattern`, waited for.
  QString windowNamed(const QString& pattern) {
    QString window;
    TestEnvironment::waitUntil(
        [&] {
          window = QString::fromUtf8(
                       xdotool({"search", "--onlyvisible", "--name", pattern}).split('\n').first())
                       .trimmed();
          return !window.isEmpty();
        },
        20000);
    return window;
  }

  // Activates the window and types these keys into it.
  void keys(const QString& window, const QStringList& keys) {
    xdotool({"windowactivate", "--sync", window});
    QTest::qWait(300);
    xdotool(QStringList{"key", "--clearmodifiers"} + keys);
  }

  QByteArray readWithXclip(const QString& target) {
    QProcess xclip;
    xclip.start("xclip", {"-o", "-selection", "clipboard", "-t", target});
    if (!xclip.waitForStarted(5000)) return {};
    QByteArray out;
    if (!TestEnvironment::waitForProcess(xclip, 20000, &out))
      ADD_FAILURE() << "xclip did not finish reading " << target.toStdString();
    return out;
  }

  // The clipboard owner tool offers exactly these targets and bytes (each written to a file).
  void offer(const QList<QPair<QString, QByteArray>>& targets) {
    const QString folder = QDir(TestEnvironment::home()).filePath(QStringLiteral("offered"));
    QDir().mkpath(folder);
    QStringList arguments;
    int n = 0;
    for (const auto& [target, bytes] : targets) {
      const QString path = QDir(folder).filePath(QString::number(++n));
      QFile file(path);
      EXPECT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(bytes);
      file.close();
      arguments << "--target" << target + "=@" + path;
    }
    auto process = std::make_unique<QProcess>();
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(QStringLiteral(CLIPBOARD_OWNER_PATH), arguments);
    ASSERT_TRUE(process->waitForStarted(5000));
    ASSERT_TRUE(TestEnvironment::waitUntil([&] { return process->canReadLine(); }));
    processes.push_back(std::move(process));
  }

  // The newest item once the capture has one that passes `test`.
  ClipboardItemPtr capturedItem(const std::function<bool(const ClipboardItem&)>& test) {
    ClipboardItemPtr found;
    TestEnvironment::waitUntil(
        [&] {
          const QList<ClipboardItemPtr> items = manager->clipboardItems();
          if (!items.isEmpty() && test(*items.first())) found = items.first();
          return found != nullptr;
        },
        15000);
    return found;
  }

  // Copied images are read for text after the capture; the test ends after the reading, whose
  // completion would otherwise come in the next test.
  static void waitForImageText(const ClipboardItemPtr& item) {
    EXPECT_TRUE(TestEnvironment::waitUntil(
        [&] {
          const std::optional<QString>& status = item->ocrProcessingStatus();
          return status && *status != QLatin1String("processing");
        },
        30000));
  }

  static QByteArray fileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
  }

  static void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  static QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format)) << format;
    return bytes;
  }

  std::unique_ptr<X11Pasteboard> pasteboard;
  std::unique_ptr<PasteboardCaptureControl> control;
  std::unique_ptr<ClipboardManager> manager;
  std::vector<std::unique_ptr<QProcess>> processes;
};

// What a document read from RTF or HTML shows: its bold words, links, list items and paragraphs.
struct Formatting {
  QStringList bold;
  QStringList links;  // "text -> target"
  int listItems = 0;
  QStringList paragraphs;
};

Formatting formattingOf(const QTextDocument& document) {
  Formatting found;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    found.paragraphs.append(block.text());
    if (block.textList()) ++found.listItems;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      const QTextCharFormat format = fragment.charFormat();
      if (format.fontWeight() >= QFont::Bold) found.bold.append(fragment.text());
      if (format.isAnchor() && !format.anchorHref().isEmpty())
        found.links.append(fragment.text() + " -> " + format.anchorHref());
    }
  }
  return found;
}

}  // namespace

// Mousepad (GTK 3) offers the text twice: UTF8_STRING as typed, the text/plain targets with CR LF.
TEST_F(RealProgramCopyX11Test, TextFromAGtkEditorIsStoredAndPastedBackByteForByte) {
  if (!has("mousepad") || !has("xdotool")) GTEST_SKIP() << "needs mousepad and xdotool";
  const QByteArray typed = "a\tb \xc3\xbc\nsecond line\n\tthird \xe2\x82\xac";  // no final break
  const QString folder = QDir(TestEnvironment::home()).filePath("editor");
  QDir().mkpath(folder);
  writeFile(folder + "/typed.txt", typed);

  startProgram("mousepad", {folder + "/typed.txt"});
  const QString editor = windowNamed("typed\\.txt");
  ASSERT_FALSE(editor.isEmpty()) << "mousepad did not show its window";
  keys(editor, {"ctrl+a", "ctrl+c"});
  const ClipboardItemPtr item = capturedItem([](const ClipboardItem& i) { return i.content().has_value(); });
  ASSERT_TRUE(item);
  EXPECT_EQ(item->content()->toUtf8(), typed) << "stored as the editor holds it";
  EXPECT_FALSE(item->rtfData());

  // Back on the clipboard, as typed under every text target.
  manager->copyItemToPasteboard(item);
  EXPECT_EQ(readWithXclip("UTF8_STRING"), typed);
  EXPECT_EQ(readWithXclip("text/plain;charset=utf-8"), typed);

  // And pasted into the editor again: the saved file holds the bytes that were typed.
  stopPrograms();
  startProgram("mousepad", {folder + "/pasted.txt"});
  const QString second = windowNamed("pasted\\.txt");
  ASSERT_FALSE(second.isEmpty());
  keys(second, {"ctrl+v"});
  QTest::qWait(1000);  // the editor asks for the text and gets it from our event loop
  keys(second, {"ctrl+s"});
  EXPECT_TRUE(TestEnvironment::waitUntil(
      [&] { return fileBytes(folder + "/pasted.txt") == typed; }, 10000))
      << fileBytes(folder + "/pasted.txt").toHex(' ').toStdString();
}

// pcmanfm ends its text/uri-list and its GNOME list with a NUL byte.
TEST_F(RealProgramCopyX11Test, FilesFromAFileManagerAreStoredAndPastedAsEqualCopies) {
  if (!has("pcmanfm") || !has("xdotool")) GTEST_SKIP() << "needs pcmanfm and xdotool";
  QByteArray binary(64 * 1024, Qt::Uninitialized);
  for (char& byte : binary) byte = char(QRandomGenerator::global()->bounded(256));
  const QList<QPair<QString, QByteArray>> files = {
      {QStringLiteral(u"Notiz f\u00fcr sp\u00e4ter.txt"), "a note\n"},
      {QStringLiteral("second file.bin"), binary},
      {QStringLiteral("third.txt"), "three"}};

  for (int count : {1, 3}) {
    SCOPED_TRACE(count);
    const QString root = TestEnvironment::home();
    const QString source = QStringLiteral("%1/copied-%2").arg(root).arg(count);
    const QString target = QStringLiteral("%1/pasted-%2").arg(root).arg(count);
    QDir().mkpath(source);
    QDir().mkpath(target);
    QSet<QString> sourcePaths;
    for (int i = 0; i < count; ++i) {
      writeFile(source + "/" + files[i].first, files[i].second);
      sourcePaths.insert(source + "/" + files[i].first);
    }

    startProgram("pcmanfm", {"--no-desktop", source});
    const QString window = windowNamed(QStringLiteral("^copied-%1$").arg(count));
    ASSERT_FALSE(window.isEmpty()) << "pcmanfm did not show its window";
    keys(window, {"ctrl+a", "ctrl+c"});
    const ClipboardItemPtr item = capturedItem([&](const ClipboardItem& i) {
      QSet<QString> paths;
      if (i.fileURLs())
        for (const QUrl& url : *i.fileURLs()) paths.insert(url.toLocalFile());
      else if (i.fileURL())
        paths.insert(i.fileURL()->toLocalFile());
      return paths == sourcePaths;
    });
    ASSERT_TRUE(item) << "the history did not get the " << count << " copied files";
    EXPECT_EQ(item->fileURLs() ? item->fileURLs()->size() : 1, count);

    // Copied back and pasted into another folder in the file manager.
    manager->copyItemToPasteboard(item);
    startProgram("pcmanfm", {"--no-desktop", target});
    const QString pasteWindow = windowNamed(QStringLiteral("^pasted-%1$").arg(count));
    ASSERT_FALSE(pasteWindow.isEmpty());
    keys(pasteWindow, {"ctrl+v"});
    EXPECT_TRUE(TestEnvironment::waitUntil(
        [&] {
          if (QDir(target).entryList(QDir::Files).size() != count) return false;
          for (int i = 0; i < count; ++i)
            if (fileBytes(target + "/" + files[i].first) != files[i].second) return false;
          return true;
        },
        15000))
        << QDir(target).entryList(QDir::Files).join(", ").toStdString();
    stopPrograms();
  }
}

namespace {

// A selection of a page with bold text, a link, a list and a table, as the browsers offer it
// (written down from their clipboard code, not captured from a running browser: neither is
// installed for the tests). Firefox: its HTML with the charset in a meta element and its context
// in two private UTF-16 targets, the text through GTK (CR LF under text/plain). Chromium: a meta
// charset, the same text under every text target.
struct BrowserCopy {
  const char* browser;
  QList<QPair<QString, QByteArray>> targets;
};

QByteArray utf16(const QString& text) {
  return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

const QByteArray kPageHtml =
    "<p>Plain <b>bold</b> and <a href=\"https://example.org/page?a=1&amp;b=2\">a link</a>"
    " caf\xc3\xa9</p>\n<ul>\n<li>first</li>\n<li>second</li>\n</ul>\n"
    "<table><tbody><tr><td>A1</td><td>B1</td></tr><tr><td>A2</td><td>B2</td></tr></tbody></table>";
const QByteArray kPageText =
    "Plain bold and a link caf\xc3\xa9\n\n    first\n    second\n\nA1\tB1\nA2\tB2";

QList<BrowserCopy> browserSelections() {
  QByteArray crlf = kPageText;
  crlf.replace("\n", "\r\n");
  return {
      {"Firefox",
       {{"text/html",
         "<meta http-equiv=\"content-type\" content=\"text/html; charset=utf-8\">" + kPageHtml},
        {"text/_moz_htmlcontext", utf16("<html><body></body></html>")},
        {"text/_moz_htmlinfo", utf16("0,0")},
        {"UTF8_STRING", kPageText},
        {"COMPOUND_TEXT", "Plain bold and a link caf"},
        {"TEXT", "Plain bold and a link caf"},
        {"STRING", "Plain bold and a link caf\xe9"},
        {"text/plain;charset=utf-8", crlf},
        {"text/plain", crlf},
        {"text/x-moz-url-priv", utf16("https://example.org/page")}}},
      {"Chromium",
       {{"text/html", "<meta charset='utf-8'>" + kPageHtml},
        {"UTF8_STRING", kPageText},
        {"COMPOUND_TEXT", "Plain bold and a link caf"},
        {"TEXT", "Plain bold and a link caf"},
        {"STRING", "Plain bold and a link caf\xe9"},
        {"text/plain;charset=utf-8", kPageText},
        {"text/plain", kPageText}}},
  };
}

}  // namespace

TEST_F(RealProgramCopyX11Test, ABrowsersHtmlBecomesTheItemsRichTextAndGoesBackAsHtmlAndRtf) {
  for (const BrowserCopy& copy : browserSelections()) {
    SCOPED_TRACE(copy.browser);
    manager->setClipboardItems({});
    offer(copy.targets);
    const ClipboardItemPtr item = capturedItem([](const ClipboardItem& i) {
      return i.content() && i.content()->startsWith(QLatin1String("Plain bold"));
    });
    ASSERT_TRUE(item);
    EXPECT_EQ(item->content()->toUtf8(), kPageText) << "with the line ends the browser holds";
    ASSERT_TRUE(item->rtfData()) << "the HTML is kept as the item's rich text";

    // What the cards and the detail panel draw: the RTF read into a document.
    QTextDocument shown;
    ASSERT_TRUE(RtfReader::read(*item->rtfData(), &shown).ok());
    const Formatting stored = formattingOf(shown);
    EXPECT_EQ(stored.bold, QStringList{"bold"});
    EXPECT_EQ(stored.links, QStringList{"a link -> https://example.org/page?a=1&b=2"});
    EXPECT_EQ(stored.listItems, 2);
    const QString paragraphs = stored.paragraphs.join('|');
    EXPECT_TRUE(paragraphs.contains(QStringLiteral(u"Plain bold and a link caf\u00e9")))
        << paragraphs.toStdString();
    EXPECT_TRUE(paragraphs.contains("A1\tB1") && paragraphs.contains("A2\tB2"))
        << paragraphs.toStdString();

    // Copied back: plain text, RTF and HTML.
    manager->copyItemToPasteboard(item);
    const QByteArray targets = readWithXclip("TARGETS");
    EXPECT_TRUE(targets.contains("text/html") && targets.contains("text/rtf"))
        << targets.toStdString();
    EXPECT_EQ(readWithXclip("UTF8_STRING"), kPageText);
    EXPECT_EQ(readWithXclip("text/rtf"), *item->rtfData());
    QTextDocument pasted;
    pasted.setHtml(QString::fromUtf8(readWithXclip("text/html")));
    const Formatting offered = formattingOf(pasted);
    EXPECT_EQ(offered.bold, QStringList{"bold"});
    EXPECT_EQ(offered.links, QStringList{"a link -> https://example.org/page?a=1&b=2"});
    EXPECT_EQ(offered.listItems, 2);
    EXPECT_TRUE(offered.paragraphs.join('|').contains("A1\tB1") ||
                pasted.toPlainText().contains("A1"))
        << pasted.toPlainText().toStdString();
    stopPrograms();
  }
}

TEST_F(RealProgramCopyX11Test, AnImageOfferedInSeveralFormatsIsStoredAsPngPixelForPixel) {
  // Transparent, half-transparent and opaque pixels.
  QImage image(24, 16, QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      image.setPixel(x, y, qRgba(x * 10, y * 15, 200, x < 8 ? 0 : (x < 16 ? 128 : 255)));
  const QByteArray png = encoded(image, "PNG");
  const QByteArray jpeg = encoded(image, "JPEG");
  const QByteArray bmp = encoded(image, "BMP");
  const QByteArray tiff = encoded(image, "TIFF");
  const QByteArray ico = encoded(image, "ICO");

  // Firefox's "Copy Image": every format GdkPixbuf writes (PNG, BMP, ICO, JPEG, TIFF, under all
  // their names), the image element as HTML and its address as the text.
  const QByteArray address = "https://example.org/pictures/dot.png";
  offer({{"text/html", "<meta http-equiv=\"content-type\" content=\"text/html; charset=utf-8\">"
                       "<img src=\"" + address + "\" alt=\"dot\">"},
         {"text/_moz_htmlinfo", utf16("0,0")},
         {"text/_moz_htmlcontext", utf16("<html><body></body></html>")},
         {"image/bmp", bmp},
         {"image/x-bmp", bmp},
         {"image/x-MS-bmp", bmp},
         {"image/x-icon", ico},
         {"image/x-ico", ico},
         {"image/vnd.microsoft.icon", ico},
         {"image/jpeg", jpeg},
         {"image/png", png},
         {"image/tiff", tiff},
         {"UTF8_STRING", address},
         {"text/plain;charset=utf-8", address},
         {"text/plain", address}});
  const ClipboardItemPtr item =
      capturedItem([](const ClipboardItem& i) { return i.originalImageData().has_value(); });
  ASSERT_TRUE(item);
  EXPECT_EQ(item->originalImageFormat(), QStringLiteral("png"));
  EXPECT_TRUE(*item->originalImageData() == png) << "the owner's PNG bytes, unchanged";
  waitForImageText(item);

  manager->copyItemToPasteboard(item);
  const QByteArray back = readWithXclip("image/png");
  EXPECT_TRUE(back == png);
  const QImage read = QImage::fromData(back).convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(read.size(), image.size());
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      ASSERT_EQ(read.pixel(x, y), image.pixel(x, y)) << x << "," << y;
}

TEST_F(RealProgramCopyX11Test, AnImageOfferedInOneFormatKeepsItsBytesAndIsOfferedAsPngToo) {
  QImage image(20, 10, QImage::Format_RGB32);
  image.fill(qRgb(10, 120, 230));
  const QByteArray jpeg = encoded(image, "JPEG");
  offer({{"image/jpeg", jpeg}});
  const ClipboardItemPtr item =
      capturedItem([](const ClipboardItem& i) { return i.originalImageData().has_value(); });
  ASSERT_TRUE(item);
  EXPECT_EQ(item->originalImageFormat(), QStringLiteral("jpg"));
  EXPECT_TRUE(*item->originalImageData() == jpeg);
  waitForImageText(item);

  manager->copyItemToPasteboard(item);
  EXPECT_TRUE(readWithXclip("image/jpeg") == jpeg);
  const QImage png = QImage::fromData(readWithXclip("image/png"), "PNG");
  ASSERT_FALSE(png.isNull());
  EXPECT_EQ(png.convertToFormat(QImage::Format_RGB32),
            QImage::fromData(jpeg).convertToFormat(QImage::Format_RGB32));
}
