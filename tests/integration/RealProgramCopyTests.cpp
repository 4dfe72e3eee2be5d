// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextList>
#include <QTextTable>
#include <QUrl>
#include <QVariant>
#include <memory>

#include "Capture/PasteboardCaptureControl.h"
#include "History/ClipboardManager.h"
#include "History/HistoryCopy.h"
#include "History/HistorySavePipeline.h"
#include "Media/HistoryImageText.h"
#include "Media/ImageTextExtractor.h"
#include "Platform/Linux/Processes/TesseractTextRecognizer.h"
#include "Platform/Linux/X11/X11Pasteboard.h"
#include "Platform/PasteboardType.h"
#include "Support/StoreTestSupport.h"
#include "Support/TestEnvironment.h"
#include "Text/RtfReader.h"

namespace {

// Copies made in real programs (a GTK 3 editor, a file manager) and, for the browsers, which are
// too large to install for the tests, their targets and bytes as captured from them, served by the
// clipboard owner tool: what the history keeps of them and what it offers back.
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

  // Activates the window and, once it has the keyboard, types these keys into it.
  void keys(const QString& window, const QStringList& keys) {
    xdotool({"windowactivate", "--sync", window});
    TestEnvironment::waitUntil(
        [&] { return QString::fromUtf8(xdotool({"getwindowfocus"})).trimmed() == window; }, 5000);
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
  ClipboardItemPtr capturedItem(const std::function<bool(const ClipboardItem&)>& test,
                                int timeoutMs = 15000) {
    ClipboardItemPtr found;
    TestEnvironment::waitUntil(
        [&] {
          const QList<ClipboardItemPtr> items = manager->clipboardItems();
          if (!items.isEmpty() && test(*items.first())) found = items.first();
          return found != nullptr;
        },
        timeoutMs);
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
  // The window can show before the editor has its text: the keys are typed again until a copy
  // arrives.
  ClipboardItemPtr item;
  for (int attempt = 0; attempt < 3 && !item; ++attempt) {
    keys(editor, {"ctrl+a", "ctrl+c"});
    item = capturedItem([](const ClipboardItem& i) { return i.content().has_value(); }, 6000);
  }
  ASSERT_TRUE(item);
  EXPECT_EQ(item->content()->toUtf8(), typed) << "stored as the editor holds it";
  EXPECT_FALSE(item->rtfData());

  // Back on the clipboard, as typed under every text target.
  manager->copyBack().copyItemToPasteboard(item);
  EXPECT_EQ(readWithXclip("UTF8_STRING"), typed);
  EXPECT_EQ(readWithXclip("text/plain;charset=utf-8"), typed);

  // And pasted into the editor again: the saved file holds the bytes that were typed.
  stopPrograms();
  startProgram("mousepad", {folder + "/pasted.txt"});
  const QString second = windowNamed("pasted\\.txt");
  ASSERT_FALSE(second.isEmpty());
  keys(second, {"ctrl+v"});
  // The editor asks for the text and gets it from our event loop; its title then marks the
  // file changed.
  EXPECT_TRUE(TestEnvironment::waitUntil(
      [&] { return xdotool({"getwindowname", second}).startsWith('*'); }, 10000))
      << xdotool({"getwindowname", second}).toStdString();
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
    manager->copyBack().copyItemToPasteboard(item);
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

// A picture from the history pasted into a folder of the file manager becomes a file the user's
// other programs read: it has the user's usual mode, as files the user makes have.
TEST_F(RealProgramCopyX11Test, APicturePastedIntoAFileManagerHasTheUsersUsualMode) {
  if (!has("pcmanfm") || !has("xdotool")) GTEST_SKIP() << "needs pcmanfm and xdotool";
  QImage image(24, 16, QImage::Format_RGB32);
  image.fill(qRgb(200, 40, 90));
  const QByteArray png = encoded(image, "PNG");
  const ClipboardItemPtr item = ClipboardItem::initWithRepresentations(
      ClipboardItem::Basics(), std::nullopt, std::nullopt, std::nullopt, png, QString("png"));
  ASSERT_TRUE(manager->copyBack().copyItemToPasteboard(item));
  const QList<QUrl> offered = Pasteboard::parseURIList(readWithXclip("text/uri-list"));
  ASSERT_EQ(offered.size(), 1);

  const QString target = QDir(TestEnvironment::home()).filePath(QStringLiteral("pictures-in"));
  QDir().mkpath(target);
  startProgram("pcmanfm", {"--no-desktop", target});
  const QString window = windowNamed(QStringLiteral("^pictures-in$"));
  ASSERT_FALSE(window.isEmpty()) << "pcmanfm did not show its window";
  keys(window, {"ctrl+v"});
  const QString pasted = QDir(target).filePath(offered.first().fileName());
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return fileBytes(pasted) == png; }, 15000))
      << QDir(target).entryList(QDir::Files).join(", ").toStdString();
  const mode_t mask = ::umask(0);
  ::umask(mask);
  const QFile::Permissions usual = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser |
                                   QFile::WriteUser | QFile::ReadGroup | QFile::WriteGroup |
                                   QFile::ReadOther | QFile::WriteOther;
  QFile::Permissions expected = usual;
  if (mask & S_IRGRP) expected &= ~QFile::Permissions(QFile::ReadGroup);
  if (mask & S_IWGRP) expected &= ~QFile::Permissions(QFile::WriteGroup);
  if (mask & S_IROTH) expected &= ~QFile::Permissions(QFile::ReadOther);
  if (mask & S_IWOTH) expected &= ~QFile::Permissions(QFile::WriteOther);
  EXPECT_EQ(int(QFileInfo(pasted).permissions() & usual), int(expected)) << "umask " << mask;
  // The program's own copy lies in its private folder, which only the user reaches.
  EXPECT_EQ(int(QFileInfo(offered.first().toLocalFile()).permissions() & usual), int(expected));
  EXPECT_EQ(int(QFileInfo(QFileInfo(offered.first().toLocalFile()).path()).permissions() &
                (QFile::ReadGroup | QFile::ReadOther | QFile::ExeGroup | QFile::ExeOther)),
            0);
  stopPrograms();
}

namespace {

// A copy captured in a real browser (tests/integration/data/browser-copies): the targets it
// offered, in its order, each with the file of its bytes.
struct CapturedCopy {
  QString folder;
  QList<QPair<QString, QString>> targets;  // target, file

  QByteArray bytes(const QString& target) const {
    for (const auto& [name, file] : targets)
      if (name == target) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
      }
    ADD_FAILURE() << "no " << target.toStdString() << " in " << folder.toStdString();
    return {};
  }
};

CapturedCopy capturedCopy(const QString& name) {
  CapturedCopy copy;
  copy.folder = QStringLiteral(INTEGRATION_DATA_DIR "/browser-copies/") + name;
  QFile list(copy.folder + QStringLiteral("/targets"));
  EXPECT_TRUE(list.open(QIODevice::ReadOnly)) << list.fileName().toStdString();
  for (const QByteArray& line : list.readAll().split('\n')) {
    const qsizetype tab = line.indexOf('\t');
    if (tab <= 0) continue;
    copy.targets.append({QString::fromUtf8(line.left(tab)),
                         copy.folder + QLatin1Char('/') + QString::fromUtf8(line.mid(tab + 1))});
  }
  EXPECT_FALSE(copy.targets.isEmpty()) << name.toStdString();
  return copy;
}

QImage picture(const QByteArray& bytes) {
  return QImage::fromData(bytes).convertToFormat(QImage::Format_ARGB32);
}

// The tables of a document, each as its rows ("|" between cells, " ; " between rows).
QStringList tablesOf(const QTextDocument& document) {
  QStringList tables;
  QSet<QTextTable*> seen;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    QTextTable* table = QTextCursor(block).currentTable();
    if (!table || seen.contains(table)) continue;
    seen.insert(table);
    QStringList rows;
    for (int r = 0; r < table->rows(); ++r) {
      QStringList cells;
      for (int c = 0; c < table->columns(); ++c)
        cells << table->cellAt(r, c).firstCursorPosition().block().text();
      rows << cells.join('|');
    }
    tables << rows.join(" ; ");
  }
  return tables;
}

// The pictures a document holds (its own data, never loaded from elsewhere).
QList<QImage> picturesOf(QTextDocument& document) {
  QList<QImage> pictures;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it)
      if (it.fragment().charFormat().isImageFormat()) {
        const QVariant resource = document.resource(
            QTextDocument::ImageResource, QUrl(it.fragment().charFormat().toImageFormat().name()));
        pictures << resource.value<QImage>().convertToFormat(QImage::Format_ARGB32);
      }
  return pictures;
}

// The HTML reader that loads nothing but data: pictures, as a browser reads what is pasted.
class PastedDocument : public QTextDocument {
 protected:
  QVariant loadResource(int type, const QUrl& name) override {
    if (type != QTextDocument::ImageResource || name.scheme() != QLatin1String("data")) return {};
    const QByteArray address = name.toString(QUrl::FullyEncoded).toLatin1();
    return QImage::fromData(QByteArray::fromBase64(address.mid(address.indexOf(',') + 1)));
  }
};

}  // namespace

// Ctrl+A Ctrl+C on a page with bold text, a link, a list, a table, a picture named by its file
// and one carried in a data: address, in Firefox and in Chromium (captured, served as they were).
TEST_F(RealProgramCopyX11Test, ABrowsersSelectionGoesBackWithItsOwnHtmlByteForByteAndNoRtf) {
  const QImage dot = picture(fileBytes(QStringLiteral(INTEGRATION_DATA_DIR
                                                      "/browser-copies/source/dot.png")));
  ASSERT_EQ(dot.size(), QSize(4, 4));
  for (const char* browser : {"firefox-selection", "chromium-selection"}) {
    SCOPED_TRACE(browser);
    const CapturedCopy copy = capturedCopy(QString::fromLatin1(browser));
    const QByteArray text = copy.bytes("UTF8_STRING");
    ASSERT_FALSE(text.contains('\r'));
    manager->setClipboardItems({});
    QList<QPair<QString, QByteArray>> offered;
    for (const auto& [target, file] : copy.targets) offered.append({target, fileBytes(file)});
    offer(offered);
    const ClipboardItemPtr item = capturedItem([](const ClipboardItem& i) {
      return i.content() && i.content()->contains(QLatin1String("Plain bold"));
    });
    ASSERT_TRUE(item);
    EXPECT_EQ(item->content()->toUtf8(), text) << "with the line ends the browser holds";
    ASSERT_TRUE(item->rtfData()) << "the HTML is kept as the item's rich text";

    // What the cards and the detail panel draw: the RTF read into a document.
    QTextDocument shown;
    ASSERT_TRUE(RtfReader::read(*item->rtfData(), &shown).ok());
    const Formatting stored = formattingOf(shown);
    EXPECT_EQ(stored.bold, QStringList{"bold"});
    EXPECT_EQ(stored.links, QStringList{"a link -> https://example.org/page?a=1&b=2"});
    EXPECT_EQ(stored.listItems, 2);
    EXPECT_TRUE(stored.paragraphs.contains(QStringLiteral(u"Plain bold and a link caf\u00e9")))
        << stored.paragraphs.join('|').toStdString();
    EXPECT_EQ(tablesOf(shown), QStringList{"A1|B1 ; A2|B2"});
    // The picture the page carried is kept; the one named by its file is not read.
    const QList<QImage> pictures = picturesOf(shown);
    ASSERT_EQ(pictures.size(), 1);
    EXPECT_EQ(pictures.first(), dot);

    // Kept as the browser offered it, also once the history is read back from the store.
    const QByteArray html = copy.bytes("text/html");
    ASSERT_TRUE(item->rawPasteboardRepresentations());
    EXPECT_TRUE(item->rawPasteboardRepresentations()->value(PasteboardType::html) == html);
    manager->saves().waitForPendingSaves();
    manager.reset();
    stack.reset();
    ASSERT_TRUE(loadStack());
    manager = std::make_unique<ClipboardManager>(control.get());
    ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !manager->isLoadingFromStorage(); }));
    const ClipboardItemPtr reloaded = capturedItem([&](const ClipboardItem& i) {
      return i.id() == item->id() && i.rawPasteboardRepresentations();
    });
    ASSERT_TRUE(reloaded) << "the stored item has the HTML it was copied with";

    // Copied back: the text, the browser's HTML and its context byte for byte, and no RTF,
    // which the browser did not offer.
    manager->copyBack().copyItemToPasteboard(reloaded);
    const QByteArray targets = readWithXclip("TARGETS");
    EXPECT_TRUE(targets.contains("text/html\n")) << targets.toStdString();
    EXPECT_FALSE(targets.contains("rtf")) << targets.toStdString();
    EXPECT_EQ(readWithXclip("UTF8_STRING"), text);
    const QByteArray htmlBack = readWithXclip("text/html");
    EXPECT_TRUE(htmlBack == html) << htmlBack.size() << " bytes against " << html.size();
    // Firefox's context of its HTML, too.
    for (const auto& [target, file] : copy.targets)
      if (target.startsWith("text/_moz_")) {
        EXPECT_TRUE(readWithXclip(target) == fileBytes(file)) << target.toStdString();
      }
    PastedDocument pasted;
    pasted.setHtml(QString::fromUtf8(htmlBack));
    const Formatting offeredBack = formattingOf(pasted);
    EXPECT_EQ(offeredBack.bold, QStringList{"bold"});
    EXPECT_EQ(offeredBack.links, QStringList{"a link -> https://example.org/page?a=1&b=2"});
    EXPECT_EQ(offeredBack.listItems, 2);
    EXPECT_EQ(tablesOf(pasted), QStringList{"A1|B1 ; A2|B2"});
    // The page's own pictures: the one it carries, and the one named by its file, named so.
    EXPECT_TRUE(picturesOf(pasted).contains(dot));
    EXPECT_TRUE(htmlBack.contains("dot.png") == html.contains("dot.png"));
    stopPrograms();
  }
}

// Firefox's "Copy Image" on a picture with transparent, half-transparent and opaque pixels
// (captured): PNG, JPEG, BMP and ICO under all their names, an empty TIFF, the element as HTML.
TEST_F(RealProgramCopyX11Test, AnImageOfferedInSeveralFormatsIsStoredAsPngPixelForPixel) {
  const CapturedCopy copy = capturedCopy(QStringLiteral("firefox-copy-image"));
  const QByteArray png = copy.bytes("image/png");
  const QImage source = picture(fileBytes(QStringLiteral(INTEGRATION_DATA_DIR
                                                         "/browser-copies/source/alpha.png")));
  // The browser premultiplies: its transparent pixels lose their colour, half-transparent ones
  // are rounded. Their transparency is the picture's.
  const QImage offeredPicture = picture(png);
  ASSERT_EQ(offeredPicture.size(), source.size());
  QList<QPair<QString, QByteArray>> offered;
  for (const auto& [target, file] : copy.targets) offered.append({target, fileBytes(file)});
  offer(offered);
  const ClipboardItemPtr item =
      capturedItem([](const ClipboardItem& i) { return i.originalImageData().has_value(); });
  ASSERT_TRUE(item);
  EXPECT_EQ(item->originalImageFormat(), QStringLiteral("png"));
  EXPECT_TRUE(*item->originalImageData() == png) << "the browser's PNG bytes, unchanged";
  waitForImageText(item);

  manager->copyBack().copyItemToPasteboard(item);
  const QByteArray back = readWithXclip("image/png");
  EXPECT_TRUE(back == png);
  const QImage read = picture(back);
  ASSERT_EQ(read.size(), source.size());
  for (int y = 0; y < source.height(); ++y)
    for (int x = 0; x < source.width(); ++x) {
      ASSERT_EQ(read.pixel(x, y), offeredPicture.pixel(x, y)) << x << "," << y;
      ASSERT_EQ(qAlpha(read.pixel(x, y)), qAlpha(source.pixel(x, y))) << x << "," << y;
    }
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

  manager->copyBack().copyItemToPasteboard(item);
  EXPECT_TRUE(readWithXclip("image/jpeg") == jpeg);
  const QImage png = QImage::fromData(readWithXclip("image/png"), "PNG");
  ASSERT_FALSE(png.isNull());
  EXPECT_EQ(png.convertToFormat(QImage::Format_RGB32),
            QImage::fromData(jpeg).convertToFormat(QImage::Format_RGB32));
}

namespace {

// Where RTF is offered, it is what this reader takes, as office programs do; else the HTML. The
// document it pastes, and which kind it took.
QString pasteAsAnOfficeProgram(const QByteArray& targets, const QByteArray& rtf,
                               const QByteArray& html, QTextDocument* document) {
  if (targets.contains("text/rtf\n")) {
    EXPECT_TRUE(RtfReader::read(rtf, document).ok());
    return QStringLiteral("rtf");
  }
  document->setHtml(QString::fromUtf8(html));
  return QStringLiteral("html");
}

QString headingOf(const QTextDocument& document) {
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    if (block.blockFormat().headingLevel() == 1) return block.text();
  return {};
}

}  // namespace

// A Firefox copy of a heading, a list and a picture, pasted from the history into a program that
// takes RTF whenever it is offered: it finds the heading, the list and the picture, which only
// the browser's HTML holds (the RTF made of it for the cards keeps neither heading nor level).
TEST_F(RealProgramCopyX11Test, AnOfficeProgramPastesABrowsersHeadingListAndPicture) {
  const QByteArray dotPng = fileBytes(QStringLiteral(INTEGRATION_DATA_DIR
                                                     "/browser-copies/source/dot.png"));
  const QImage dot = picture(dotPng);
  ASSERT_EQ(dot.size(), QSize(4, 4));
  const QByteArray html =
      "<meta http-equiv=\"content-type\" content=\"text/html; charset=utf-8\">"
      "<h1>Trip notes</h1>\n<ul><li>passport</li><li>tickets</li></ul>\n"
      "<p>Map <img src=\"data:image/png;base64," + dotPng.toBase64() +
      "\" alt=\"map\" width=\"16\" height=\"16\"></p>";
  const QByteArray text = "Trip notes\n\npassport\ntickets\n\nMap";
  // Firefox's context of its HTML, in UTF-16 as it writes it.
  const auto utf16 = [](const QString& words) {
    return QByteArray(reinterpret_cast<const char*>(words.utf16()), words.size() * 2);
  };
  offer({{"text/html", html},
         {"text/_moz_htmlcontext", utf16(QStringLiteral("<html><body></body></html>"))},
         {"text/_moz_htmlinfo", utf16(QStringLiteral("0,0"))},
         {"UTF8_STRING", text},
         {"text/plain;charset=utf-8", text},
         {"text/plain", text}});
  const ClipboardItemPtr item = capturedItem(
      [](const ClipboardItem& i) { return i.content() && i.content()->contains(QLatin1String("Trip notes"));
  });
  ASSERT_TRUE(item);
  ASSERT_TRUE(item->rtfData()) << "the HTML is kept as the item's rich text too";
  stopPrograms();

  manager->copyBack().copyItemToPasteboard(item);
  const QByteArray targets = readWithXclip("TARGETS");
  PastedDocument pasted;
  const QString took = pasteAsAnOfficeProgram(
      targets, targets.contains("text/rtf\n") ? readWithXclip("text/rtf") : QByteArray(),
      readWithXclip("text/html"), &pasted);
  EXPECT_EQ(took, QStringLiteral("html")) << targets.toStdString();
  EXPECT_EQ(headingOf(pasted), QStringLiteral("Trip notes"));
  EXPECT_EQ(formattingOf(pasted).listItems, 2);
  EXPECT_TRUE(picturesOf(pasted).contains(dot));
}

// An owner that offers RTF beside its HTML (an office program) gets both back, its RTF byte for
// byte.
TEST_F(RealProgramCopyX11Test, AnOwnersOwnRtfGoesBackBesideItsHtml) {
  const QByteArray html = "<p><b>Quarterly</b> figures</p>";
  const QByteArray rtf = "{\\rtf1\\ansi {\\b Quarterly} figures\\par}";
  offer({{"text/html", html}, {"text/rtf", rtf}, {"UTF8_STRING", "Quarterly figures"}});
  const ClipboardItemPtr item = capturedItem(
      [](const ClipboardItem& i) { return i.content() && i.content()->contains(QLatin1String("Quarterly"));
  });
  ASSERT_TRUE(item);
  stopPrograms();

  manager->copyBack().copyItemToPasteboard(item);
  const QByteArray targets = readWithXclip("TARGETS");
  EXPECT_TRUE(targets.contains("text/html\n") && targets.contains("text/rtf\n"))
      << targets.toStdString();
  EXPECT_TRUE(readWithXclip("text/html") == html);
  EXPECT_TRUE(readWithXclip("text/rtf") == rtf);
}
